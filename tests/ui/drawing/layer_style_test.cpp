// The drawn layers' colours, subtitles, starting settings, measurements and the points the
// live layer shows, as tables of cases.
#include "application/layer/draw_controller.h"
#include "domain/geometry/geometry_utils.h"
#include "presentation/drawing/layer_measurements.h"
#include "presentation/drawing/layer_style.h"
#include "presentation/drawing/map_draw_layer_state.h"
#include "presentation/drawing/saved_draw_layers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using hortana::domain::DrawModeType;
using hortana::domain::GardenLayer;
using hortana::domain::GeoPoint;
using hortana::domain::GeometryUtils;
using hortana::domain::LayerCoupling;
using hortana::domain::LayerSettings;
using hortana::domain::LayerSettingsDefaults;
using hortana::presentation::LayerMeasurements;
using hortana::presentation::LayerStyle;
using hortana::presentation::MapDrawLayerState;

namespace {

// Takes the place of the translator and puts the key in angle brackets, so tLENGTH becomes
// <tLENGTH>. An expected text thus shows which key was looked up, whatever the language.
QString keyOnly(const QString &key)
{
    return u"<"_qs + key + u">"_qs;
}

// Fills only the ids, type, geometry and colour. Title, opacity and width stay unset, which the
// edited-layer case below relies on to reach the type's defaults.
GardenLayer layerOf(const char *type, std::optional<QString> geodata, std::optional<QString> color = u"#2E7D32"_qs)
{
    GardenLayer::Fields f;
    f.id = 1;
    f.gardenId = 7;
    f.type = QString::fromLatin1(type);
    f.geodata = std::move(geodata);
    f.color = std::move(color);
    return GardenLayer(f);
}

} // namespace

TEST(LayerStyleTest, AStoredColourIsReadAsOpaqueAndAnUnreadableOneGivesTheTypesColour)
{
    // Taken from the defaults table instead of written out, so the fallback cases still hold when
    // the type's colour changes.
    const std::uint32_t zones = LayerSettingsDefaults::color(DrawModeType::zones);
    struct Case
    {
        const char *name;
        std::optional<QString> text;
        // The layout is alpha, red, green, blue: "#2E7D32" gains the alpha byte FF and becomes
        // 0xFF2E7D32.
        std::uint32_t expected;
    };
    // Only a hash followed by exactly six hexadecimal digits counts. "#+12345" and "# 12345" have
    // the right length, and Qt's number parsing accepts a leading sign or space, so each character
    // matters. Black guards against taking the colour value zero for "no colour".
    const Case cases[] = {
        {"the stored form", u"#2E7D32"_qs, 0xFF2E7D32},
        {"lower-case digits", u"#ff5252"_qs, 0xFFFF5252},
        {"black stays black", u"#000000"_qs, 0xFF000000},
        {"no text", std::nullopt, zones},
        {"empty", QString(), zones},
        {"a colour name", u"red"_qs, zones},
        {"too short", u"#12"_qs, zones},
        {"with alpha digits", u"#802E7D32"_qs, zones},
        {"no hash", u"2E7D32"_qs, zones},
        {"not hexadecimal", u"#GGGGGG"_qs, zones},
        {"a sign or a space among the digits", u"#+12345"_qs, zones},
        {"a space", u"# 12345"_qs, zones},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LayerStyle::colorFromText(c.text, DrawModeType::zones), c.expected);
    }
}

TEST(LayerStyleTest, SettingsComeFromTheTypeTheCouplingOrTheEditedLayer)
{
    struct Case
    {
        const char *name;
        std::optional<QString> status;
        QString subtitle;
    };
    // Only the three known statuses have a wording; an unknown or absent one gives an empty
    // subtitle, not the raw text.
    const Case statuses[] = {{"existing", u"existing"_qs, u"<tEXISTING_ELEMENT>"_qs},
                             {"desired", u"desired"_qs, u"<tDESIRED_ELEMENT>"_qs},
                             {"remove", u"remove"_qs, u"<tREMOVE_ELEMENT>"_qs},
                             {"another text", u"later"_qs, QString()},
                             {"none", std::nullopt, QString()}};
    for (const Case &c : statuses) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LayerStyle::subtitleForStatus(c.status, keyOnly), c.subtitle);
    }

    // Without a coupling, everything comes from the type, apart from the opacity of 0.8.
    const LayerSettings plain = LayerStyle::createDefaultSettings(DrawModeType::swales, std::nullopt, keyOnly);
    EXPECT_EQ(plain.title, keyOnly(LayerSettingsDefaults::titleKey(DrawModeType::swales)));
    EXPECT_TRUE(plain.subtitle.isEmpty());
    EXPECT_EQ(plain.color, LayerSettingsDefaults::color(DrawModeType::swales));
    EXPECT_EQ(plain.width, LayerSettingsDefaults::width(DrawModeType::swales));
    EXPECT_EQ(plain.opacity, 0.8);

    // The coupling has every link set at once but an empty label, to show which of them reach the
    // settings and which leave the title alone.
    hortana::domain::Plant mint(3, u"Minze"_qs, u"Mentha"_qs, {});
    const LayerCoupling coupling(LayerCoupling::Fields{.layerStatus = u"desired"_qs, .visionElement = u"Teich"_qs,
                                                       .label = QString(), .linkedGardenplantId = 5,
                                                       .linkedGroupId = 6, .newPlant = mint});
    const LayerSettings linked = LayerStyle::createDefaultSettings(DrawModeType::waterareas, coupling, keyOnly);
    // An empty label counts as no label: the title stays that of the type, even though a vision
    // element and a new plant are linked.
    EXPECT_EQ(linked.title, keyOnly(LayerSettingsDefaults::titleKey(DrawModeType::waterareas)));
    EXPECT_EQ(linked.subtitle, u"<tDESIRED_ELEMENT>");
    EXPECT_EQ(linked.visionElement, u"Teich"_qs);
    EXPECT_EQ(linked.linkedGardenplantId, 5);
    EXPECT_EQ(linked.linkedGroupId, 6);

    // An edited layer without title, opacity or width takes the type's; a bad colour the type's too.
    const LayerSettings edited = LayerStyle::fromLayer(layerOf("walls", std::nullopt, u"#XYZ"_qs), DrawModeType::walls, keyOnly);
    EXPECT_EQ(edited.title, keyOnly(LayerSettingsDefaults::titleKey(DrawModeType::walls)));
    EXPECT_EQ(edited.opacity, 0.8);
    EXPECT_EQ(edited.width, LayerSettingsDefaults::width(DrawModeType::walls));
    EXPECT_EQ(edited.color, LayerSettingsDefaults::color(DrawModeType::walls));

    // The dialog's result keeps the links of the settings it started from.
    LayerSettings base = linked;
    // Title, opacity and width are taken from the map. The linkedGroupId of 99 is ignored and the
    // base's 6 stays, so the dialog cannot change a link.
    const LayerSettings applied = LayerStyle::fromVariant(
        {{u"title"_qs, u"Teich Ost"_qs}, {u"opacity"_qs, 0.3}, {u"width"_qs, 7}, {u"linkedGroupId"_qs, 99}}, base);
    EXPECT_EQ(applied.title, u"Teich Ost");
    EXPECT_EQ(applied.opacity, 0.3);
    EXPECT_EQ(applied.width, 7.0);
    EXPECT_EQ(applied.linkedGroupId, 6);
    EXPECT_EQ(applied.layerStatus, u"desired"_qs);
}

TEST(LayerStyleTest, MeasurementsNameLengthsOrPerimeterAndArea)
{
    const GeoPoint a{50.0, 10.0};
    // Going 3 m at 90 degrees and then 4 m at 0 degrees makes a right angle, so the closing side
    // is 5 m. The open path measures 3 + 4 = 7 m, the closed triangle 3 + 4 + 5 = 12 m.
    const GeoPoint b = GeometryUtils::offset(a, 3.0, 90.0);
    const GeoPoint c = GeometryUtils::offset(b, 4.0, 0.0);
    const GeoPoint far = GeometryUtils::offset(a, 1234.0, 90.0);
    struct Case
    {
        const char *name;
        std::optional<DrawModeType> type;
        QList<GeoPoint> points;
        QString expected;
    };
    // Too few points end differently by type. A path with one point has no text, while an area
    // with two points shows zeros, although its points lie 3 m apart. The triangle's area is
    // computed with the geometry helper, as it need not be exactly 6 m² on the globe.
    const Case cases[] = {
        {"one point", DrawModeType::pathes, {a}, QString()},
        {"a point type", DrawModeType::pointOfInterest, {a, b}, QString()},
        {"no type", std::nullopt, {a, b}, QString()},
        {"3 m and 4 m", DrawModeType::pathes, {a, b, c}, u"<tLENGTH>: 7.00 m"_qs},
        {"no grouping of thousands", DrawModeType::swales, {a, far}, u"<tLENGTH>: 1234.00 m"_qs},
        {"two area points", DrawModeType::zones, {a, b}, u"<tPERIMETER>: 0.00 m  •  <tAREA>: 0.00 m²"_qs},
        {"a triangle", DrawModeType::zones, {a, b, c},
         u"<tPERIMETER>: 12.00 m  •  <tAREA>: %1 m²"_qs.arg(GeometryUtils::calculatePolygonArea({a, b, c}), 0, 'f', 2)},
    };
    for (const Case &cs : cases) {
        SCOPED_TRACE(cs.name);
        EXPECT_EQ(LayerMeasurements::text(cs.type, cs.points, keyOnly), cs.expected);
    }
}

TEST(LayerStyleTest, OnlyPointsWithinTheWorldAreShown)
{
    // Every comparison with NaN is false, so a test such as "latitude > 90" would let it through;
    // it needs its own cases for latitude and longitude.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const QList<GeoPoint> points{{90.0, 180.0},   {-90.0, -180.0}, {90.0001, 0.0}, {0.0, 180.0001},
                                 {nan, 0.0},      {0.0, nan},      {-90.5, 3.0},  {47.5, 9.25}};
    // The limits themselves belong to the world. A point beyond them is dropped, not moved to the
    // edge: 90.0001 does not come back as 90. The remaining points keep their order.
    EXPECT_EQ(MapDrawLayerState::sanitizePoints(points),
              (QList<GeoPoint>{{90.0, 180.0}, {-90.0, -180.0}, {47.5, 9.25}}));
}

TEST(LayerStyleTest, SavedLayersKeepOrderAndLeaveEmptyPlaces)
{
    // Six layers give four entries: inputs 0, 2, 3 and 5 become built 0, 1, 2 and 3. An index into
    // the result is therefore not an index into the input.
    const QList<GardenLayer> layers{
        layerOf("zones", u"{\"type\":\"Polygon\",\"coordinates\":[[[10,50],[10.1,50],[10.1,50.1]]]}"_qs),
        layerOf("drone_image", u"{\"type\":\"Point\",\"coordinates\":[10,50]}"_qs),
        layerOf("zones", u"{\"type\":\"Polygon\",\"coordinates\":[[[10,50],[10.1,50]]]}"_qs),
        layerOf("swales", u"{\"type\":\"LineString\",\"coordinates\":[[10,50]]}"_qs),
        layerOf("swales", u"not json"_qs),
        layerOf("unknown", u"{\"type\":\"LineString\",\"coordinates\":[[10,50],[10.1,50]]}"_qs),
    };
    const auto built = hortana::presentation::buildSavedDrawLayers(layers, nullptr);
    // The drone photo and the unreadable geometry are left out; the two-point area and
    // the unknown type keep an empty place.
    ASSERT_EQ(built.size(), 4);
    EXPECT_TRUE(std::holds_alternative<hortana::presentation::MapPolygon>(built[0].shape));
    EXPECT_TRUE(std::holds_alternative<hortana::presentation::SavedDrawLayer::Empty>(built[1].shape));
    // std::get throws when the variant holds another type, so this check must end the test first.
    // A line with a single point remains a polyline, unlike the area with too few points.
    ASSERT_TRUE(std::holds_alternative<hortana::presentation::MapPolyline>(built[2].shape));
    EXPECT_EQ(std::get<hortana::presentation::MapPolyline>(built[2].shape).points.size(), 1);
    // The geometry of this layer is a valid line, so it is the unknown type alone that leaves the
    // place empty.
    EXPECT_TRUE(std::holds_alternative<hortana::presentation::SavedDrawLayer::Empty>(built[3].shape));
}
