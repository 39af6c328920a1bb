// The vision's radar chart: where its axes, points and coloured sectors lie
// for the weights it is given, and the chart with its legend drawn under Xvfb.
#include "presentation/vision/radar_geometry.h"
#include "presentation/vision/vision_vocabulary.h"
#include "support/ui_harness.h"

#include "domain/vision/garden_vision.h"

#include <QImage>
#include <QLineF>
#include <QQuickItem>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using hortana::presentation::RadarGeometry;
using hortana::presentation::radarGeometry;
using hortana::test::UiHarness;

namespace {

double degrees(double radians)
{
    return radians * 180 / std::numbers::pi;
}

double distance(QPointF a, QPointF b)
{
    return QLineF(a, b).length();
}

// A point `share` of the radius out along axis k.
QPointF onAxis(const RadarGeometry &g, qsizetype k, double share)
{
    // On screen y grows downwards, so an angle of -90 degrees points up and growing angles turn
    // clockwise. A share of 0 is the centre and 1 lies on the ring.
    return g.centre + g.radius * share * QPointF(std::cos(g.axisAngles[k]), std::sin(g.axisAngles[k]));
}

// Builds the chart's input: the k-th value gets the label of the k-th vision weight. The remainder
// by 9 makes a longer list start again at the first label instead of reading past the table.
QVariantList weightList(const QList<double> &values)
{
    QVariantList weights;
    for (qsizetype k = 0; k < values.size(); ++k)
        weights.append(QVariantMap{{u"label"_qs, QString::fromLatin1(hortana::domain::visionWeights[std::size_t(k) % 9].label)},
                                   {u"value"_qs, values[k]}});
    return weights;
}

// Maps each weight's label to the name of its icon. The lookup goes by label, so a test can take
// one icon away by removing its key.
QVariantMap standardIcons()
{
    return hortana::presentation::VisionVocabulary::weightIcons();
}

} // namespace

TEST(VisionRadarGeometryTest, FewerThanThreeWeightsHaveNoAxes)
{
    // Two axes cannot span an area, so lists of zero, one and two weights all give an empty
    // geometry instead of a degenerate one.
    for (const QList<double> &weights : {QList<double>{}, QList<double>{3}, QList<double>{3, 4}}) {
        const RadarGeometry g = radarGeometry(QSizeF(300, 300), weights);
        EXPECT_TRUE(g.axisAngles.isEmpty() && g.points.isEmpty() && g.sectors.isEmpty() && g.iconCentres.isEmpty())
            << weights.size();
    }
}

TEST(VisionRadarGeometryTest, AxesStartStraightUpAndFollowClockwise)
{
    // The radius is 0.38 of the shorter side: 0.38 * 200 = 76. The height of 300 only moves the
    // centre down to 150.
    const RadarGeometry three = radarGeometry(QSizeF(200, 300), {1, 2, 3});
    EXPECT_EQ(three.centre, QPointF(100, 150));
    EXPECT_DOUBLE_EQ(three.radius, 76);
    ASSERT_EQ(three.axisAngles.size(), 3);
    // Three axes lie 120 degrees apart, starting at -90, which is straight up.
    const double expected[] = {-90, 30, 150};
    for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(degrees(three.axisAngles[k]), expected[k], 1e-9) << k;
    // The sector borders lie halfway between the axes.
    EXPECT_NEAR(three.borderEnds[0].x(), 100 + 76 * std::cos(-std::numbers::pi / 6), 1e-9);
    // Border 0 lies between the axes at -90 and 30 degrees, so at -30, which is minus pi / 6, and
    // its end is on the ring.
    EXPECT_NEAR(three.borderEnds[0].y(), 150 + 76 * std::sin(-std::numbers::pi / 6), 1e-9);
    // Icons sit 22 beyond the ring on their axis.
    EXPECT_NEAR(three.iconCentres[0].x(), 100, 1e-9);
    // The first axis points up, so its icon keeps the centre's x of 100 and sits at y 150 - 76 -
    // 22 = 52.
    EXPECT_NEAR(three.iconCentres[0].y(), 150 - 76 - 22, 1e-9);
}

TEST(VisionRadarGeometryTest, WeightsAreClampedToTheRing)
{
    // The share is the weight divided by 5 and held between 0 and 1: 2.5 gives 0.5, 7 stops at the
    // ring, and -1 stays at the centre instead of coming out on the opposite side.
    const struct
    {
        double weight;
        double share; // of the radius
    } cases[] = {{5, 1}, {7, 1}, {2.5, 0.5}, {0, 0}, {-1, 0}};
    for (const auto &c : cases) {
        // The two other weights are there only because fewer than three would give no points at
        // all.
        const RadarGeometry g = radarGeometry(QSizeF(500, 500), {c.weight, 3, 3});
        EXPECT_NEAR(distance(g.points[0], g.centre), g.radius * c.share, 1e-9) << c.weight;
    }
}

TEST(VisionRadarGeometryTest, NineFivesAreTheRegularNonagonWithSectorsCutAtTheChords)
{
    const RadarGeometry g = radarGeometry(QSizeF(400, 400), QList<double>(9, 5.0));
    ASSERT_EQ(g.points.size(), 9);
    for (qsizetype k = 0; k < 9; ++k) {
        EXPECT_NEAR(distance(g.points[k], g.centre), g.radius, 1e-9);
        // Neighbouring corners are 360 / 9 = 40 degrees apart, so the side between them is 2 R
        // sin(20°), and pi / 9 is those 20 degrees. The remainder closes the ring from the last
        // corner to the first.
        EXPECT_NEAR(distance(g.points[k], g.points[(k + 1) % 9]), 2 * g.radius * std::sin(std::numbers::pi / 9), 1e-9);
    }
    // The chord between two sector borders lies at R cos(20°) on the axis: the polygon's
    // corner beyond it is cut off, everything inside it is coloured.
    const double chord = std::cos(std::numbers::pi / 9);
    for (qsizetype k = 0; k < 9; ++k) {
        // With cos(20°) at about 0.94, this probes the axis at 0.92, just inside the chord, and
        // the next line at 0.96, just outside it, though still inside the polygon's corner at 1.
        EXPECT_TRUE(g.sectors[k].contains(onAxis(g, k, chord - 0.02))) << k;
        EXPECT_FALSE(g.sectors[k].contains(onAxis(g, k, chord + 0.02))) << k;
        EXPECT_FALSE(g.sectors[k].contains(onAxis(g, (k + 1) % 9, 0.5))) << "sector " << k << " stays in its own";
    }
}

TEST(VisionRadarGeometryTest, AllZeroCollapsesIntoTheCentre)
{
    const RadarGeometry g = radarGeometry(QSizeF(300, 300), QList<double>(9, 0.0));
    for (qsizetype k = 0; k < 9; ++k) {
        EXPECT_EQ(g.points[k], g.centre);
        // Checks the area, so a sector that has shrunk to a line would pass as well as one that
        // has become a point.
        EXPECT_NEAR(g.sectors[k].boundingRect().width() * g.sectors[k].boundingRect().height(), 0, 1e-6) << k;
    }
    // The icons' places depend on the axes and the radius, not on the weights, so they stay out
    // beyond the ring.
    EXPECT_EQ(g.iconCentres.size(), 9) << "the icons still show";
}

class VisionRadarChartTest : public ::testing::Test
{
protected:
    // Loads the chart into a window 620 high, which leaves room for the legend under the square
    // drawing. Returns null if the page does not load, so callers assert on the result and print
    // the harness's errors.
    QQuickItem *show(const QList<double> &values, const QVariantMap &icons, int width = 360)
    {
        if (!ui.loadPage(u"Hortana.Vision"_qs, u"VisionWeightRadarChart"_qs,
                         {{u"weights"_qs, weightList(values)}, {u"labelIcons"_qs, icons}}, {width, 620}))
            return nullptr;
        return ui.item(u"visionWeightRadarChart"_qs);
    }
    // An entry that is missing or hidden gives an empty text, which lets a test ask for an index
    // past the end, such as 9.
    QString legendText(int k) const
    {
        QQuickItem *text = ui.item(u"visionLegendText"_qs + QString::number(k));
        return text && text->isVisible() ? text->property("text").toString() : QString();
    }

    // One window for each test, because gtest builds a new fixture every time. The members above
    // can therefore assume that nothing is left from an earlier chart.
    UiHarness ui;
};

TEST_F(VisionRadarChartTest, TwoWeightsShowNothingNotEvenTheLegend)
{
    QQuickItem *chart = show({4, 2}, standardIcons());
    ASSERT_TRUE(chart) << ui.errors().join(u'\n').toStdString();
    // The chart item itself exists but is hidden. Its implicit height of 0 keeps it from leaving a
    // gap in a layout, and no legend entries are created.
    EXPECT_FALSE(chart->isVisible());
    EXPECT_EQ(chart->implicitHeight(), 0);
    EXPECT_EQ(ui.items(u"visionLegendEntry0"_qs).size(), 0);
}

TEST_F(VisionRadarChartTest, NineWeightsGiveFiveLegendRowsTheLastWithOneEntry)
{
    // The values go beyond both ends of the scale and include a fraction, to set the legend's
    // unclamped, rounded numbers apart from the clamped points of the drawing.
    QQuickItem *chart = show({4, 7, -1, 2.6, 5, 1, 3, 0, 2}, standardIcons());
    ASSERT_TRUE(chart) << ui.errors().join(u'\n').toStdString();
    // Waiting for the last of the nine texts means the whole legend is there before it is read.
    ASSERT_TRUE(ui.waitForItem(u"visionLegendText8"_qs));
    EXPECT_EQ(chart->property("legendRows").toInt(), 5);
    EXPECT_EQ(legendText(0), u"Self-Sufficiency: 4/5"_qs);
    EXPECT_EQ(legendText(1), u"Autarky: 7/5"_qs) << "the legend shows the weight unclamped";
    EXPECT_EQ(legendText(2), u"Creativity: -1/5"_qs);
    EXPECT_EQ(legendText(3), u"Wellness: 3/5"_qs) << "rounded";
    EXPECT_EQ(legendText(8), u"Learning: 2/5"_qs);
    EXPECT_TRUE(legendText(9).isEmpty()) << "the last row's second half stays empty";
    // Entries of a row share its width; the second starts after the gap of 12.
    QQuickItem *first = ui.item(u"visionLegendEntry0"_qs);
    QQuickItem *second = ui.item(u"visionLegendEntry1"_qs);
    // Each half is (360 - 12) / 2 = 174 wide, so the second entry starts at 186.
    EXPECT_DOUBLE_EQ(first->width(), (360 - 12) / 2.0);
    EXPECT_DOUBLE_EQ(second->x(), first->width() + 12);
    QQuickItem *painter = ui.item(u"visionRadarPainter"_qs);
    EXPECT_EQ(painter->width(), 360);
    EXPECT_EQ(painter->height(), 360);
    ui.screenshot(u"vision/radar_nine_weights_360"_qs);
}

TEST_F(VisionRadarChartTest, ALabelWithoutIconHasNoGlyphAtItsAxisEnd)
{
    QVariantMap icons = standardIcons();
    // Only the icon goes; the weight keeps its axis and its legend entry, whose icon text is then
    // empty.
    icons.remove(u"Self-Sufficiency"_qs);
    ASSERT_TRUE(show(QList<double>(9, 5.0), icons)) << ui.errors().join(u'\n').toStdString();
    ASSERT_TRUE(ui.waitForItem(u"visionLegendIcon1"_qs));
    EXPECT_TRUE(ui.item(u"visionLegendIcon0"_qs)->property("text").toString().isEmpty());
    EXPECT_EQ(ui.item(u"visionLegendIcon1"_qs)->property("text").toString(), u"offline_bolt"_qs);

    // Above the ring, where the first axis's icon would be, nothing is drawn; the second
    // axis's icon shows in its colour.
    const RadarGeometry g = radarGeometry(QSizeF(360, 360), QList<double>(9, 5.0));
    const QColor autarky = QColor::fromRgba(hortana::domain::visionAxisColours[1]);
    // Counts the pixels in a 19 by 19 square around the point whose red, green and blue differ
    // from the colour by less than 60 in total. The tolerance takes in edges that are smoothed
    // into the background.
    const auto inkAround = [](const QImage &image, QPointF at, const QColor &colour) {
        int hits = 0;
        for (int dy = -9; dy <= 9; ++dy)
            for (int dx = -9; dx <= 9; ++dx) {
                const QColor c = image.pixelColor(int(at.x()) + dx, int(at.y()) + dy);
                hits += std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green())
                            + std::abs(c.blue() - colour.blue()) < 60;
            }
        return hits;
    };
    QImage image;
    // Grabs the window anew until the second icon is visible. The search for the first icon then
    // uses the same image, so finding nothing there cannot merely mean that the drawing was not
    // finished.
    ASSERT_TRUE(UiHarness::waitFor([&] {
        image = ui.window()->grabWindow();
        return inkAround(image, g.iconCentres[1], autarky) > 10;
    }));
    // A corner pixel, outside the ring and clear of the icons, gives the plain background.
    const QColor background = image.pixelColor(2, 2);
    int marked = 0;
    for (int dy = -9; dy <= 9; ++dy)
        for (int dx = -9; dx <= 9; ++dx)
            marked += image.pixelColor(int(g.iconCentres[0].x()) + dx, int(g.iconCentres[0].y()) + dy) != background;
    // No tolerance here: a single pixel that differs from the background in the 361 around the
    // first icon's place fails the test.
    EXPECT_EQ(marked, 0);
    ui.screenshot(u"vision/radar_full_without_first_icon_360"_qs);
}

TEST_F(VisionRadarChartTest, AllZeroDrawsThePointsAtTheCentre)
{
    ASSERT_TRUE(show(QList<double>(9, 0.0), standardIcons(), 300)) << ui.errors().join(u'\n').toStdString();
    ASSERT_TRUE(ui.waitForItem(u"visionLegendText0"_qs));
    EXPECT_EQ(legendText(0), u"Self-Sufficiency: 0/5"_qs);
    // The last axis's colour sits on the centre (its point is drawn last), none halfway out.
    const QColor last = QColor::fromRgba(hortana::domain::visionAxisColours[8]);
    QImage image;
    // At a width of 300 the painter's centre is the pixel 150, 150. The window is grabbed until
    // that pixel shows the last axis's colour, within a small tolerance for smoothing.
    ASSERT_TRUE(UiHarness::waitFor([&] {
        image = ui.window()->grabWindow();
        const QColor c = image.pixelColor(150, 150);
        return std::abs(c.red() - last.red()) + std::abs(c.green() - last.green()) + std::abs(c.blue() - last.blue()) < 40;
    }));
    // The radius is 0.38 * 300 = 114, so this looks about 57 above the centre, halfway out on the
    // first axis, where a filled sector would show.
    const QColor halfway = image.pixelColor(150, 150 - int(0.38 * 300 / 2));
    EXPECT_EQ(halfway, image.pixelColor(2, 2)) << "nothing is filled between the centre and the ring";
    ui.screenshot(u"vision/radar_all_zero_300"_qs);
}
