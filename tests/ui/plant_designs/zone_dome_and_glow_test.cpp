// The zone dome as painted pixels (gradient, one solid zone, no zone) and the white glow
// the card icons lie on.
#include "presentation/plant_designs/card_glows.h"
#include "presentation/plant_designs/zone_dome.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

using namespace hortana::presentation;

namespace {

// The dome `w` × `h` painted onto a transparent image.
QImage paintDome(const QVariantList &colors, int w = 200, int h = 100)
{
    // The item is painted by hand, with no window or scene, so it gets its size here before
    // paint() runs.
    ZoneDome dome;
    dome.setSize(QSizeF(w, h));
    dome.setColors(colors);
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    dome.paint(&painter);
    painter.end();
    // The painter works on premultiplied pixels. Converting divides the alpha out again, so that
    // pixel() returns colours comparable with a QColor.
    return image.convertToFormat(QImage::Format_ARGB32);
}

// Compares channel by channel and also asks for an almost opaque pixel; otherwise an unpainted
// pixel, which is 0 in all channels, would pass as black.
bool near(QRgb a, QColor b, int tolerance = 12)
{
    return std::abs(qRed(a) - b.red()) <= tolerance && std::abs(qGreen(a) - b.green()) <= tolerance
           && std::abs(qBlue(a) - b.blue()) <= tolerance && qAlpha(a) > 240;
}

// Keeps the order given, which matters: the first colour belongs in the middle of the dome, the
// last at the rim.
QVariantList zones(std::initializer_list<QRgb> argb)
{
    QVariantList out;
    for (const QRgb c : argb)
        out.append(QColor::fromRgba(c));
    return out;
}

} // namespace

TEST(ZoneDomeTest, AGradientFromTheHighestZoneInTheMiddleToTheLowestAtTheRim)
{
    // Zones 9 down to 3, highest first, as the plant gives them.
    const QVariantList band = zones({0xFFFF8B1E, 0xFFFFCA00, 0xFFFCFF7C, 0xFFBEDC00, 0xFF66FF00, 0xFF00FF00, 0xFF00FFB4});
    const QImage dome = paintDome(band);
    const QColor highest = band.first().value<QColor>();
    const QColor lowest = band.last().value<QColor>();
    // The centre of the half-disc is at (100, 100) with a radius of 100, so this pixel is 2 px
    // away from it.
    EXPECT_TRUE(near(dome.pixel(100, 98), highest)) << "the middle of the flat edge";
    // 97 of 100 px out, where the gradient has not quite reached its last colour; hence the wider
    // tolerance of 40.
    EXPECT_TRUE(near(dome.pixel(100, 3), lowest, 40)) << "the top of the rim";
    EXPECT_TRUE(near(dome.pixel(3, 97), lowest, 40)) << "the rim at the flat edge";
    // Half way out: a colour between, neither end's.
    const QRgb middle = dome.pixel(100, 50);
    EXPECT_FALSE(near(middle, highest));
    EXPECT_FALSE(near(middle, lowest));
    // A half-disc: the upper corners stay empty.
    EXPECT_EQ(qAlpha(dome.pixel(2, 2)), 0);
    EXPECT_EQ(qAlpha(dome.pixel(197, 2)), 0);

    // A dome not a half-circle still reaches its rim with the lowest colour.
    const QImage flat = paintDome(band, 200, 50);
    EXPECT_TRUE(near(flat.pixel(100, 48), highest));
    // 49 of 50 px up. A round gradient of radius 100 would be only half way here, so the lowest
    // colour shows that the gradient is flattened along with the dome.
    EXPECT_TRUE(near(flat.pixel(100, 1), lowest, 40));
}

TEST(ZoneDomeTest, OneZoneIsSolidAndNoZonePaintsNothing)
{
    const QImage solid = paintDome(zones({0xFFFCFF7C}));
    // Points 2, 90, 80 and 78 px or so from the centre. A tolerance of 1 leaves room for rounding
    // but not for a gradient.
    for (const QPoint p : {QPoint(100, 98), QPoint(100, 10), QPoint(20, 95), QPoint(150, 40)})
        EXPECT_TRUE(near(solid.pixel(p), QColor::fromRgba(0xFFFCFF7C), 1)) << p.x() << "," << p.y();
    EXPECT_EQ(qAlpha(solid.pixel(2, 2)), 0);

    const QImage none = paintDome({});
    // A grid of every seventh pixel, 29 × 15 points, is dense enough to meet any part of a painted
    // dome.
    for (int y = 0; y < none.height(); y += 7) {
        for (int x = 0; x < none.width(); x += 7)
            ASSERT_EQ(qAlpha(none.pixel(x, y)), 0) << x << "," << y;
    }
}

TEST(CardGlowTest, AWhiteBlurOfTheOpaquePixelsOnAMarginForTheBlur)
{
    QImage icon(40, 40, QImage::Format_ARGB32);
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    painter.fillRect(QRect(5, 5, 30, 30), QColor(200, 30, 30));
    painter.end();

    const QImage glow = CardGlowProvider::glowOf(icon, 3).convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(CardGlowProvider::margin(3), 9);
    // 40 + 2 × 9: the margin is added on both sides.
    EXPECT_EQ(glow.size(), QSize(58, 58));
    // Pixel (20, 20) of the icon, well inside the square, where the blur meets opaque pixels alone
    // and keeps its full strength.
    const QRgb centre = glow.pixel(29, 29);
    EXPECT_EQ(qRed(centre), 255) << "white, whatever the icon's colour";
    EXPECT_EQ(qGreen(centre), 255);
    EXPECT_NEAR(qAlpha(centre), 0.9 * 255, 2) << "90 % over the opaque middle";
    // Soft: about half at the icon's edge, and reaching past it.
    EXPECT_NEAR(qAlpha(glow.pixel(9 + 5, 29)), 0.9 * 255 / 2, 30);
    // The square starts at x = 14 in the glow, so this is 3 px outside it.
    EXPECT_GT(qAlpha(glow.pixel(9 + 2, 29)), 0) << "past the edge";
    EXPECT_EQ(qAlpha(glow.pixel(0, 0)), 0);

    EXPECT_EQ(CardGlowProvider::glowOf(icon, 0).size(), icon.size()) << "no blur, no margin";
    EXPECT_TRUE(CardGlowProvider::glowOf(QImage(), 3).isNull());
}

TEST(CardGlowTest, TheProviderReadsOnlyTheAppsPictures)
{
    CardGlowProvider provider;
    QSize size;
    // An id is a blur radius, a slash and the path of an asset. These three give a null image: a
    // path that climbs up, an absolute path, and a first part that is no number.
    EXPECT_TRUE(provider.requestImage(u"3/../secret.png"_qs, &size, {}).isNull());
    EXPECT_TRUE(provider.requestImage(u"3//etc/passwd"_qs, &size, {}).isNull());
    EXPECT_TRUE(provider.requestImage(u"x/assets/images/root_deep.png"_qs, &size, {}).isNull());
    const QImage glow = provider.requestImage(u"3/assets/images/root_deep.png"_qs, &size, QSize(100, 100));
    ASSERT_FALSE(glow.isNull());
    // The requested 100 × 100 is the picture's size before the margin: 100 + 2 × 9 = 118.
    EXPECT_EQ(size, QSize(118, 118));
}
