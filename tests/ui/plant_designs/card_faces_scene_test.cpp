// What the fixed-layout card faces draw under Xvfb whatever their design: the hardiness
// range filled with its zone colours, and faces kept as one texture that still follow
// their plant and size and still answer the pointer.
#include "plant_designs_fixture.h"
#include "plant_designs_scene_fixture.h"
#include "presentation/shared/plant_variant.h"
#include "support/image_compare.h"
#include "support/ui_harness.h"

#include <QImage>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlProperty>
#include <QQuickItem>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <vector>

using namespace hortana;
using hortana::test::UiHarness;
using hortana::test::differingPixelShare;
namespace pd = hortana::test::plantdesigns;
using Args = domain::PlantArgs;

namespace {

struct FaceDesign
{
    const char *type;
    QSize size;
    const char *hovered; // an element with a tooltip, drawn on top at its centre
    const char *texture; // the item whose layer keeps the card as one texture
};
const FaceDesign faceDesigns[] = {{"PlantDetailsHortanaCard", {600, 1000}, "pollen", "wholePixelTexture"},
                                  {"PlantDetailsHortaplayTCGCard", {500, 700}, "sun", "cardElementsFace"},
                                  {"PlantDetailsHPCard", {500, 700}, "sun", "cardElementsFace"},
                                  {"PlantDetailsCircle", {500, 500}, "sun", "cardElementsFace"},
                                  {"PlantDetailsMandala", {480, 800}, "pollen", "wholePixelTexture"},
                                  {"PlantDetailsCapFront", {500, 500}, "ageIcon", "cardElementsFace"}};

class CardFacesSceneTest : public pd::CardSceneTest
{
protected:
    bool show(const char *type, const domain::Plant &plant, QSize size)
    {
        if (!ui.loadPage(u"Hortana.PlantDesigns"_qs, QString::fromLatin1(type),
                         {{u"plant"_qs, presentation::plantToVariant(plant)}}, size))
            return false;
        return UiHarness::waitFor([this] { return face() && face()->width() > 0; }) && picturesSettled();
    }

    QQuickItem *page() const { return ui.window()->property("page").value<QQuickItem *>(); }

    // A trading card of `size` in a window a little larger.
    bool showTradingCard(const QVariant &plant, QSizeF size)
    {
        return ui.loadPopup(u"Hortana.PlantDesigns"_qs, u"PlantDetailsHortaplayTCGCard"_qs,
                            {{u"plant"_qs, plant}, {u"width"_qs, size.width()}, {u"height"_qs, size.height()}},
                            QSize(int(std::ceil(size.width())) + 20, int(std::ceil(size.height())) + 20));
    }
};

domain::Plant zonedPlant(qint64 from, qint64 to, const QString &name = u"Apfel"_qs)
{
    return pd::plant([&](Args &a) {
        a.frostresistance_min = from;
        a.frostresistance_max = to;
        a.sunlover = 2;
    }, name);
}

} // namespace

TEST_F(CardFacesSceneTest, TheHardinessRangeIsFilledWithItsZonesFromTheLowestAtTheLeft)
{
    // Zones 3 to 6 are blue-green, 7 and 8 yellow: the fill runs from the one to the other.
    for (const char *type : {"PlantDetailsHortanaCard", "PlantDetailsHortaplayTCGCard", "PlantDetailsMandala"}) {
        const FaceDesign &design = *std::find_if(std::begin(faceDesigns), std::end(faceDesigns),
                                                 [&](const FaceDesign &d) { return qstrcmp(d.type, type) == 0; });
        ASSERT_TRUE(show(type, zonedPlant(3, 8), design.size)) << ui.errors().join(u'\n').toStdString();
        const auto painted = gradientFill(u"frostRange"_qs);
        int teal = 0, yellow = 0;
        double tealX = 0, yellowX = 0;
        for (const auto &p : painted) {
            if (p.color.blue() > p.color.red() + 40)
                ++teal, tealX += p.at.x();
            else if (p.color.red() > p.color.blue() + 100 && p.color.green() > 150)
                ++yellow, yellowX += p.at.x();
        }
        EXPECT_GT(teal, 20) << type << ": the fill paints the glyphs, not only their outline";
        EXPECT_GT(yellow, 20) << type;
        if (teal > 0 && yellow > 0) {
            EXPECT_LT(tealX / teal, yellowX / yellow) << type << ": the lowest zone at the left";
        }
    }
    EXPECT_EQ(ui.errors(), QStringList());
}

TEST_F(CardFacesSceneTest, AFaceKeptAsOneTextureFollowsItsPlantAndSize)
{
    const domain::Plant before = zonedPlant(3, 8);
    const domain::Plant after = zonedPlant(9, 11, u"Feige"_qs);
    for (const FaceDesign &design : faceDesigns) {
        ASSERT_TRUE(show(design.type, before, design.size)) << design.type;
        // One texture per card: the face itself, or the box of whole pixels around the card.
        QQuickItem *cached = ui.item(QString::fromLatin1(design.texture));
        ASSERT_NE(cached, nullptr) << design.type;
        EXPECT_TRUE(QQmlProperty::read(cached, u"layer.enabled"_qs).toBool()) << design.type;

        // Another plant and another size on the shown card look as they do on a new card.
        const QSize larger = design.size * 1.2;
        page()->setProperty("plant", presentation::plantToVariant(after));
        ui.window()->resize(larger);
        QImage changed;
        ASSERT_TRUE(UiHarness::waitFor([&] {
            changed = ui.window()->grabWindow();
            return changed.size() == larger && page()->size() == QSizeF(larger);
        }));
        ASSERT_TRUE(picturesSettled());
        changed = ui.window()->grabWindow();
        ASSERT_TRUE(show(design.type, after, larger)) << design.type;
        const QImage fresh = ui.window()->grabWindow();
        EXPECT_EQ(changed.size(), fresh.size()) << design.type;
        EXPECT_LT(differingPixelShare(changed, fresh), 0.005) << design.type;
        ui.screenshot(u"card_face_redrawn_%1"_qs.arg(QString::fromLatin1(design.type)));
    }
    EXPECT_EQ(ui.errors(), QStringList());
}

TEST_F(CardFacesSceneTest, AFaceKeptAsOneTextureStillShowsItsTooltipsOnHover)
{
    for (const FaceDesign &design : faceDesigns) {
        ASSERT_TRUE(show(design.type, zonedPlant(3, 8), design.size)) << design.type;
        QQuickItem *sun = cell(QString::fromLatin1(design.hovered));
        ASSERT_NE(sun, nullptr) << design.type;
        ASSERT_FALSE(sun->property("tooltip").toString().isEmpty()) << design.type;
        QTest::mouseMove(ui.window(), QPoint(1, 1));
        const QRectF box = sun->mapRectToScene(QRectF(0, 0, sun->width(), sun->height()))
                               .intersected(QRectF(QPointF(0, 0), QSizeF(ui.window()->size())));
        QTest::mouseMove(ui.window(), box.center().toPoint());
        // The window's one tooltip opens over the element with the element's text.
        const auto tip = [sun] {
            return QQmlProperty::read(sun, u"ToolTip.toolTip"_qs, qmlContext(sun)).value<QObject *>();
        };
        EXPECT_TRUE(UiHarness::waitFor([&] { return tip() && tip()->property("opened").toBool(); })) << design.type;
        ASSERT_NE(tip(), nullptr) << design.type;
        EXPECT_EQ(tip()->property("text").toString(), sun->property("tooltip").toString()) << design.type;
        EXPECT_EQ(tip()->property("parent").value<QQuickItem *>(), sun) << design.type;
        // Away from the element, it lets go of the tooltip once its fading ends (another element
        // under the pointer may take the tooltip over).
        const QSize window = ui.window()->size();
        QTest::mouseMove(ui.window(), box.contains(QPointF(1, 1)) ? QPoint(window.width() - 2, window.height() - 2)
                                                                  : QPoint(1, 1));
        EXPECT_TRUE(UiHarness::waitFor([&] {
            return !QQmlProperty::read(sun, u"ToolTip.visible"_qs, qmlContext(sun)).toBool();
        }, 5000)) << design.type;
    }
    EXPECT_EQ(ui.errors(), QStringList());
}

namespace {

// The elements of the faces under `root` in the order they are drawn, the topmost last.
void collectCells(QQuickItem *root, QList<QQuickItem *> &cells)
{
    if (root->objectName().startsWith(u"cardElement_"_qs))
        cells.append(root);
    QList<QQuickItem *> children = root->childItems();
    std::stable_sort(children.begin(), children.end(), [](QQuickItem *a, QQuickItem *b) { return a->z() < b->z(); });
    for (QQuickItem *child : children)
        collectCells(child, cells);
}

// The topmost shown element with a tooltip under the window's point `at`, or null.
QQuickItem *tipCellAt(const QList<QQuickItem *> &cells, QPointF at)
{
    for (auto it = cells.crbegin(); it != cells.crend(); ++it) {
        QQuickItem *cell = *it;
        if (cell->isVisible() && !cell->property("tooltip").toString().isEmpty()
            && cell->contains(cell->mapFromScene(at)))
            return cell;
    }
    return nullptr;
}

} // namespace

TEST_F(CardFacesSceneTest, ThePointerShowsTheTooltipOfTheTopmostElementUnderItThatHasOne)
{
    for (const FaceDesign &design : faceDesigns) {
        const std::string label = design.type;
        ASSERT_TRUE(show(design.type, zonedPlant(3, 8), design.size)) << label;
        QList<QQuickItem *> cells;
        collectCells(ui.window()->contentItem(), cells);
        ASSERT_FALSE(cells.isEmpty()) << label;
        const auto shared = [&] {
            return QQmlProperty::read(cells.first(), u"ToolTip.toolTip"_qs, qmlContext(cells.first())).value<QObject *>();
        };
        const auto opened = [&] { return shared() && shared()->property("opened").toBool(); };

        // Places on the face where elements with tooltips overlap, and one where no element has one.
        const QRectF area = face()->mapRectToScene(QRectF(0, 0, face()->width(), face()->height()))
                                .intersected(QRectF(QPointF(0, 0), QSizeF(ui.window()->size())));
        std::vector<QPoint> overlaps;
        std::optional<QPoint> bare;
        for (int y = int(area.top()) + 2; y < area.bottom() - 2; y += 5) {
            for (int x = int(area.left()) + 2; x < area.right() - 2; x += 5) {
                int under = 0;
                for (QQuickItem *cell : cells) {
                    under += cell->isVisible() && !cell->property("tooltip").toString().isEmpty()
                             && cell->contains(cell->mapFromScene(QPointF(x, y)));
                }
                if (under >= 2)
                    overlaps.emplace_back(x, y);
                else if (under == 0 && !bare)
                    bare = QPoint(x, y);
            }
        }
        ASSERT_FALSE(overlaps.empty()) << label << ": the face has elements with tooltips over each other";
        ASSERT_TRUE(bare.has_value()) << label;

        QTest::mouseMove(ui.window(), QPoint(1, 1));
        for (const QPoint at : {overlaps.front(), overlaps[overlaps.size() / 2], overlaps.back()}) {
            QQuickItem *expected = tipCellAt(cells, at);
            ASSERT_NE(expected, nullptr);
            QTest::mouseMove(ui.window(), at);
            EXPECT_TRUE(UiHarness::waitFor([&] {
                return opened() && shared()->property("parent").value<QQuickItem *>() == expected
                       && shared()->property("text").toString() == expected->property("tooltip").toString();
            })) << label << " at " << at.x() << ", " << at.y() << ": " << expected->objectName().toStdString()
                << " expected, "
                << (shared() && shared()->property("parent").value<QQuickItem *>()
                        ? shared()->property("parent").value<QQuickItem *>()->objectName().toStdString()
                        : std::string("none"))
                << " shown";
        }
        // Over a place whose elements have no tooltip, none shows.
        QTest::mouseMove(ui.window(), *bare);
        EXPECT_TRUE(UiHarness::waitFor([&] { return !opened(); })) << label;
        UiHarness::waitForFrames(ui.window(), 2);
        EXPECT_FALSE(opened()) << label;
        // Back over an element, and then off the card: the tooltip goes.
        QTest::mouseMove(ui.window(), overlaps.front());
        EXPECT_TRUE(UiHarness::waitFor(opened)) << label;
        const QSize window = ui.window()->size();
        const QPoint outside = area.contains(QPointF(1, 1)) ? QPoint(window.width() - 1, window.height() - 1)
                                                           : QPoint(1, 1);
        ASSERT_EQ(tipCellAt(cells, outside), nullptr) << label;
        QTest::mouseMove(ui.window(), outside);
        EXPECT_TRUE(UiHarness::waitFor([&] { return !opened(); })) << label;
    }
    EXPECT_EQ(ui.errors(), QStringList());
}

TEST_F(CardFacesSceneTest, AFaceThatDrawsItsElementsBeyondItsEdgeShowsTheirTooltipsThere)
{
    // The Hortaplay card's sun and age stand out of the card, which does not cut them off.
    ASSERT_TRUE(show("HortaplayCardPopup", zonedPlant(3, 8), {1280, 800})) << ui.errors().join(u'\n').toStdString();
    QList<QQuickItem *> cells;
    collectCells(ui.window()->contentItem(), cells);
    const QRectF card = face()->mapRectToScene(QRectF(0, 0, face()->width(), face()->height()));
    std::optional<QPoint> beyond;
    for (int y = 2; y < ui.window()->height() - 2 && !beyond; y += 3) {
        for (int x = 2; x < ui.window()->width() - 2 && !beyond; x += 3) {
            if (!card.adjusted(-3, -3, 3, 3).contains(QPointF(x, y)) && tipCellAt(cells, QPointF(x, y)))
                beyond = QPoint(x, y);
        }
    }
    ASSERT_TRUE(beyond.has_value()) << "an element with a tooltip lies beyond the card's edge";
    QQuickItem *expected = tipCellAt(cells, *beyond);
    QTest::mouseMove(ui.window(), QPoint(1, 1));
    QTest::mouseMove(ui.window(), *beyond);
    const auto shared = [&] {
        return QQmlProperty::read(expected, u"ToolTip.toolTip"_qs, qmlContext(expected)).value<QObject *>();
    };
    EXPECT_TRUE(UiHarness::waitFor([&] {
        return shared() && shared()->property("opened").toBool()
               && shared()->property("parent").value<QQuickItem *>() == expected;
    })) << expected->objectName().toStdString() << " at " << beyond->x() << ", " << beyond->y();
    EXPECT_EQ(ui.errors(), QStringList());
}

TEST_F(CardFacesSceneTest, ACardKeptAsOneTextureShowsThePixelsItShowsDrawnDirectly)
{
    // A layer's texture takes its item's size rounded up and is drawn over the item's box: on a
    // face of a fractional size it was stretched, and every edge came out softer. Whole-pixel
    // and fractional card sizes, a face narrower than its card, and a data sheet 280 px wide as
    // in a grid (466.67 px high); the trading card's texture holds its shadow and masked face,
    // the mandala's its two faces.
    struct Case
    {
        const char *type;
        QSizeF card;
    };
    const Case cases[] = {{"PlantDetailsHortanaCard", {280, 467}},          {"PlantDetailsHortanaCard", {280, 280 / 0.6}},
                          {"PlantDetailsHortanaCard", {600, 1000}},         {"PlantDetailsHortanaCard", {333, 520}},
                          {"PlantDetailsHortanaCard", {301.5, 480.25}},     {"PlantDetailsHortaplayTCGCard", {280, 392}},
                          {"PlantDetailsHortaplayTCGCard", {500, 700}},     {"PlantDetailsHortaplayTCGCard", {301.5, 420.25}},
                          {"PlantDetailsHortaplayTCGCard", {330, 392}},     {"PlantDetailsMandala", {280, 280 / 0.6}},
                          {"PlantDetailsMandala", {300, 500}},              {"PlantDetailsMandala", {301.5, 480.25}}};
    for (const Case &c : cases) {
        const QString label = u"%1 at %2 x %3"_qs.arg(QLatin1String(c.type)).arg(c.card.width()).arg(c.card.height());
        const QSize window(int(std::ceil(c.card.width())) + 10, int(std::ceil(c.card.height())) + 10);
        ASSERT_TRUE(ui.loadPopup(u"Hortana.PlantDesigns"_qs, QString::fromLatin1(c.type),
                                 {{u"plant"_qs, presentation::plantToVariant(zonedPlant(3, 8))},
                                  {u"width"_qs, c.card.width()}, {u"height"_qs, c.card.height()}}, window))
            << ui.errors().join(u'\n').toStdString();
        ASSERT_TRUE(UiHarness::waitFor([this] { return face() && face()->width() > 0; }) && picturesSettled())
            << label.toStdString();
        QQuickItem *texture = ui.item(u"wholePixelTexture"_qs);
        ASSERT_NE(texture, nullptr) << label.toStdString();
        const QRectF box = texture->mapRectToScene(QRectF(0, 0, texture->width(), texture->height()));
        EXPECT_EQ(box, QRectF(box.toRect())) << label.toStdString() << ": the texture lies on whole pixels, not at "
                                             << box.x() << ", " << box.y() << " size " << box.width() << " x "
                                             << box.height();
        EXPECT_TRUE(box.contains(face()->mapRectToScene(QRectF(0, 0, face()->width(), face()->height()))))
            << label.toStdString();

        const QImage kept = ui.window()->grabWindow();
        QQmlProperty::write(texture, u"layer.enabled"_qs, false);
        const QImage direct = ui.window()->grabWindow();
        QQmlProperty::write(texture, u"layer.enabled"_qs, true);
        ASSERT_EQ(kept.size(), direct.size());
        qint64 differing = 0, far = 0;
        for (int y = 0; y < kept.height(); ++y) {
            for (int x = 0; x < kept.width(); ++x) {
                const QRgb a = kept.pixel(x, y), b = direct.pixel(x, y);
                const int step = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                           std::abs(qBlue(a) - qBlue(b))});
                differing += step > 0;
                far += step > 12;
            }
        }
        // Drawn into a texture first, a few pixels of blended edges round a few steps apart, and
        // an edge exactly on a row of pixel centres may fall to the row beside it (the texture is
        // drawn upside down); a stretched texture moves every edge.
        EXPECT_LT(far, 50) << label.toStdString();
        EXPECT_LT(differing, 200) << label.toStdString();

        // At a fractional place in the window (a grid's cell, a list scrolled by a fraction) the
        // card is drawn at the nearest whole pixel, as sharp as there, instead of blended across two.
        QQuickItem *card = ui.window()->property("page").value<QQuickItem *>();
        card->setPosition({5, 5});
        const QImage whole = ui.window()->grabWindow();
        card->setPosition({5.3, 5.45});
        const QImage between = ui.window()->grabWindow();
        EXPECT_EQ(differingPixelShare(whole, between), 0) << label.toStdString();
    }
    EXPECT_EQ(ui.errors(), QStringList());
}

TEST_F(CardFacesSceneTest, TradingCardsOfOneSizeShareOnePhotoFadeAndACardOfAnotherSizeHasItsOwn)
{
    ASSERT_TRUE(ui.loadPopup(u"Hortana.PlantDesigns"_qs, u"PlantDetailsHortaplayTCGCard"_qs,
                             {{u"plant"_qs, presentation::plantToVariant(zonedPlant(3, 8))}, {u"width"_qs, 280},
                              {u"height"_qs, 392}},
                             {900, 420}));
    QQuickItem *first = page();
    const auto another = [&](const domain::Plant &plant, qreal x, QSizeF size) {
        QQmlComponent component(&ui.engine());
        component.setData("import Hortana.PlantDesigns\nPlantDetailsHortaplayTCGCard {}", QUrl());
        std::unique_ptr<QQuickItem> card(qobject_cast<QQuickItem *>(component.createWithInitialProperties(
            {{u"plant"_qs, presentation::plantToVariant(plant)}, {u"width"_qs, size.width()},
             {u"height"_qs, size.height()}, {u"x"_qs, x}})));
        if (card)
            card->setParentItem(first->parentItem());
        return card;
    };
    const auto sameSize = another(zonedPlant(5, 9, u"Birne"_qs), 290, {280, 392});
    const auto otherSize = another(zonedPlant(3, 8), 580, {300, 420});
    ASSERT_TRUE(sameSize && otherSize);
    const auto pictureOf = [](QQuickItem *card, const char *layer) -> QQuickItem * {
        QQuickItem *shared = UiHarness::visualChild(card, QString::fromLatin1(layer));
        if (!shared || !UiHarness::waitFor([shared] { return shared->property("item").value<QQuickItem *>(); }))
            return nullptr;
        return shared->property("item").value<QQuickItem *>();
    };
    QQuickItem *mask = pictureOf(first, "cardPhotoFadeMask");
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(pictureOf(sameSize.get(), "cardPhotoFadeMask"), mask) << "another plant's card of the same size";
    QQuickItem *own = pictureOf(otherSize.get(), "cardPhotoFadeMask");
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, mask);
    // The other card's face is 300 x 420, its photo the face's width and 0.6 of it high.
    EXPECT_DOUBLE_EQ(own->property("maskWidth").toDouble(), 300);
    EXPECT_DOUBLE_EQ(own->property("maskHeight").toDouble(), 180);
    ui.screenshot(u"trading_cards_sharing_photo_fade"_qs);
    EXPECT_EQ(ui.errors(), QStringList());
}

TEST_F(CardFacesSceneTest, AFaceMakesItsElementsOnceItHasItsSizeAndKeepsThemThrough)
{
    // A face filled by its anchors (as the mandala's two are) gets its size only as it completes:
    // its elements are made then, at that size, not at 0 × 0 first; a face given its size by a
    // binding makes them at once.
    struct Case
    {
        const char *design;
        const char *sizing;
    };
    const Case cases[] = {{"mandala", "anchors.fill: parent"},
                          {"hortana", "anchors.fill: parent"},
                          {"hortana", "width: parent.width; height: parent.height"}};
    for (const Case &c : cases) {
        const std::string label = std::string(c.design) + ", " + c.sizing;
        ASSERT_TRUE(ui.loadPage(u"QtQuick"_qs, u"Item"_qs, {}, {400, 700}));
        QQmlComponent component(&ui.engine());
        // Each change of the face's children (one per element made) with the face's size then.
        component.setData(QByteArray("import QtQuick\nimport Hortana.PlantDesigns\n"
                                     "Item { width: 300; height: 500; property var plant; property var madeAt: []\n"
                                     "  CardElementsFace { ")
                              + c.sizing + "; plant: parent.plant; design: \"" + c.design
                              + "\"; cached: false\n"
                                "    onChildrenChanged: parent.madeAt.push([children.length, width, height]) } }\n",
                          QUrl(u"qrc:/test/SizedFace.qml"_qs));
        QObject *object = component.beginCreate(ui.engine().rootContext());
        ASSERT_NE(object, nullptr) << component.errorString().toStdString();
        auto *host = qobject_cast<QQuickItem *>(object);
        host->setParent(ui.window()->contentItem());
        host->setParentItem(ui.window()->contentItem());
        host->setProperty("plant", presentation::plantToVariant(zonedPlant(3, 8)));
        component.completeCreate();
        ASSERT_TRUE(UiHarness::waitFor([this] { return face() && !face()->property("elements").toList().isEmpty(); }))
            << label;
        ASSERT_TRUE(picturesSettled()) << label;

        QList<QQuickItem *> cells;
        collectCells(face(), cells);
        const qsizetype others = face()->childItems().size() - cells.size();
        EXPECT_FALSE(cells.isEmpty()) << label;
        int made = 0;
        for (const QVariant &change : host->property("madeAt").toList()) {
            const QVariantList at = change.toList();
            if (at[0].toInt() <= others)
                continue;
            ++made;
            EXPECT_GT(at[1].toDouble(), 0) << label << ": an element made before the face had its width";
            EXPECT_GT(at[2].toDouble(), 0) << label << ": an element made before the face had its height";
        }
        EXPECT_EQ(made, cells.size()) << label << ": each element made once";

        // A face that loses its size for a while keeps its elements as they are.
        QList<QPointer<QQuickItem>> kept(cells.begin(), cells.end());
        host->setSize({0, 0});
        host->setSize({300, 500});
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QList<QQuickItem *> after;
        collectCells(face(), after);
        EXPECT_EQ(after.size(), kept.size()) << label;
        EXPECT_TRUE(std::all_of(kept.begin(), kept.end(), [](const QPointer<QQuickItem> &cell) { return !cell.isNull(); }))
            << label;
        delete host;
    }
    EXPECT_EQ(ui.errors(), QStringList());
}

namespace {

// A photo as the trading card faded it with a mask of its own.
const QByteArray photoOwnFade = R"(
import QtQuick
import Qt5Compat.GraphicalEffects
import Hortana.PlantCards
Item {
    id: frame
    property var plant
    PlantImageWidget {
        anchors.fill: parent
        plant: frame.plant
        layer.enabled: true
        layer.effect: OpacityMask { maskSource: fadeMask }
    }
    Rectangle {
        id: fadeMask
        anchors.fill: parent
        visible: false
        gradient: Gradient {
            GradientStop { position: 0; color: "transparent" }
            GradientStop { position: 0.05; color: "black" }
            GradientStop { position: 0.95; color: "black" }
            GradientStop { position: 1; color: "transparent" }
        }
    }
}
)";

} // namespace

TEST_F(CardFacesSceneTest, ATradingCardsPhotoFadesThroughTheSharedMaskAsThroughItsOwn)
{
    // A fractional size puts the photo's edges between pixels.
    for (const QSizeF size : {QSizeF(280, 392), QSizeF(301.5, 420.25)}) {
        const QString label = u"%1 x %2"_qs.arg(size.width()).arg(size.height());
        const QVariant plant = presentation::plantToVariant(zonedPlant(3, 8));
        ASSERT_TRUE(showTradingCard(plant, size)) << ui.errors().join(u'\n').toStdString();
        ASSERT_TRUE(UiHarness::waitFor([this] { return face() && face()->width() > 0; }) && picturesSettled())
            << label.toStdString();
        QQuickItem *photoCell = cell(u"plantImage"_qs);
        ASSERT_NE(photoCell, nullptr);
        QQuickItem *shared = photoCell->property("content").value<QQuickItem *>();
        ASSERT_NE(shared, nullptr);
        QQuickItem *mask = UiHarness::visualChild(photoCell, u"cardPhotoFadeMask"_qs);
        ASSERT_TRUE(mask && UiHarness::waitFor([mask] { return mask->property("item").value<QQuickItem *>(); }));

        QQmlComponent component(&ui.engine());
        component.setData(photoOwnFade, QUrl());
        std::unique_ptr<QQuickItem> own(qobject_cast<QQuickItem *>(
            component.createWithInitialProperties({{u"plant"_qs, plant}, {u"width"_qs, shared->width()},
                                                   {u"height"_qs, shared->height()}})));
        ASSERT_NE(own, nullptr) << component.errorString().toStdString();
        own->setParentItem(photoCell);
        own->setVisible(false);
        const QImage sharedFade = ui.window()->grabWindow();
        shared->setVisible(false);
        const QImage none = ui.window()->grabWindow();
        own->setVisible(true);
        ASSERT_TRUE(UiHarness::waitFor([this] {
            for (QQuickItem *photo : ui.items(u"plantImageWidget"_qs)) {
                if (photo->property("status").toString() == u"pending"_qs)
                    return false;
            }
            return true;
        }));
        UiHarness::waitForFrames(ui.window(), 2);
        const QImage ownFade = ui.window()->grabWindow();
        EXPECT_GT(test::differingPixels(ownFade, none, 12), 1000) << label.toStdString() << ": the photo shows";
        EXPECT_EQ(test::differingPixels(sharedFade, ownFade, 2), 0) << label.toStdString();
    }
    EXPECT_EQ(ui.errors(), QStringList());
}
