// The kit's gradient text drawn under Xvfb: the fill of its glyphs, not only their shape,
// carries the colours in their order; one colour fills it solid and none leaves it unseen.
#include "support/ui_harness.h"

#include <QFont>
#include <QImage>
#include <QQuickItem>

#include <gtest/gtest.h>

#include <functional>

using hortana::test::UiHarness;

namespace {

// Where the mostly red and the mostly blue pixels of a picture lie.
struct Ink
{
    int red = 0, blue = 0, green = 0, changed = 0;
    double redX = 0, redY = 0, blueX = 0, blueY = 0;
};

// The picture's background is taken at its bottom right corner, which the text leaves free.
Ink inkOf(const QImage &image)
{
    const QColor background = image.pixelColor(image.width() - 1, image.height() - 1);
    Ink ink;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.rgb() != background.rgb())
                ++ink.changed;
            if (c.red() > c.blue() + 60 && c.green() < 60) {
                ++ink.red;
                ink.redX += x;
                ink.redY += y;
            } else if (c.blue() > c.red() + 60 && c.green() < 60) {
                ++ink.blue;
                ink.blueX += x;
                ink.blueY += y;
            } else if (c.green() > 100 && c.red() < 60 && c.blue() < 60) {
                ++ink.green;
            }
        }
    }
    if (ink.red > 0)
        ink.redX /= ink.red, ink.redY /= ink.red;
    if (ink.blue > 0)
        ink.blueX /= ink.blue, ink.blueY /= ink.blue;
    return ink;
}

class GradientTextTest : public ::testing::Test
{
protected:
    // The text in big bold type over the whole window, and the window's plain background.
    QQuickItem *show(const QVariantList &colors, bool vertical)
    {
        if (!ui.loadPage(u"Hortana.PlantCards"_qs, u"GradientText"_qs,
                         {{u"text"_qs, u"MWM"_qs}, {u"colors"_qs, colors}, {u"vertical"_qs, vertical}}, {420, 160}))
            return nullptr;
        auto *text = ui.window()->property("page").value<QQuickItem *>();
        QFont font = text->property("font").value<QFont>();
        font.setPixelSize(120);
        font.setBold(true);
        text->setProperty("font", font);
        return text;
    }

    // The window as drawn, once it shows `enough` of what it should (or after the wait).
    QImage drawn(const std::function<bool(const Ink &)> &enough)
    {
        QImage image;
        UiHarness::waitFor([&] {
            image = ui.window()->grabWindow();
            return enough(inkOf(image));
        });
        return image;
    }

    UiHarness ui;
};

} // namespace

TEST_F(GradientTextTest, TwoColoursFillTheGlyphsFromTheFirstToTheLast)
{
    struct Case
    {
        const char *name;
        bool vertical;
    };
    for (const Case c : {Case{"left to right", false}, Case{"top to bottom", true}}) {
        ASSERT_NE(show({QColor(Qt::red), QColor(Qt::blue)}, c.vertical), nullptr)
            << ui.errors().join(u'\n').toStdString();
        const Ink ink = inkOf(drawn([](const Ink &i) { return i.red > 300 && i.blue > 300; }));
        ui.screenshot(u"gradient_text_%1"_qs.arg(c.vertical ? u"vertical"_qs : u"horizontal"_qs));
        // The glyphs' inside is painted (a shape alone has no pixels of either colour).
        EXPECT_GT(ink.red, 300) << c.name;
        EXPECT_GT(ink.blue, 300) << c.name;
        if (c.vertical) {
            EXPECT_LT(ink.redY + 10, ink.blueY) << c.name;
        } else {
            EXPECT_LT(ink.redX + 50, ink.blueX) << c.name;
        }
    }
    EXPECT_EQ(ui.errors(), QStringList());
}

TEST_F(GradientTextTest, OneColourIsSolidAndNoneLeavesTheTextUnseen)
{
    ASSERT_NE(show({QColor(0, 160, 0)}, false), nullptr);
    Ink ink = inkOf(drawn([](const Ink &i) { return i.green > 1000; }));
    EXPECT_GT(ink.green, 1000);
    EXPECT_EQ(ink.red + ink.blue, 0);

    ASSERT_NE(show({}, false), nullptr);
    // Nothing to wait for: the frame is drawn at once and stays so.
    ink = inkOf(ui.window()->grabWindow());
    EXPECT_EQ(ink.changed, 0);
    EXPECT_EQ(ui.errors(), QStringList());
}
