// The garden map's logic: label modes, shadows, crowns and hedges, the marker
// sets, the boundary outline, the saved view and layer visibility, the start
// centre, the plant filters and the contour status.
#include "domain/geometry/geometry_utils.h"
#include "infrastructure/preferences/key_value_store.h"
#include "presentation/garden_map/garden_map_filters.h"
#include "services/garden/garden_plant_filter.h"
#include "services/statistics/season_slots.h"
#include "presentation/garden_map/garden_map_initializer.h"
#include "presentation/garden_map/garden_map_layers.h"
#include "presentation/garden_map/garden_map_state_storage.h"
#include "presentation/garden_map/garden_plant_markers.h"
#include "presentation/garden_map/layer_visibility_storage.h"
#include "ui/garden_map/garden_map_fixture.h"

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>

using namespace hortana::presentation;
using namespace hortana::test::gardenmap;
using hortana::domain::GardenPlant;
using hortana::domain::LatLng;
using hortana::domain::PlantLayer;
using hortana::domain::PlantStatus;

namespace {

// Keeps the order of the specs, which the tests rely on when they index results such as filled[4]
// or compare label texts in sequence.
QList<GardenPlant> plants(std::initializer_list<PlantSpec> specs)
{
    QList<GardenPlant> list;
    for (const PlantSpec &spec : specs)
        list.append(gardenPlant(spec));
    return list;
}

// Builds the sets with a fixed camera, an 800 by 600 view and the year 2026, so a test varies just
// the plants, label mode, zoom and season. The camera lives only for this call; the sets are
// returned by value.
GardenPlantMarkerSets build(QList<GardenPlant> list, MarkerLabelMode mode = MarkerLabelMode::common,
                            double zoom = 20.0, MapSeason season = MapSeason::none)
{
    FixedCamera camera;
    auto sets = GardenPlantMarkers::buildSets(list, mode, &camera, {800, 600}, season, zoom, 2026);
    EXPECT_TRUE(sets.has_value());
    // EXPECT_TRUE records a failure but does not stop the helper, so an absent result must not be
    // dereferenced here. Empty sets are returned instead; tests that index into them need an
    // ASSERT on the size first.
    return sets ? *sets : GardenPlantMarkerSets{};
}

// The lines of a marker are joined with a space, so a label compares equal wherever it was
// wrapped.
QStringList labelTexts(const GardenPlantMarkerSets &sets)
{
    QStringList texts;
    for (const PlantMarker &m : sets.labels)
        texts.append(m.lines.join(u' '));
    return texts;
}

// The zoom at which `metres` at 50° N are `pixels` wide.
double zoomFor(double metres, double pixels)
{
    // At latitude φ a Web Mercator pixel covers cos φ · 156543.03392 / 2^zoom metres; solving for
    // zoom gives the logarithm below. For 4 m in 100 px, one pixel is 0.04 m, and log2(0.6428 ·
    // 156543 / 0.04) is about 21.26.
    const double perPixel = metres / pixels;
    return std::log2(std::cos(50.0 * M_PI / 180.0) * 156543.03392 / perPixel);
}

} // namespace

// --- label modes -----------------------------------------------------------------------

TEST(MarkerLabelModeTest, CyclingSeventeenTimesReturnsToEveryMode)
{
    // The loop below has 17 written into it, so a mode added or removed must stop the test here.
    ASSERT_EQ(allMarkerLabelModes().size(), 17);
    for (MarkerLabelMode start : allMarkerLabelModes()) {
        MarkerLabelMode mode = start;
        QSet<int> seen;
        for (int i = 0; i < 17; ++i) {
            seen.insert(int(mode));
            mode = getNextMarkerLabelMode(mode);
        }
        // Coming back to the start is not enough: a mode that led to itself would also be back
        // after 17 steps. Only with 17 different modes seen on the way is it one cycle through all
        // of them.
        EXPECT_EQ(mode, start);
        EXPECT_EQ(seen.size(), 17);
    }
    // Any cycle over the 17 modes would pass the loop above, so these samples pin the actual
    // order, including the wrap from the last icon mode to none.
    EXPECT_EQ(getNextMarkerLabelMode(MarkerLabelMode::common), MarkerLabelMode::latin);
    EXPECT_EQ(getNextMarkerLabelMode(MarkerLabelMode::latin), MarkerLabelMode::variant);
    EXPECT_EQ(getNextMarkerLabelMode(MarkerLabelMode::honeyicon), MarkerLabelMode::moneyicon);
    EXPECT_EQ(getNextMarkerLabelMode(MarkerLabelMode::energyicon), MarkerLabelMode::none);
}

TEST(MarkerLabelModeTest, NamesRoundTripAndUnknownNamesGiveNone)
{
    for (MarkerLabelMode mode : allMarkerLabelModes())
        EXPECT_EQ(markerLabelModeFromName(markerLabelModeName(mode)), mode);
    // Names must match letter for letter: this mode is called edibileicon, and the spelling
    // edibleicon gives no value instead of the nearest mode.
    EXPECT_EQ(markerLabelModeName(MarkerLabelMode::edibileicon), u"edibileicon");
    EXPECT_FALSE(markerLabelModeFromName(u"edibleicon"_qs));
    EXPECT_EQ(labelModeTextKey(MarkerLabelMode::shadowicon), u"tSHADOWTOLERANCE");
}

// --- shadows ----------------------------------------------------------------------------

TEST(SeasonalShadowTest, LengthFollowsHeightAndNoonSun)
{
    PlantSpec spec;
    spec.diameter = 5.0;
    // The height is set on a copy of the plant's fields, and a new plant is then built from them.
    GardenPlant::Fields f = gardenPlant(spec).fields();
    f.height = hortana::domain::Number(5.0);
    const GardenPlant tree(f);
    // 10 px per metre: a 5 m crown is 50 px.
    const ShadowFan winter = SeasonalShadow::buildShadow(tree, {50.0, 10.0}, MapSeason::winterSolstice, 50.0, 2026);
    // The noon sun stands 90 − 50 − 23.44 = 16.56° high, so 5 m of height reach 5 / tan 16.56° ≈
    // 16.8 m, or 168 px. The expected 252 px is one and a half times that.
    EXPECT_NEAR(winter.length, 252.0, 1.5);
    // On the tropic at midsummer the sun is overhead, which would be π/2 ≈ 1.571 radians. The
    // result is capped at 1.5, which keeps the shadow short but not zero.
    const double elevation = SeasonalShadow::noonElevation(23.44, MapSeason::summerSolstice);
    EXPECT_DOUBLE_EQ(elevation, 1.5);
    const ShadowFan summer = SeasonalShadow::buildShadow(tree, {23.44, 10.0}, MapSeason::summerSolstice, 50.0, 2026);
    // With the capped angle, 5 m / tan 1.5 ≈ 0.355 m, or 3.5 px; one and a half times that is 5.3
    // px, and 5.3 / 50 ≈ 0.106 crown widths.
    EXPECT_NEAR(summer.length / 50.0, 0.106, 0.001);
}

TEST(SeasonalShadowTest, StrengthByLeavesSeasonAndShadeTolerance)
{
    struct Case
    {
        bool evergreen;
        int tolerance;
        MapSeason season;
        double strength;
    };
    // Tolerances 1 to 4 give 0.3, 0.5, 0.7 and 0.9, while 0 and 5 lie outside that scale and fall
    // back to 0.5. A bare deciduous plant in winter drops to 0.05 even at tolerance 4, where an
    // evergreen keeps 0.9.
    const Case cases[] = {
        {false, 4, MapSeason::winterSolstice, 0.05}, {true, 4, MapSeason::winterSolstice, 0.9},
        {false, 4, MapSeason::equinox, 0.9},         {false, 1, MapSeason::summerSolstice, 0.3},
        {false, 2, MapSeason::summerSolstice, 0.5},  {false, 3, MapSeason::equinox, 0.7},
        {false, 0, MapSeason::equinox, 0.5},         {false, 5, MapSeason::equinox, 0.5},
    };
    for (const Case &c : cases) {
        hortana::domain::PlantArgs args;
        args.evergreen = c.evergreen;
        args.shadowtolerance = c.tolerance;
        const hortana::domain::Plant p(1, u"Baum"_qs, u"Arbor"_qs, args);
        EXPECT_DOUBLE_EQ(SeasonalShadow::strength(p, c.season), c.strength) << c.tolerance << " " << int(c.season);
    }
}

TEST(SeasonalShadowTest, NoneSeasonPaintsNothingOthersPaintAboveTheCrown)
{
    for (MapSeason season : allMapSeasons()) {
        QImage image(200, 200, QImage::Format_ARGB32_Premultiplied);
        // A QImage made from a size holds uninitialised pixels. Cleared to transparent, any alpha
        // found later must come from the shadow.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        SeasonalShadow::paint(painter, image.size(), ShadowFan{60.0, 20.0, 0.9, season});
        painter.end();
        // The image centre is (100, 100), so the samples lie 40 px above and 60 px below it. The
        // shadow may reach only upwards, which is north on an unrotated map.
        const bool above = qAlpha(image.pixel(100, 60)) > 0;
        const bool below = qAlpha(image.pixel(100, 160)) > 0;
        EXPECT_EQ(above, season != MapSeason::none) << int(season);
        EXPECT_FALSE(below) << int(season);
    }
}

// --- crowns and hedges -----------------------------------------------------------------

TEST(GardenMapLayersTest, CrownsPerPointColouredByStatusAndDashedWhenNotPlanted)
{
    QList<GardenPlant> list = plants({
        {.id = 1, .points = {{50, 10}, {50.0001, 10}, {50.0002, 10}, {50.0003, 10}}},
        {.id = 2, .status = PlantStatus::transplanted},
        {.id = 3, .status = PlantStatus::dead},
        {.id = 4, .status = PlantStatus::idea, .isPlanted = true},
        {.id = 5, .status = PlantStatus::planted, .isPlanted = false},
    });
    const QList<MapPolygon> filled = GardenMapLayers::buildGardenPlantCircles(list);
    const QList<MapPolygon> outlines = GardenMapLayers::buildGardenPlantCirclesOutline(list);
    // Four crowns for the four points of plant 1, none for the transplanted plant, and one each
    // for the dead plant, the idea and the unplanted one: 4 + 0 + 1 + 1 + 1 = 7. Index 4 is
    // therefore the dead plant.
    ASSERT_EQ(filled.size(), 7);
    ASSERT_EQ(outlines.size(), 7);
    EXPECT_EQ(filled[0].borderColor, QColor::fromRgba(0xFF3DE400));
    EXPECT_EQ(filled[4].borderColor, QColor(Qt::black));
    EXPECT_EQ(filled[4].fillColor, QColor::fromRgba(0x20000000));
    // The dashes follow isPlanted and not the status: plant 4 is an idea but marked as planted, so
    // its line is solid; plant 5 has the status planted but is marked as not planted, so it is
    // dashed.
    EXPECT_TRUE(filled[5].dashPattern.isEmpty());
    EXPECT_EQ(filled[6].dashPattern, (QList<double>{20, 20}));
    EXPECT_EQ(outlines[6].dashPattern, (QList<double>{20, 20}));
    EXPECT_EQ(filled[0].borderWidth, 3.0);
    EXPECT_EQ(outlines[0].borderWidth, 2.0);
    // An outline keeps the border but has a fully transparent fill.
    EXPECT_EQ(outlines[0].fillColor.alpha(), 0);
}

TEST(GardenMapLayersTest, ACrownOfSixMetresHasItsVerticesThreeMetresOut)
{
    const QList<LatLng> ring = GardenMapLayers::crownRing({50.0, 10.0}, 6.0);
    ASSERT_EQ(ring.size(), 36);
    for (const LatLng &p : ring) {
        // The argument 6.0 is a diameter, so the radius is 3 m. The distance is measured on the
        // ellipsoid to a hundredth of a millimetre, a tolerance that offsets computed on a plain
        // sphere would miss by far.
        EXPECT_NEAR(hortana::domain::GeometryUtils::vincentyDistance({50.0, 10.0}, {p.latitude, p.longitude}), 3.0,
                    1e-5);
    }
    // The first vertex lies due north: further up in latitude, on the same longitude.
    EXPECT_GT(ring[0].latitude, 50.0);
    EXPECT_NEAR(ring[0].longitude, 10.0, 1e-12);
}

TEST(GardenMapLayersTest, HedgesGiveOneLineAndCrownsPerVertex)
{
    QList<GardenPlant> list = plants({
        {.id = 1, .points = {{50, 10}, {50.0001, 10}, {50.0002, 10}, {50.0003, 10}, {50.0004, 10}}, .hedge = true},
        {.id = 2, .points = {{50, 10.001}}, .hedge = true},
        {.id = 3, .points = {{50, 10.002}, {50.0001, 10.002}}, .status = PlantStatus::transplanted, .hedge = true},
    });
    const QList<MapPolyline> lines = GardenMapLayers::buildGardenPlantPolylines(list);
    // Three hedges give two lines. The count alone does not tell which hedge has none; the five
    // points below tie lines[0] to hedge 1.
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].points.size(), 5);
    EXPECT_EQ(lines[0].width, 4.0);
    EXPECT_EQ(lines[0].color.alpha(), 178);
    // Crowns are counted per vertex: 5 for hedge 1 and 1 for hedge 2. The transplanted hedge adds
    // none for its two.
    EXPECT_EQ(GardenMapLayers::buildGardenPlantCircles(list).size(), 6);
}

TEST(GardenMapLayersTest, DrawingOrderFollowsTheLayersWithHBeforeGAndNoLayerLast)
{
    QList<GardenPlant> list = plants({{.id = 1, .layer = std::nullopt},
                                      {.id = 2, .layer = PlantLayer::G},
                                      {.id = 3, .layer = PlantLayer::H},
                                      {.id = 4, .layer = PlantLayer::A}});
    // Sorts in place. The ids are given so that the right order is the exact reverse of the input;
    // a plain alphabetical sort would put G before H and give 4, 2, 3, 1.
    GardenMapLayers::sortByLayerRank(list);
    QList<qint64> ids;
    for (const GardenPlant &p : list)
        ids.append(*p.id());
    EXPECT_EQ(ids, (QList<qint64>{4, 3, 2, 1}));
}

// --- marker sets ---------------------------------------------------------------------

TEST(GardenPlantMarkersTest, CopiesAreNumberedInTextModes)
{
    auto sets = build(plants({{.id = 1, .catalogue = plant(1, u"Apfel"_qs), .points = {{50, 10}, {50.0001, 10}, {50.0002, 10}}},
                              {.id = 2, .catalogue = plant(2, u"Birne"_qs), .points = {{50, 10.001}}}}));
    // The number is the point's place among the points of its own plant, so it starts again for
    // each plant. A plant with a single point carries no number.
    EXPECT_EQ(labelTexts(sets), (QStringList{u"Apfel 1/3"_qs, u"Apfel 2/3"_qs, u"Apfel 3/3"_qs, u"Birne"_qs}));
    EXPECT_EQ(sets.shadows.size(), 4);
    EXPECT_EQ(sets.icons.size(), 4);
    EXPECT_EQ(sets.taps.size(), 4);
}

TEST(GardenPlantMarkersTest, VariantModeWithoutVariantLabelsOnlyCopies)
{
    auto single = build(plants({{.id = 1}}), MarkerLabelMode::variant);
    // With neither a variant nor copies there is no text left, and the marker is left out of the
    // labels instead of being added empty.
    EXPECT_TRUE(single.labels.isEmpty());
    auto copies = build(plants({{.id = 1, .points = {{50, 10}, {50.0001, 10}}}}), MarkerLabelMode::variant);
    EXPECT_EQ(labelTexts(copies), (QStringList{u"1/2"_qs, u"2/2"_qs}));
    auto named = build(plants({{.id = 1, .variant = u"Boskoop"_qs}}), MarkerLabelMode::variant);
    EXPECT_EQ(labelTexts(named), QStringList{u"Boskoop"_qs});
}

TEST(GardenPlantMarkersTest, DeadAndTransplantedPlantsGetNoMarkers)
{
    auto sets = build(plants({{.id = 1, .status = PlantStatus::dead},
                              {.id = 2, .status = PlantStatus::transplanted},
                              {.id = 3, .status = PlantStatus::idea},
                              {.id = 4, .status = PlantStatus::inpot},
                              {.id = 5, .status = PlantStatus::idea_of_removal}}));
    // Just the dead and the transplanted plant are dropped; ideas, potted plants and plants meant
    // for removal keep their icon, label and shadow.
    EXPECT_EQ(sets.icons.size(), 3);
    EXPECT_EQ(sets.labels.size(), 3);
    EXPECT_EQ(sets.shadows.size(), 3);
}

TEST(GardenPlantMarkersTest, TapTargetsFollowTheCrownWithinBounds)
{
    struct Case
    {
        double crownPixels;
        double tapSide;
    };
    // A crown of 100 px gets a 90 px target. The other two cases hit the bounds: 10 px is raised
    // to 24 so that it can still be tapped, and 300 px is held at 200.
    for (const Case c : {Case{10, 24}, Case{100, 90}, Case{300, 200}}) {
        // The diameter passed to zoomFor must equal the plant's, or the crown will not have the
        // wanted width on screen. Label mode none still yields icons, shadows and taps.
        auto sets = build(plants({{.id = 1, .diameter = 4.0}}), MarkerLabelMode::none, zoomFor(4.0, c.crownPixels));
        ASSERT_EQ(sets.taps.size(), 1);
        // The zoom comes from the spherical scale, the crown from the ellipsoid: within 1 %.
        EXPECT_NEAR(sets.icons[0].size.width(), c.crownPixels, c.crownPixels * 0.01);
        EXPECT_NEAR(sets.taps[0].size.width(), c.tapSide, c.tapSide * 0.01) << c.crownPixels;
        EXPECT_DOUBLE_EQ(sets.shadows[0].size.width(), 2 * sets.icons[0].size.width());
    }
}

TEST(GardenPlantMarkersTest, LongLabelsWrapInEightyPixelsOnTwoLines)
{
    const QString longName = u"Sehr lange Apfelsorte aus dem alten Streuobstgarten am Hang neben dem Bach"_qs;
    // Text width depends on the font of the machine. Two lines of 80 px hold at most 160, so a
    // name wider than 200 is sure to be cut, which the ellipsis check needs.
    ASSERT_GT(QFontMetricsF(GardenPlantMarkers::labelFont()).horizontalAdvance(longName), 200);
    auto sets = build(plants({{.id = 1, .catalogue = plant(1, longName)}}));
    ASSERT_EQ(sets.labels.size(), 1);
    EXPECT_EQ(sets.labels[0].lines.size(), 2);
    EXPECT_TRUE(sets.labels[0].lines[1].endsWith(u"…"));
    // The 80 px of wrapping width plus 4 px. Short labels are instead sized to their text, but no
    // narrower than 24 px, as checked below.
    EXPECT_EQ(sets.labels[0].size.width(), 84);
    EXPECT_EQ(sets.labels[0].anchor, QPointF(0.5, 1.0));
    auto shortName = build(plants({{.id = 1, .catalogue = plant(1, u"Ei"_qs)}}));
    EXPECT_EQ(shortName.labels[0].lines.size(), 1);
    EXPECT_GE(shortName.labels[0].size.width(), 24);
}

TEST(GardenPlantMarkersTest, HedgeSegmentsGetTapTargetsByScreenLength)
{
    // Two vertices 36 px apart at zoom 20: targets at both ends and the middle.
    const double zoom = 20.0;
    // Web Mercator is linear in longitude, so pixels turn into degrees as a share of the world's
    // width times 360. Both vertices share one latitude, so the segment's screen length is just
    // this difference.
    const double degrees = 36.0 / hortana::domain::WebMercator::worldSize(zoom) * 360.0;
    auto sets = build(plants({{.id = 1, .points = {{50, 10}, {50, 10 + degrees}}, .hedge = true}}),
                      MarkerLabelMode::none, zoom);
    // One target for each of the two vertices plus three along the segment between them.
    EXPECT_EQ(sets.taps.size(), 2 + 3);
    // Half a pixel apart, the vertices leave no segment worth a target, so just their own two
    // remain.
    const double tiny = 0.5 / hortana::domain::WebMercator::worldSize(zoom) * 360.0;
    auto none = build(plants({{.id = 1, .points = {{50, 10}, {50, 10 + tiny}}, .hedge = true}}),
                      MarkerLabelMode::none, zoom);
    EXPECT_EQ(none.taps.size(), 2);
}

TEST(GardenPlantMarkersTest, WithoutACameraNoSetsAreBuilt)
{
    FixedCamera camera;
    // The pointer passed below stays valid; it is the camera's value that is empty. The result
    // must then be absent, which callers can tell from sets that are merely empty.
    camera.value.reset();
    QList<GardenPlant> list = plants({{.id = 1}});
    EXPECT_FALSE(GardenPlantMarkers::buildSets(list, MarkerLabelMode::common, &camera, {}, MapSeason::none, 20, 2026));
}

TEST(GardenPlantMarkersTest, IconsShowTheGrowTypesPlanningPicture)
{
    struct Case
    {
        const char *growtype;
        const char *picture;
    };
    // The code X stands for no known grow type here and gets the same picture as PB, so a plant
    // with an unexpected code still has an icon. The small s is accepted as written.
    for (const Case c : {Case{"B", "assets/planning/treeevergreen.png"}, Case{"s", "assets/planning/shrubevergreen.png"},
                         Case{"K", "assets/planning/climberevergreen.png"},
                         Case{"PB", "assets/planning/perennialevergreen.png"},
                         Case{"X", "assets/planning/perennialevergreen.png"}}) {
        const GardenPlant p = gardenPlant({.catalogue = plant(1, u"P"_qs, {}, c.growtype)});
        EXPECT_EQ(GardenPlantMarkers::growTypePicture(p), QLatin1String(c.picture)) << c.growtype;
    }
}

// --- boundary ----------------------------------------------------------------------

TEST(GardenBorderTest, RingsOfThreeOrMorePointsBecomeClosedOutlines)
{
    using hortana::domain::Json;
    const auto triangle = ring({{50, 10}, {50.001, 10}, {50.001, 10.001}});
    // Two points enclose no area, so such a ring is dropped while reading.
    EXPECT_TRUE(GardenMapLayers::readBorderRings(Json{{"paths", Json::array({ring({{50, 10}, {50.001, 10}})})}}).isEmpty());
    const auto rings = GardenMapLayers::readBorderRings(Json{{"paths", Json::array({triangle})}});
    ASSERT_EQ(rings.size(), 1);
    const QList<MapPolygon> outline = GardenMapLayers::buildBorderPolygonsFromRings(rings);
    ASSERT_EQ(outline.size(), 1);
    // Three points become four because the first is repeated at the end to close the line.
    EXPECT_EQ(outline[0].points.size(), 4);
    EXPECT_EQ(outline[0].points.first(), outline[0].points.last());
    EXPECT_EQ(outline[0].borderColor, QColor(0x00, 0xC8, 0x53));
    EXPECT_EQ(outline[0].fillColor.alpha(), 0);
    const auto points = GardenMapLayers::readBorderRings(
        Json{{"points", ring({{50, 10}, {50.001, 10}, {50.001, 10.001}, {50, 10.001}})}});
    ASSERT_EQ(points.size(), 1);
    // The key points holds one ring directly, where paths holds a list of rings. Reading leaves
    // the ring open with its 4 points; closing it is left to buildBorderPolygonsFromRings.
    EXPECT_EQ(points[0].size(), 4);
    EXPECT_TRUE(GardenMapLayers::readBorderRings(Json::object()).isEmpty());
    QString error;
    // The second ring holds bare numbers where points belong. It is skipped and reported through
    // error, while the valid triangle before it is still returned.
    const auto broken = GardenMapLayers::readBorderRings(Json{{"paths", Json::array({triangle, Json::array({1, 2})})}}, &error);
    EXPECT_EQ(broken.size(), 1);
    EXPECT_FALSE(error.isEmpty());
}

// --- saved view and visibility ----------------------------------------------------

TEST(GardenMapStateStorageTest, RoundTripsUnderTheGardensKey)
{
    QTemporaryDir dir;
    // Declared after the directory, so the store is destroyed first and the directory with its
    // file is removed last.
    hortana::infrastructure::KeyValueStore store(dir.filePath(u"prefs.json"_qs));
    const GardenMapState state{{50.123, 10.456}, 18.25, 33.5, u"latin"_qs, u"standard"_qs};
    GardenMapStateStorage::save(&store, 7, state);
    EXPECT_TRUE(store.getString(u"garden_map_state_7"_qs).has_value());
    EXPECT_EQ(GardenMapStateStorage::load(&store, 7), state);
    // Comparing the whole text pins the key names, their order and the number format. A change to
    // any of them changes what is kept under the garden's key.
    EXPECT_EQ(*store.getString(u"garden_map_state_7"_qs),
              uR"({"lat":50.123,"lng":10.456,"zoom":18.25,"rotation":33.5,"labelMode":"latin","mapStyle":"standard"})"_qs);
}

TEST(GardenMapStateStorageTest, ReadsIntegersAndRejectsWhatIsNoView)
{
    // Numbers without a decimal point must be read as well as fractions. Rotation and label mode
    // may be missing: they become 0 and no value.
    const auto integers = GardenMapStateStorage::decode(uR"({"lat":50,"lng":10,"zoom":18})"_qs);
    ASSERT_TRUE(integers);
    EXPECT_EQ(integers->center, (LatLng{50, 10}));
    EXPECT_EQ(integers->zoom, 18);
    EXPECT_EQ(integers->rotation, 0);
    EXPECT_FALSE(integers->labelMode);
    // In turn: no JSON, no object, a missing zoom, a latitude given as text, and a label mode
    // given as a number. The last shows that an optional field of the wrong type rejects the whole
    // view.
    for (const char *bad : {"not json", "[1,2]", R"({"lat":50,"lng":10})", R"({"lat":"50","lng":10,"zoom":3})",
                            R"({"lat":50,"lng":10,"zoom":3,"labelMode":4})"})
        EXPECT_FALSE(GardenMapStateStorage::decode(QString::fromUtf8(bad))) << bad;
}

TEST(LayerVisibilityStorageTest, ReadsIntegerKeysAndOnlyTrueAsShown)
{
    const LayerVisibilityMap map = LayerVisibilityStorage::decode(uR"({"-1003":true,"17":false,"abc":true,"5":"yes"})"_qs);
    // The key abc is no integer and is dropped. The key 5 is kept, but its value "yes" is not the
    // boolean true and so counts as hidden.
    EXPECT_EQ(map, (LayerVisibilityMap{{-1003, true}, {5, false}, {17, false}}));
    EXPECT_TRUE(LayerVisibilityStorage::decode(u"[true]"_qs).isEmpty());
    // Created only now, so it counts nothing from the calls above. The text below is broken JSON
    // and must give an empty map and exactly one message.
    LogRecorder log;
    EXPECT_TRUE(LayerVisibilityStorage::decode(u"{nope"_qs).isEmpty());
    EXPECT_EQ(log.count(u"Failed to load layer visibility state"_qs), 1);
    EXPECT_EQ(LayerVisibilityStorage::decode(LayerVisibilityStorage::encode(map)), map);
}

TEST(LayerVisibilityStorageTest, MissingKeysAreShownExceptOuterOutlines)
{
    LayerVisibilityMap map;
    EXPECT_TRUE(LayerVisibilityKeys::notHidden(map, LayerVisibilityKeys::plantMarkers));
    EXPECT_FALSE(LayerVisibilityKeys::notHidden(map, LayerVisibilityKeys::plantPolygonsOuter));
    EXPECT_TRUE(LayerVisibilityKeys::notHidden(map, 42));
    LayerVisibilityKeys::setFixedDefaults(map);
    // The fallback passed here is true, so a result of false proves that the key was really stored
    // by setFixedDefaults and not just missing.
    EXPECT_EQ(map.value(LayerVisibilityKeys::plantPolygonsOuter, true), false);
    EXPECT_EQ(map.size(), 5);
}

// --- start centre ----------------------------------------------------------------------

TEST(GardenMapInitializerTest, StartCentreFromBoundaryPlantsOrFallback)
{
    using hortana::domain::Json;
    const auto closed = ring({{0, 0}, {0, 2}, {2, 2}, {2, 0}, {0, 0}});
    const LatLng boundary = GardenMapInitializer::calculateInitialCenter(garden(1, {}, Json{{"paths", Json::array({closed})}}));
    // The centre is the mean of all five vertices, with the closing point counted again: (0 + 0 +
    // 2 + 2 + 0) / 5 = 0.8, where the middle of the square would be 1.
    EXPECT_NEAR(boundary.latitude, 0.8, 1e-12);
    EXPECT_NEAR(boundary.longitude, 0.8, 1e-12);
    const LatLng fromPlants = GardenMapInitializer::calculateInitialCenter(
        garden(1, plants({{.id = 1, .points = {{50, 10}}}, {.id = 2, .points = {{52, 12}}}})));
    EXPECT_NEAR(fromPlants.latitude, 51.0, 0.01);
    // The expected value fits a mean of directions on the sphere, where the northern point weighs
    // less: 10 + 2 · cos 52° / (cos 50° + cos 52°) ≈ 10.98. The check below rules out the plain
    // average of 11.
    EXPECT_NEAR(fromPlants.longitude, 10.98, 0.01);
    EXPECT_GT(std::abs(fromPlants.longitude - 11.0), 0.005);
    EXPECT_EQ(GardenMapInitializer::calculateInitialCenter(garden(1, {})), (LatLng{50, 10}));
}

// --- filters ------------------------------------------------------------------------

TEST(GardenMapFiltersTest, MonthNumbersAndFilterKeys)
{
    using hortana::services::GardenPlantFilter;
    using hortana::services::SeasonSlots;
    // Entries that are no number are skipped without spoiling the rest, and spaces after the comma
    // do no harm.
    EXPECT_EQ(SeasonSlots::parseSlotList(u"x, 8"_qs), QList<int>{8});
    EXPECT_EQ(SeasonSlots::parseSlotList(u"3, 4"_qs), (QList<int>{3, 4}));
    EXPECT_TRUE(SeasonSlots::parseSlotList(std::nullopt).isEmpty());

    // A null argument leaves the blossom months unset, which differs from an empty text.
    const auto withBlossom = [](const char *months) {
        hortana::domain::PlantArgs args;
        if (months)
            args.blossom_months.emplace(QString::fromLatin1(months));
        return gardenPlant({.catalogue = hortana::domain::Plant(1, u"A"_qs, u"A a"_qs, args)});
    };
    const QVariantMap spring{{u"blossom_months"_qs, QVariantList{4, 5}}};
    // One shared month is enough: 3 and 4 against 4 and 5 meet in 4.
    EXPECT_TRUE(GardenPlantFilter::passes(withBlossom("3, 4"), spring));
    EXPECT_FALSE(GardenPlantFilter::passes(withBlossom("6,7"), spring));
    EXPECT_FALSE(GardenPlantFilter::passes(withBlossom(nullptr), spring));
    // An empty selection means no filter, so even a plant without blossom months passes, though it
    // fails as soon as a month is chosen.
    EXPECT_TRUE(GardenPlantFilter::passes(withBlossom(nullptr), {{u"blossom_months"_qs, QVariantList{}}}));

    const GardenPlant placed = gardenPlant({});
    // The empty list overrides the point a spec has by default, which makes this a plant without a
    // place on the map.
    const GardenPlant unplaced = gardenPlant({.points = {}});
    const QVariantMap geo{{u"onlyWithGeoData"_qs, true}};
    EXPECT_TRUE(GardenPlantFilter::passes(placed, geo));
    EXPECT_FALSE(GardenPlantFilter::passes(unplaced, geo));
    EXPECT_TRUE(GardenPlantFilter::passes(unplaced, {{u"onlyWithGeoData"_qs, false}}));
    EXPECT_TRUE(GardenPlantFilter::passes(placed, {{u"layer"_qs, QStringList{u"B"_qs}}}));
    EXPECT_FALSE(GardenPlantFilter::passes(placed, {{u"status"_qs, QStringList{u"idea"_qs}}}));
    // A key the filter does not know is ignored and does not exclude the plant.
    EXPECT_TRUE(GardenPlantFilter::passes(placed, {{u"anything"_qs, 3}}));
}
