// The cap front's glowing texts under Xvfb: each glow drawn from the window's shared picture
// looks exactly as its own blur drawn in place, and cards glowing alike share one picture per
// text while a text of its own gets its own.
#include "plant_designs_fixture.h"
#include "plant_designs_scene_fixture.h"
#include "presentation/shared/plant_variant.h"
#include "support/ui_harness.h"

#include <QImage>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>

#include <gtest/gtest.h>

#include <memory>

using namespace hortana;
using hortana::test::UiHarness;
namespace pd = hortana::test::plantdesigns;
using Args = domain::PlantArgs;

namespace {

// The cap texts that glow, each with its own radii and colour.
const char *const glowingTexts[] = {"layer", "age", "height", "width", "pollen", "nectar"};

domain::Plant glowingPlant(int ageMax)
{
    return pd::plant([ageMax](Args &a) {
        a.category = u"C"_qs;
        a.age_max = ageMax;
        a.height = domain::Number(2.5);
        a.width = domain::Number(3);
        a.pollen = 3;
        a.nectar = 2;
    }, u"Haselnuss"_qs);
}

class TextGlowsSceneTest : public pd::CardSceneTest
{
protected:
    // Another cap front in the same window.
    std::unique_ptr<QQuickItem> capFront(const domain::Plant &plant, QPointF at, double side)
    {
        QQmlComponent component(&ui.engine());
        component.setData("import QtQuick\nimport Hortana.PlantDesigns\nPlantDetailsCapFront {}\n", QUrl());
        auto *made = qobject_cast<QQuickItem *>(component.createWithInitialProperties(
            {{u"plant"_qs, presentation::plantToVariant(plant)}, {u"width"_qs, side}, {u"height"_qs, side}}));
        EXPECT_NE(made, nullptr) << component.errorString().toStdString();
        if (!made)
            return nullptr;
        made->setPosition(at);
        made->setParentItem(ui.window()->contentItem());
        return std::unique_ptr<QQuickItem>(made);
    }

    // The shared picture the glows of the text element `name` of `card` show.
    static QQuickItem *glowOf(QQuickItem *card, const char *name)
    {
        QQuickItem *cell = UiHarness::visualChild(card, u"cardElement_"_qs + QString::fromLatin1(name));
        QQuickItem *layer = cell ? UiHarness::visualChild(cell, u"cardTextGlows"_qs) : nullptr;
        if (!layer)
            return nullptr;
        UiHarness::waitFor([layer] { return layer->property("item").value<QQuickItem *>() != nullptr; });
        return layer->property("item").value<QQuickItem *>();
    }
};

// The glows as a label drew them in place: each radius a blurred copy of the text, all of them
// drawn into one layer of the label's size and the glows' reach around it.
const QByteArray glowsInPlace = R"(
import QtQuick
import Qt5Compat.GraphicalEffects
Item {
    id: glows
    property Item label
    property real reach
    property var radii: []
    property color glowColor
    x: label.x - reach
    y: label.y - reach
    width: label.width + 2 * reach
    height: label.height + 2 * reach
    layer.enabled: true
    Repeater {
        model: glows.radii
        delegate: Text {
            required property var modelData
            x: glows.reach + glows.label.offset
            y: glows.reach + glows.label.offset
            width: glows.label.width - 2 * glows.label.offset
            height: glows.label.height - 2 * glows.label.offset
            text: glows.label.text
            textFormat: Text.PlainText
            font: glows.label.font
            color: glows.glowColor
            horizontalAlignment: glows.label.horizontalAlignment
            verticalAlignment: glows.label.verticalAlignment
            wrapMode: glows.label.wrapMode
            maximumLineCount: glows.label.maximumLineCount
            fontSizeMode: glows.label.fontSizeMode
            minimumPixelSize: glows.label.minimumPixelSize
            elide: glows.label.elide
            layer.enabled: true
            layer.effect: FastBlur { radius: modelData; transparentBorder: true }
        }
    }
}
)";

// The largest difference of any channel between two equally large pictures inside `area`.
int largestDifference(const QImage &a, const QImage &b, const QRect &area)
{
    int largest = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            largest = std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
        }
    }
    return largest;
}

} // namespace

TEST_F(TextGlowsSceneTest, EachGlowFromTheSharedPictureLooksAsItsOwnBlurDrawnInPlace)
{
    // An odd size puts the texts between pixels, where a picture drawn elsewhere would show it.
    ASSERT_TRUE(ui.loadPage(u"Hortana.PlantDesigns"_qs, u"PlantDetailsCapFront"_qs,
                            {{u"plant"_qs, presentation::plantToVariant(glowingPlant(40))}}, {537, 537}));
    ASSERT_TRUE(UiHarness::waitFor([this] { return cell(u"age"_qs) != nullptr; }));
    ASSERT_TRUE(picturesSettled());
    QQuickItem *card = ui.item(u"plantDetailsCapFront"_qs);
    ASSERT_NE(card, nullptr);
    const QRect window(QPoint(0, 0), ui.window()->size());
    for (const char *name : glowingTexts) {
        ASSERT_NE(glowOf(card, name), nullptr) << name;
        QQuickItem *element = cell(QString::fromLatin1(name));
        QQuickItem *picture = UiHarness::visualChild(element, u"cardTextGlowsPicture"_qs);
        QQuickItem *label = UiHarness::visualChild(element, u"cardText"_qs);
        QQuickItem *layer = UiHarness::visualChild(element, u"cardTextGlows"_qs);
        ASSERT_TRUE(picture && label && layer) << name;
        const QVariantMap glow = layer->property("properties").toMap();

        QQmlComponent component(&ui.engine());
        component.setData(glowsInPlace, QUrl());
        std::unique_ptr<QQuickItem> inPlace(qobject_cast<QQuickItem *>(component.createWithInitialProperties(
            {{u"label"_qs, QVariant::fromValue(label)}, {u"reach"_qs, glow.value(u"reach"_qs)},
             {u"radii"_qs, glow.value(u"glows"_qs)}, {u"glowColor"_qs, glow.value(u"color"_qs)}})));
        ASSERT_NE(inPlace, nullptr) << component.errorString().toStdString();
        inPlace->setParentItem(picture->parentItem());
        // Drawn where the picture is: under the label, which lies above the glows by its z.
        inPlace->stackBefore(picture);
        inPlace->setZ(picture->z());
        const QRect area = picture->mapRectToScene(QRectF(0, 0, picture->width(), picture->height()))
                               .toAlignedRect().adjusted(-2, -2, 2, 2) & window;

        picture->setVisible(false);
        const QImage drawnInPlace = ui.window()->grabWindow();
        inPlace->setVisible(false);
        const QImage none = ui.window()->grabWindow();
        picture->setVisible(true);
        const QImage shared = ui.window()->grabWindow();
        inPlace.reset();

        EXPECT_GT(largestDifference(drawnInPlace, none, area), 20) << name << ": the glow shows";
        EXPECT_EQ(largestDifference(shared, drawnInPlace, area), 0) << name;
    }
    ui.screenshot(u"text_glows_cap_front"_qs);
    EXPECT_EQ(ui.errors(), QStringList());
}

TEST_F(TextGlowsSceneTest, CardsGlowingAlikeShareOnePicturePerTextAndATextOfItsOwnGetsItsOwn)
{
    // Not filling the window: three cards of one size side by side.
    ASSERT_TRUE(ui.loadPopup(u"Hortana.PlantDesigns"_qs, u"PlantDetailsCapFront"_qs,
                             {{u"plant"_qs, presentation::plantToVariant(glowingPlant(40))}, {u"width"_qs, 300},
                              {u"height"_qs, 300}},
                             {620, 640}));
    ASSERT_TRUE(UiHarness::waitFor([this] { return cell(u"age"_qs) != nullptr; }));
    QQuickItem *first = ui.item(u"plantDetailsCapFront"_qs);
    ASSERT_NE(first, nullptr);
    const auto same = capFront(glowingPlant(40), {310, 0}, 300);
    const auto older = capFront(glowingPlant(90), {0, 310}, 300);
    ASSERT_TRUE(same && older);

    for (const char *name : glowingTexts) {
        QQuickItem *shared = glowOf(first, name);
        ASSERT_NE(shared, nullptr) << name;
        EXPECT_EQ(glowOf(same.get(), name), shared) << name << ": the same plant at the same size";
        if (qstrcmp(name, "age") == 0)
            continue;
        EXPECT_EQ(glowOf(older.get(), name), shared) << name << ": another plant's text glowing alike";
    }
    QQuickItem *ownAge = glowOf(older.get(), "age");
    ASSERT_NE(ownAge, nullptr);
    EXPECT_NE(ownAge, glowOf(first, "age"));
    EXPECT_NE(ownAge->property("text"), glowOf(first, "age")->property("text"));
    ui.screenshot(u"text_glows_three_cap_fronts"_qs);
    EXPECT_EQ(ui.errors(), QStringList());
}
