// Tile URL templates, keys and attributions of the base map styles.
#include "domain/map/map_layers_helper.h"

#include <gtest/gtest.h>

using namespace hortana::domain;

namespace {

std::optional<MapKeys> keys()
{
    return MapKeys{u"mb-key"_qs, u"tf-key"_qs};
}

struct TemplateCase
{
    MapStyle style;
    const char *urlTemplate;
    const char *attribution;
    bool ownProvider;
};

} // namespace

TEST(MapLayersHelperTest, EachStyleGivesOneLayerWithItsTemplateKeyAndAttribution)
{
    const TemplateCase cases[] = {
        {MapStyle::standard, "https://tile.openstreetmap.org/{z}/{x}/{y}.png", "© OpenStreetMap contributors", false},
        {MapStyle::satellite,
         "https://api.mapbox.com/styles/v1/mapbox/satellite-v9/tiles/256/{z}/{x}/{y}@2x?access_token=mb-key",
         "© Mapbox, DigitalGlobe", false},
        {MapStyle::contour, "https://tile.thunderforest.com/outdoors/{z}/{x}/{y}.png?apikey=tf-key",
         "© Thunderforest, © OpenStreetMap contributors", true},
    };
    const auto env = keys();
    for (const auto &c : cases) {
        SCOPED_TRACE(mapStyleName(c.style).toStdString());
        const auto layers = MapLayersHelper::getTileLayers(c.style, env);
        ASSERT_TRUE(layers.has_value());
        ASSERT_EQ(layers->size(), 1);
        const TileLayerConfig &layer = layers->first();
        EXPECT_EQ(layer.urlTemplate, QString::fromUtf8(c.urlTemplate));
        EXPECT_EQ(layer.attribution, QString::fromUtf8(c.attribution));
        EXPECT_EQ(layer.subdomains, (QStringList{u"a"_qs, u"b"_qs, u"c"_qs}));
        EXPECT_EQ(layer.maxZoom, 25);
        EXPECT_EQ(layer.ownTileProvider, c.ownProvider);
    }
}

TEST(MapLayersHelperTest, TheStandardStyleCarriesNoKey)
{
    const auto layers = MapLayersHelper::getTileLayers(MapStyle::standard, keys());
    ASSERT_TRUE(layers.has_value());
    EXPECT_FALSE(layers->first().urlTemplate.contains(u'?'));
    EXPECT_FALSE(layers->first().urlTemplate.contains(u"key"_qs));
}

TEST(MapLayersHelperTest, AMissingKeyLeavesOnlyThatStyleWithoutAKey)
{
    // The file names the Mapbox key only.
    const auto env = MapKeys::read([](const QString &key) { return key == u"MAPBOX_API_KEY" ? u"mb-key"_qs : QString(); });
    const auto contour = MapLayersHelper::getTileLayers(MapStyle::contour, env);
    const auto satellite = MapLayersHelper::getTileLayers(MapStyle::satellite, env);
    ASSERT_TRUE(contour.has_value());
    ASSERT_TRUE(satellite.has_value());
    EXPECT_TRUE(contour->first().urlTemplate.endsWith(u"/outdoors/{z}/{x}/{y}.png?apikey="_qs));
    EXPECT_TRUE(satellite->first().urlTemplate.endsWith(u"?access_token=mb-key"_qs));
}

TEST(MapLayersHelperTest, WithoutALoadedEnvironmentTheTilesFail)
{
    const auto layers = MapLayersHelper::getTileLayers(MapStyle::standard, std::nullopt);
    ASSERT_FALSE(layers.has_value());
    EXPECT_EQ(layers.error(), MapError::EnvironmentNotInitialised);
}

TEST(MapLayersHelperTest, HostsComeFromTheInstallationAndKeysCannotReshapeTheUrl)
{
    MapServiceHosts hosts;
    hosts.thunderforest = u"http://127.0.0.1:9999/tf/"_qs;
    const auto layers = MapLayersHelper::getTileLayers(MapStyle::contour, MapKeys{{}, u"a&b=c#d"_qs}, hosts);
    ASSERT_TRUE(layers.has_value());
    EXPECT_EQ(layers->first().urlTemplate, u"http://127.0.0.1:9999/tf/outdoors/{z}/{x}/{y}.png?apikey=a%26b%3Dc%23d"_qs);
}

TEST(MapLayersHelperTest, StyleNamesPrintWithTheirTypeName)
{
    EXPECT_EQ(mapStyleName(MapStyle::standard), u"MapStyle.standard");
    EXPECT_EQ(mapStyleName(MapStyle::satellite), u"MapStyle.satellite");
    EXPECT_EQ(mapStyleName(MapStyle::contour), u"MapStyle.contour");
    EXPECT_EQ(mapTypeName(MapType::standard), u"MapType.standard");
    EXPECT_EQ(mapTypeName(MapType::satellite), u"MapType.satellite");
}
