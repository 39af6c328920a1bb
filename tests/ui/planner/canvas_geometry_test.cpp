// The canvas planner's scale rules and layers: pixels per metre and the canvas size, the
// scale indicator, the zoom slider's stops, the layer letter of a category, and which
// placed elements are drawn in which order and opacity.
#include "presentation/planner/canvas_geometry.h"
#include "presentation/planner/canvas_layers.h"
#include "services/planning/plant_type.h"
#include "ui/statistics/statistics_ui_fixture.h"

#include <gtest/gtest.h>

using namespace hortana;
using namespace hortana::presentation::planner;
using presentation::PlacedElementCanvas;
using presentation::PlacedElementHandle;

namespace {

// Checks the planner's pure calculations against tables of inputs and worked results, without
// opening a window. The first tests cover sizes, the scale bar and zoom; the next cover the layer
// settings, which are looked up by name. The RenderOrder fixture then joins the two halves of
// drawing: it fills a list of placed elements, the tests change layer settings, and renderOrder()
// answers with list indices and opacities. Expected orders are therefore positions in that list,
// not plant ids.
struct SizeCase
{
    double width;
    double height;
    double perMetre;
    // The garden's side in metres times the pixels per metre: 55 x 30 at 40 gives 2200 x 1200.
    double canvasWidth;
    double canvasHeight;
};

TEST(CanvasGeometry, PixelsPerMetreFollowTheLongerSideAndCapTheCanvasAt3000)
{
    // Swapping 55 x 30 for 30 x 55 keeps 40, since only the longer side counts. The value for 30
    // lies on the straight line from 50 at 10 m to 40 at 55 m: 50 - 10 * 20 / 45 = 45.5556. From
    // 100 m on the longer side is 3000 pixels, for example 150 * 20.
    const SizeCase cases[] = {
        {5, 5, 50, 250, 250},          {10, 10, 50, 500, 500},       {30, 30, 45.5556, 1366.67, 1366.67},
        {55, 30, 40, 2200, 1200},      {30, 55, 40, 1200, 2200},     {100, 100, 30, 3000, 3000},
        {150, 40, 20, 3000, 800},      {500, 500, 6, 3000, 3000},
    };
    for (const SizeCase &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 x %2").arg(c.width).arg(c.height).toStdString());
        const double perMetre = pixelsPerMeter(c.width, c.height);
        EXPECT_NEAR(perMetre, c.perMetre, 1e-3);
        EXPECT_NEAR(c.width * perMetre, c.canvasWidth, 0.01);
        EXPECT_NEAR(c.height * perMetre, c.canvasHeight, 0.01);
    }
}

struct ScaleCase
{
    double zoom;
    // Goes only into the bar's width; the text depends on the zoom alone.
    double perMetre;
    const char *text;
    // The named metres times pixels per metre times zoom. At 0.08 the text rounds 12.5 to 13 m and
    // the bar follows the rounded number: 13 * 6 * 0.08 = 6.24.
    double bar;
};

TEST(CanvasGeometry, ScaleIndicatorNamesWholeMetresAndDrawsTheirLengthOnScreen)
{
    // The text changes between 0.1, which gives 10 m, and 0.11, which gives 1 m. As a double, 0.1f
    // is slightly more than 0.1 and must still give 10 m.
    const ScaleCase cases[] = {
        {1, 6, "1 m", 6},     {5, 6, "1 m", 30},      {20, 6, "1 m", 120}, {0.5, 6, "1 m", 3},
        {0.1, 6, "10 m", 6},  {0.05, 6, "20 m", 6},   {0.08, 6, "13 m", 6.24},
        {0.11, 6, "1 m", 0.66}, {1, 40, "1 m", 40},   {double(0.1f), 6, "10 m", 6},
    };
    for (const ScaleCase &c : cases) {
        SCOPED_TRACE(c.zoom);
        EXPECT_EQ(scaleText(c.zoom).toStdString(), c.text);
        EXPECT_NEAR(scaleBarWidth(c.zoom, c.perMetre), c.bar, 1e-6);
    }
}

TEST(CanvasGeometry, ZoomSliderHasNineLogarithmicStopsFromZoomPointOneToTen)
{
    // Each stop is 10 to the power of 2 v - 1 for slider value v: the fourth, v = 0.375, is 10 to
    // the -0.25, or 0.5623. The stops are rounded, hence the tolerance relative to each.
    const double stops[] = {0.1, 0.1778, 0.3162, 0.5623, 1, 1.778, 3.162, 5.623, 10};
    for (int k = 0; k <= 8; ++k) {
        SCOPED_TRACE(k);
        EXPECT_NEAR(zoomOfSliderValue(k / 8.0), stops[k], stops[k] * 1e-3);
        EXPECT_NEAR(zoomSliderValue(stops[k]), k / 8.0, 1e-3);
    }
}

TEST(CanvasGeometry, LargestAxisScaleIsTheZoomOfAPannedTransform)
{
    QMatrix4x4 transform;
    transform.translate(-120, 35);
    // The axes differ so that an average or the smaller one would fail, and the pan must not
    // count.
    transform.scale(2.5f, 0.5f);
    EXPECT_NEAR(largestAxisScale(transform), 2.5, 1e-6);
}

TEST(CanvasLayers, CategoryLetterIsItsUpperCasedFirstCharacterOrE)
{
    // Letters without a layer of their own, such as F, go to E, and so do digits. The leading
    // space in " A" isn't trimmed, so it counts as the first character.
    const std::pair<const char *, const char *> cases[] = {
        {"", "E"},   {"A", "A"},   {"a2", "A"}, {"b", "B"},  {"C1", "C"}, {"d", "D"},
        {"K", "K"},  {"k", "K"},   {"E", "E"},  {"F", "E"},  {"f", "E"},  {"1", "E"},
        {" A", "E"},
    };
    for (const auto &[category, letter] : cases)
        EXPECT_EQ(layerLetterOf(QString::fromUtf8(category)).toStdString(), letter) << '"' << category << '"';
}

TEST(CanvasLayers, TenLayersInPanelOrderAllVisibleAndOpaque)
{
    const CanvasLayers layers;
    QStringList names;
    for (const NamedLayer &layer : layers.layers()) {
        names.append(layer.name);
        EXPECT_TRUE(layer.settings.visible);
        EXPECT_EQ(layer.settings.opacity, 1.0);
    }
    // Compares the order as well as the names.
    EXPECT_EQ(names, (QStringList{u"Background"_qs, u"Photo"_qs, u"Brush"_qs, u"Elements"_qs, u"Schicht A"_qs,
                                  u"Schicht B"_qs, u"Schicht C"_qs, u"Schicht D"_qs, u"Schicht E"_qs,
                                  u"Schicht K"_qs}));
}

TEST(CanvasLayers, UnknownNamesAndRepeatedValuesChangeNothing)
{
    CanvasLayers layers;
    // The setters return whether anything changed: false for an unknown name, for a name in the
    // wrong case, and for a value already set.
    EXPECT_FALSE(layers.setVisible(u"Schicht F"_qs, false));
    EXPECT_FALSE(layers.setOpacity(u"schicht a"_qs, 0.2));
    EXPECT_FALSE(layers.setVisible(u"Photo"_qs, true));
    EXPECT_TRUE(layers.setOpacity(u"Photo"_qs, 0.2));
    EXPECT_EQ(layers.opacity(u"Photo"_qs), 0.2);
    // An unknown layer reads as opaque yet not visible, so the two getters differ in their
    // fallback.
    EXPECT_EQ(layers.opacity(u"nowhere"_qs), 1.0);
    EXPECT_FALSE(layers.isVisible(u"nowhere"_qs));
}

// Plants of categories "k", "a1", "F", "B", "1", "A" and "" in this list order, with a
// tree type between them.
class RenderOrder : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const char *categories[] = {"k", "a1", "F", "B", "1", "A", ""};
        qint64 id = 1;
        for (const char *category : categories) {
            const domain::Plant species = test::statsui::plant(id, QString::fromUtf8(category), [&](auto &a) {
                a.category = QString::fromUtf8(category);
            });
            elements.append(PlacedElementCanvas::ofPlant(
                std::make_shared<const domain::GardenPlant>(test::statsui::gardenPlant(id, species)), {}));
            // The tree goes in after the third plant and takes index 3. Plants before it have an
            // index one less than their id; from B on, the two are equal.
            if (id == 3)
                elements.append(PlacedElementCanvas::ofElement(*services::defaultPlantTypes().first(), {}));
            ++id;
        }
    }

    // The list indices drawn, bottom to top.
    QList<qsizetype> drawn() const
    {
        // Uses the layer settings as they are at the call, so a test changes them first.
        QList<qsizetype> indices;
        for (const RenderedElement &shown : renderOrder(elements, layers))
            indices.append(shown.index);
        return indices;
    }

    QList<PlacedElementHandle> elements; // k, a1, F, tree, B, 1, A, ""
    CanvasLayers layers;
};

TEST_F(RenderOrder, PlantLayersAFirstThenBCDEKThenTypes)
{
    // Within a layer the list order holds: a1 and A (1, 6), B (4), then F, 1 and "" in layer E (2,
    // 5, 7), k (0), and the tree (3) on top.
    EXPECT_EQ(drawn(), (QList<qsizetype>{1, 6, 4, 2, 5, 7, 0, 3}));
}

TEST_F(RenderOrder, HidingALayerHidesOnlyItsOwnElements)
{
    struct Case
    {
        QString layer;
        QList<qsizetype> drawn;
    };
    // Photo and Brush hold no placed elements, so hiding them leaves the full order.
    const Case cases[] = {
        {u"Schicht A"_qs, {4, 2, 5, 7, 0, 3}},
        {u"Schicht E"_qs, {1, 6, 4, 0, 3}},
        {u"Elements"_qs, {1, 6, 4, 2, 5, 7, 0}},
        {u"Photo"_qs, {1, 6, 4, 2, 5, 7, 0, 3}},
        {u"Brush"_qs, {1, 6, 4, 2, 5, 7, 0, 3}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.layer.toStdString());
        // Back to the defaults, so that each case hides just one layer.
        layers = {};
        ASSERT_TRUE(layers.setVisible(c.layer, false));
        EXPECT_EQ(drawn(), c.drawn);
    }
}

TEST_F(RenderOrder, EachElementTakesItsLayersOpacity)
{
    layers.setOpacity(u"Schicht K"_qs, 0.25);
    layers.setOpacity(u"Elements"_qs, 0.5);
    layers.setOpacity(u"Photo"_qs, 0.1);
    QMap<qsizetype, double> opacities;
    // An element that wasn't drawn would read as 0 from the map below and fail its check.
    for (const RenderedElement &shown : renderOrder(elements, layers))
        opacities[shown.index] = shown.opacity;
    EXPECT_EQ(opacities[0], 0.25);
    EXPECT_EQ(opacities[3], 0.5);
    EXPECT_EQ(opacities[1], 1.0);
}

} // namespace

namespace {

TEST(CanvasGeometry, GardenSidesReadAPointDecimalAndFallBackTo500)
{
    // The whole text has to be a finite number above zero. A decimal comma or a trailing unit
    // rejects it all instead of reading the leading 12, and 1e400 is too large for a double.
    const std::pair<const char *, double> cases[] = {
        {"12.5", 12.5}, {"55", 55},    {"0.5", 0.5},  {"1e2", 100}, {"12,5", 500}, {"", 500},  {"0", 500},
        {"-3", 500},    {"inf", 500},  {"nan", 500},  {"12.5m", 500}, {"abc", 500}, {"1e400", 500},
    };
    for (const auto &[text, side] : cases)
        EXPECT_EQ(parseGardenSide(QString::fromUtf8(text)), side) << '"' << text << '"';
}

} // namespace
