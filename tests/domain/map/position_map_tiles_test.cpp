// The position maps' tiles: street map or Esri imagery (row before column), and the
// contour tiles over either, keyed and drawn up to zoom 22.
#include "domain/map/position_map_tiles.h"

#include <gtest/gtest.h>

using namespace hortana::domain;

TEST(PositionMapTilesTest, EachChoiceGivesItsLayersBottomFirst)
{
    struct Case
    {
        MapStyle style;
        bool contours;
        QStringList templates;
        QStringList attributions;
    };
    const QString osm = u"https://tile.openstreetmap.org/{z}/{x}/{y}.png"_qs;
    const QString esri = u"https://server.arcgisonline.com/ArcGIS/rest/services/World_Imagery/MapServer/tile/{z}/{y}/{x}"_qs;
    const QString outdoor = u"https://tile.thunderforest.com/outdoors/{z}/{x}/{y}.png?apikey=k%26y%3D1"_qs;
    const Case cases[] = {
        {MapStyle::standard, false, {osm}, {u"© OpenStreetMap contributors"_qs}},
        {MapStyle::satellite, false, {esri}, {u"© Esri, DigitalGlobe, Earthstar Geographics"_qs}},
        {MapStyle::standard, true, {osm, outdoor},
         {u"© OpenStreetMap contributors"_qs, u"© Thunderforest, © OpenStreetMap contributors"_qs}},
        {MapStyle::satellite, true, {esri, outdoor},
         {u"© Esri, DigitalGlobe, Earthstar Geographics"_qs, u"© Thunderforest, © OpenStreetMap contributors"_qs}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(mapStyleName(c.style).toStdString() + (c.contours ? " with contours" : ""));
        // A key holding "&" and "=" stays one query value.
        const QList<TileLayerConfig> layers = PositionMapTiles::layers(c.style, c.contours, u"k&y=1"_qs, {});
        ASSERT_EQ(layers.size(), c.templates.size());
        for (qsizetype i = 0; i < layers.size(); ++i) {
            EXPECT_EQ(layers[i].urlTemplate, c.templates[i]);
            EXPECT_EQ(layers[i].attribution, c.attributions[i]);
        }
        if (c.contours) {
            EXPECT_EQ(layers.last().maxZoom, 22);
        }
    }
}

TEST(PositionMapTilesTest, TheHostsAreTheInstallationsWithoutADoubleSlash)
{
    MapServiceHosts hosts;
    hosts.esriImagery = u"http://127.0.0.1:9/esri/"_qs;
    hosts.openStreetMapTiles = u"http://127.0.0.1:9/osm"_qs;
    EXPECT_EQ(PositionMapTiles::layers(MapStyle::satellite, false, {}, hosts).first().urlTemplate,
              u"http://127.0.0.1:9/esri/ArcGIS/rest/services/World_Imagery/MapServer/tile/{z}/{y}/{x}"_qs);
    EXPECT_EQ(PositionMapTiles::layers(MapStyle::contour, false, {}, hosts).first().urlTemplate,
              u"http://127.0.0.1:9/osm/{z}/{x}/{y}.png"_qs);
}

TEST(PositionMapTilesTest, TheTopographicMapLiesOnTheInstallationsHostAndDrawsItsOwnTilesTo17)
{
    MapServiceHosts hosts;
    EXPECT_EQ(PositionMapTiles::topographic(hosts).urlTemplate, u"https://tile.opentopomap.org/{z}/{x}/{y}.png"_qs);
    hosts.openTopoMap = u"http://127.0.0.1:9/opentopomap//"_qs;
    EXPECT_EQ(PositionMapTiles::topographic(hosts).urlTemplate, u"http://127.0.0.1:9/opentopomap/{z}/{x}/{y}.png"_qs);
    EXPECT_EQ(PositionMapTiles::topographicNativeMaxZoom, 17);
}
