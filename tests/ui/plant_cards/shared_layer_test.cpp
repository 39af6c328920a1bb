// Soft-shadowed labels and elevated panes share their pictures under Xvfb: labels blurred
// alike show one picture, a label that differs in any way gets its own, a picture nobody
// shows any more is kept for the next label that asks for it, as a card scrolled back into a
// grid does, but only as many pixels of them as the window may keep; a pane drawn from its
// shared picture looks exactly as the style draws it.
#include "presentation/plant_cards/shared_layer.h"
#include "support/ui_harness.h"

#include <QFile>
#include <QImage>
#include <QQmlComponent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using hortana::test::UiHarness;

namespace {

class SharedLayerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(ui.loadPage(u"Hortana.PlantCards"_qs, u"OutlinedText"_qs, {{u"text"_qs, u"Apfel"_qs}}, {400, 300}));
    }

    // A soft-shadowed label in the window, as a card's label is.
    std::unique_ptr<QQuickItem> label(const QString &text, double blur = 9, int pixelSize = 20)
    {
        QQmlComponent component(&ui.engine());
        component.setData(QByteArray("import QtQuick\nimport Hortana.PlantCards\n"
                                     "OutlinedText { color: \"white\"; outlineColor: \"black\"; offset: 1.5 }\n"),
                          QUrl());
        auto *made = qobject_cast<QQuickItem *>(component.createWithInitialProperties(
            {{u"text"_qs, text}, {u"blur"_qs, blur}, {u"font.pixelSize"_qs, pixelSize}}));
        EXPECT_NE(made, nullptr) << component.errorString().toStdString();
        made->setParentItem(ui.window()->contentItem());
        return std::unique_ptr<QQuickItem>(made);
    }

    // The picture a label's shadows show, once the label has asked for it.
    static QQuickItem *shadowOf(QQuickItem *label)
    {
        QQuickItem *layer = UiHarness::visualChild(label, u"outlinedTextShadow"_qs);
        if (!layer)
            return nullptr;
        UiHarness::waitFor([layer] { return layer->property("item").value<QQuickItem *>() != nullptr; });
        return layer->property("item").value<QQuickItem *>();
    }

    // An elevated pane of `size` at `at`, its background drawn by the style or shared.
    std::unique_ptr<QQuickItem> pane(QPointF at, QSizeF size, bool shared, int elevation = 16)
    {
        const QString background = shared ? u"  background: ElevatedPaneBackground { pane: p }\n"_qs : QString();
        QQmlComponent component(&ui.engine());
        component.setData(u"import QtQuick\nimport QtQuick.Controls\nimport QtQuick.Controls.Material\n"
                          "import Hortana.PlantCards\n"
                          "Pane { id: p; padding: 0; Material.elevation: %1\n%2}\n"_qs.arg(elevation).arg(background).toUtf8(),
                          QUrl());
        auto *made = qobject_cast<QQuickItem *>(component.create());
        EXPECT_NE(made, nullptr) << component.errorString().toStdString();
        made->setPosition(at);
        made->setSize(size);
        made->setParentItem(ui.window()->contentItem());
        return std::unique_ptr<QQuickItem>(made);
    }

    // How many pixels of the pane of `size` at (600, 100) and everything around it its shadow
    // may reach differ from the style's own pane at (100, 100), once both are drawn (-1: the
    // two panes never showed alike).
    int differingFromTheStyle(QSizeF size)
    {
        const QPoint centre(100 + int(size.width() / 2), 100 + int(size.height() / 2));
        QImage frame;
        if (!UiHarness::waitFor([&] {
                frame = ui.window()->grabWindow();
                return !frame.isNull() && frame.pixel(centre + QPoint(500, 0)) == frame.pixel(centre);
            }))
            return -1;
        int differing = 0;
        for (int y = 100 - 70; y < 100 + int(size.height()) + 70; ++y)
            for (int x = 100 - 70; x < 100 + int(size.width()) + 70; ++x)
                differing += frame.pixel(x, y) != frame.pixel(x + 500, y);
        return differing;
    }

    static QQuickItem *pictureOf(QQuickItem *pane)
    {
        QQuickItem *layer = UiHarness::visualChild(pane, u"elevatedPaneShadow"_qs);
        if (!layer)
            return nullptr;
        UiHarness::waitFor([layer] { return layer->property("item").value<QQuickItem *>() != nullptr; });
        return layer->property("item").value<QQuickItem *>();
    }

    UiHarness ui;
};

} // namespace

TEST_F(SharedLayerTest, LabelsBlurredAlikeShowOnePictureAndAnyDifferenceGetsItsOwn)
{
    const auto first = label(u"3 P"_qs);
    const auto same = label(u"3 P"_qs);
    QQuickItem *picture = shadowOf(first.get());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(shadowOf(same.get()), picture);

    struct Case
    {
        const char *what;
        QString text;
        double blur;
        int pixelSize;
    };
    const Case cases[] = {{"another text", u"4 P"_qs, 9, 20}, {"another blur", u"3 P"_qs, 12, 20},
                          {"another size", u"3 P"_qs, 9, 24}};
    for (const Case &c : cases) {
        const auto other = label(c.text, c.blur, c.pixelSize);
        QQuickItem *own = shadowOf(other.get());
        ASSERT_NE(own, nullptr) << c.what;
        EXPECT_NE(own, picture) << c.what;
        EXPECT_EQ(own->property("text").toString(), c.text) << c.what;
        EXPECT_DOUBLE_EQ(own->property("blur").toDouble(), c.blur) << c.what;
    }
    EXPECT_EQ(ui.errors(), QStringList());
}

TEST_F(SharedLayerTest, AChangedLabelMovesToItsNewPictureAndALabelMadeAgainFindsTheKeptOne)
{
    auto shown = label(u"Birne"_qs);
    QQuickItem *birne = shadowOf(shown.get());
    ASSERT_NE(birne, nullptr);
    QPointer<QQuickItem> kept = birne;

    shown->setProperty("text", u"Quitte"_qs);
    QQuickItem *layer = UiHarness::visualChild(shown.get(), u"outlinedTextShadow"_qs);
    ASSERT_TRUE(UiHarness::waitFor([&] { return layer->property("item").value<QQuickItem *>() != birne; }));
    EXPECT_EQ(shadowOf(shown.get())->property("text").toString(), u"Quitte"_qs);

    // Nobody shows "Birne" now, and its label is gone too: the next one asks for the same.
    shown.reset();
    const auto again = label(u"Birne"_qs);
    EXPECT_EQ(shadowOf(again.get()), kept.data());
    ASSERT_FALSE(kept.isNull());
    EXPECT_EQ(ui.errors(), QStringList());
}

TEST_F(SharedLayerTest, ASourceThatDoesNotLoadGivesNoPictureAndLabelsAfterItStillGetTheirs)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QFile broken(folder.filePath(u"BrokenLayer.qml"_qs));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("import QtQuick\nItem { width: 1; width: 2 }\n");
    broken.close();
    struct Case
    {
        const char *what;
        QUrl source;
    };
    const Case cases[] = {{"a missing file", QUrl(u"qrc:/qt/qml/Hortana/PlantCards/NoSuchLayer.qml"_qs)},
                          {"a file with an error", QUrl::fromLocalFile(broken.fileName())}};
    for (const Case &c : cases) {
        QQmlComponent component(&ui.engine());
        component.setData("import QtQuick\nimport Hortana.PlantCards\nSharedLayer { properties: ({width: 20}) }\n", QUrl());
        std::unique_ptr<QQuickItem> layer(qobject_cast<QQuickItem *>(
            component.createWithInitialProperties({{u"source"_qs, c.source}})));
        ASSERT_NE(layer, nullptr) << component.errorString().toStdString();
        layer->setParentItem(ui.window()->contentItem());
        UiHarness::waitForFrames(ui.window(), 2);
        EXPECT_EQ(layer->property("item").value<QQuickItem *>(), nullptr) << c.what;
    }
    const auto after = label(u"Kirsche"_qs);
    QQuickItem *picture = shadowOf(after.get());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->property("text").toString(), u"Kirsche"_qs);
}

TEST_F(SharedLayerTest, APaneFromItsSharedPictureLooksAsTheStyleDrawsItAndPanesAlikeShareIt)
{
    ui.window()->resize(1000, 500);
    const QSizeF size(300, 68);
    const auto styled = pane({100, 100}, size, false);
    const auto shared = pane({600, 100}, size, true);
    const auto alike = pane({600, 330}, size, true);
    const auto taller = pane({100, 330}, {300, 90}, true);
    QQuickItem *picture = pictureOf(shared.get());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(pictureOf(alike.get()), picture);
    QQuickItem *own = pictureOf(taller.get());
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, picture);
    EXPECT_DOUBLE_EQ(own->property("paneHeight").toDouble(), 90);

    EXPECT_EQ(differingFromTheStyle(size), 0);
    const QImage frame = ui.window()->grabWindow();
    EXPECT_NE(frame.pixel(100 + 150, 100 + 68 + 8), frame.pixel(100 + 150, 100 + 68 + 55)) << "a shadow under the pane";
    ui.screenshot(u"elevated_pane_shared_beside_style"_qs);
    EXPECT_EQ(ui.errors(), QStringList());
}

TEST_F(SharedLayerTest, AsSmallAPictureAsItsShadowLooksAsTheStyleDrawsItAtEveryElevation)
{
    ui.window()->resize(1000, 500);
    struct Case
    {
        int elevation;
        QSizeF size;
    };
    // The least, the list cards' and the greatest elevation the style knows, a pane small
    // enough that its glows' corners are cut, and one as wide as the window's half.
    const Case cases[] = {{1, {300, 68}}, {6, {40, 20}}, {16, {300, 68}}, {16, {330, 200}}, {24, {300, 68}}};
    for (const Case &c : cases) {
        const auto styled = pane({100, 100}, c.size, false, c.elevation);
        const auto shared = pane({600, 100}, c.size, true, c.elevation);
        QQuickItem *picture = pictureOf(shared.get());
        ASSERT_NE(picture, nullptr) << c.elevation;
        EXPECT_EQ(differingFromTheStyle(c.size), 0) << c.elevation << " " << c.size.width();
        // The picture reaches no more than a few pixels beyond the last one the style's shadow
        // colours.
        const QImage frame = ui.window()->grabWindow();
        const QRgb window = frame.pixel(2, 2);
        QRect coloured;
        for (int y = 0; y < 500; ++y)
            for (int x = 0; x < 500; ++x)
                if (frame.pixel(x, y) != window)
                    coloured |= QRect(x, y, 1, 1);
        EXPECT_LE(picture->width(), coloured.width() + 4) << c.elevation << " " << c.size.width();
        EXPECT_LE(picture->height(), coloured.height() + 4) << c.elevation << " " << c.size.width();
    }
    EXPECT_EQ(ui.errors(), QStringList());
}

TEST_F(SharedLayerTest, PicturesNobodyShowsAreKeptOnlyUpToTheWindowsShareOfPixels)
{
    // Panes of 1,600 x 800 and their shadow's margins, some 1.5 million pixels each: a few
    // more of them than the window may keep.
    std::vector<std::unique_ptr<QQuickItem>> panes;
    std::vector<QPointer<QQuickItem>> pictures;
    panes.push_back(pane({0, 0}, {1600, 800}, true));
    pictures.emplace_back(pictureOf(panes.back().get()));
    ASSERT_FALSE(pictures.back().isNull());
    const double pixels = pictures.back()->width() * pictures.back()->height();
    ASSERT_GT(pixels, 1600.0 * 800.0);
    const int count = int(hortana::presentation::SharedLayer::keptPixels / pixels) + 2;
    for (int i = 1; i < count; ++i) {
        panes.push_back(pane({0, 0}, {1600, 800.0 + i}, true));
        pictures.emplace_back(pictureOf(panes.back().get()));
        ASSERT_FALSE(pictures.back().isNull()) << i;
    }
    panes.clear();
    ASSERT_TRUE(UiHarness::waitFor([&] { return pictures.front().isNull(); }))
        << "the oldest unshown picture goes once the kept ones would cover more than the share";
    EXPECT_FALSE(pictures.back().isNull()) << "the newest is kept";
    const auto again = pane({0, 0}, {1600, 800.0 + count - 1}, true);
    EXPECT_EQ(pictureOf(again.get()), pictures.back().data());
    EXPECT_EQ(ui.errors(), QStringList());
}
