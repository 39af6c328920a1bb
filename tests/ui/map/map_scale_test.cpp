// Thousands of plants: 5,000 crown circles with labelled markers over stand-in
// tiles on a turned map, labels built only around the view, snapshots at twice
// the size.
#include "map_scene_fixture.h"

#include "presentation/map/image_overlay_layer.h"
#include "presentation/map/marker_layer.h"
#include "presentation/map/polygon_layer.h"
#include "presentation/map/polyline_layer.h"
#include "presentation/map/tile_layer.h"
#include "services/map/tile_loader.h"
#include "support/map_services_stand_in.h"

#include <QPainter>
#include <QPainterPath>
#include <QQuickItemGrabResult>
#include <QTemporaryDir>

#include <cmath>
#include <numbers>

using namespace hortana;
using presentation::MapMarker;
using presentation::MapPolygon;

namespace {

constexpr double centreLatitude = 50.0;
constexpr double centreLongitude = 10.0;

// `count` plants on a square grid `spacing` metres apart around the centre.
QList<domain::LatLng> plantGrid(int count, double spacing)
{
    const int side = int(std::ceil(std::sqrt(double(count))));
    const double dLat = spacing / 111320.0;
    const double dLon = spacing / (111320.0 * std::cos(centreLatitude * std::numbers::pi / 180.0));
    QList<domain::LatLng> points;
    for (int i = 0; i < count; ++i) {
        const int row = i / side, col = i % side;
        points.append({centreLatitude + (row - side / 2.0) * dLat, centreLongitude + (col - side / 2.0) * dLon});
    }
    return points;
}

MapPolygon crown(domain::LatLng at, double radiusMeters, const QColor &fill)
{
    MapPolygon polygon;
    const double dLat = radiusMeters / 111320.0;
    const double dLon = dLat / std::cos(at.latitude * std::numbers::pi / 180.0);
    for (int i = 0; i < 32; ++i) {
        const double a = 2.0 * std::numbers::pi * i / 32;
        polygon.points.append({at.latitude + std::sin(a) * dLat, at.longitude + std::cos(a) * dLon});
    }
    polygon.fillColor = fill;
    polygon.borderColor = fill.darker(160);
    polygon.borderWidth = 1.0;
    return polygon;
}

} // namespace

class MapScaleTest : public test::MapSceneFixture
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.start());
        openMap({1280, 800}, centreLatitude, centreLongitude, 19.0);
        loader = std::make_unique<services::TileLoader>(cacheDir.path());
        tiles = new presentation::TileLayer(map);
        tiles->setLoader(loader.get());
        tiles->setUrlTemplate(server.hosts().openStreetMapTiles + u"/{z}/{x}/{y}.png"_qs);
        crowns = new presentation::PolygonLayer(map);
        labels = new presentation::MarkerLayer(map);
        labels->setUpright(true);
        labels->setTappable(true);

        const auto plants = plantGrid(5000, 2.5);
        QList<MapPolygon> circles;
        QList<MapMarker> markers;
        for (qsizetype i = 0; i < plants.size(); ++i) {
            const QColor fill = QColor::fromHsv(int(90 + (i * 7) % 60), 200, 170, 150);
            circles.append(crown(plants[i], 0.6 + (i % 5) * 0.1, fill));
            MapMarker marker;
            marker.position = plants[i];
            marker.size = QSizeF(8, 8);
            marker.fillColor = Qt::white;
            marker.borderColor = QColor(0x1B, 0x5E, 0x20);
            marker.borderWidth = 1.5;
            marker.label = QString::number(i + 1);
            marker.labelPixelSize = 9;
            marker.labelColor = QColor(0x1B, 0x5E, 0x20);
            marker.key = u"plant-%1"_qs.arg(i + 1);
            markers.append(marker);
        }
        crowns->setPolygons(circles);
        labels->setMarkers(markers);
    }

    void TearDown() override { delete tiles; }

    // Waits until every tile of the current view is drawn.
    void waitForTiles()
    {
        frames(1);
        ASSERT_TRUE(QTest::qWaitFor(
            [this] { return loader->pendingCount() == 0 && tiles->loadedTileCount() == tiles->wantedTileCount(); },
            // A limit only a hang reaches: a loaded machine took over 5 s for these tiles.
            30000));
        frames(2);
    }

    test::MapServicesStandIn server;
    QTemporaryDir cacheDir;
    std::unique_ptr<services::TileLoader> loader;
    presentation::TileLayer *tiles = nullptr;
    presentation::PolygonLayer *crowns = nullptr;
    presentation::MarkerLayer *labels = nullptr;
};

TEST_F(MapScaleTest, FiveThousandCrownsWithLabelsOnAMapTurnedBy30Degrees)
{
    // Zoomed so that the labels can be read; the whole grid lies beyond the view.
    ASSERT_TRUE(map->moveTo(centreLatitude, centreLongitude, 20.0));
    ASSERT_TRUE(map->rotateTo(30.0));
    waitForTiles();
    EXPECT_EQ(crowns->count(), 5000);
    EXPECT_EQ(labels->count(), 5000);
    const QString path = ui.screenshot(u"map_5000_plants_turned_30"_qs);
    ASSERT_FALSE(path.isEmpty());
    const QImage shot(path);
    // The middle of the view is covered by the plants, not by bare tiles.
    int green = 0;
    for (int x = 500; x < 780; x += 7) {
        const QColor c = shot.pixelColor(x, 400);
        green += c.green() > c.red() + 20 ? 1 : 0;
    }
    EXPECT_GT(green, 10);

    // A tap on a plant's marker reports that plant.
    const MapMarker &someone = labels->markers().at(2500);
    const QPointF where = map->toScreen(someone.position);
    EXPECT_EQ(map->hitTestAt(where.x(), where.y()).value(u"key"_qs).toString(), someone.key);
}

TEST_F(MapScaleTest, LabelsAreBuiltOnlyAroundTheView)
{
    ASSERT_TRUE(map->moveTo(centreLatitude, centreLongitude, 18.5));
    frames(2);
    EXPECT_EQ(labels->builtLabelCount(), 5000);
    waitForTiles();
    EXPECT_FALSE(ui.screenshot(u"map_5000_plants_overview"_qs).isEmpty());
    // Zoomed in, only the markers near the view get labels.
    ASSERT_TRUE(map->moveTo(centreLatitude, centreLongitude, 22.0));
    frames(2);
    EXPECT_GT(labels->builtLabelCount(), 0);
    EXPECT_LT(labels->builtLabelCount(), 1500);
    // A pan far within the grid brings other labels in.
    const int before = labels->builtLabelCount();
    ASSERT_TRUE(map->moveTo(centreLatitude + 0.0005, centreLongitude + 0.0005, 22.0));
    frames(2);
    EXPECT_NEAR(labels->builtLabelCount(), before, before * 0.5);
    EXPECT_FALSE(ui.screenshot(u"map_5000_plants_zoom22"_qs).isEmpty());
}

TEST_F(MapScaleTest, ASnapshotRendersTheMapAtTwiceItsSize)
{
    ASSERT_TRUE(map->rotateTo(30.0));
    waitForTiles();
    const auto result = map->snapshot();
    ASSERT_FALSE(result.isNull());
    bool ready = false;
    QObject::connect(result.data(), &QQuickItemGrabResult::ready, [&ready] { ready = true; });
    ASSERT_TRUE(QTest::qWaitFor([&ready] { return ready; }, 5000));
    const QImage image = result->image();
    EXPECT_EQ(image.size(), QSize(2560, 1600));
    // Not a blank image: it holds the background tiles and the plants.
    EXPECT_NE(image.pixelColor(1280, 800), image.pixelColor(5, 5));
    EXPECT_TRUE(image.save(qEnvironmentVariable("HORTANA_SCREENSHOT_DIR") + u"/map_snapshot_x2.png"_qs));
}

TEST_F(MapScaleTest, ShapesDrawDashedBordersAndLinesWithPixelWidths)
{
    crowns->setPolygons({});
    labels->setMarkers({});
    MapPolygon boundary;
    boundary.points = {{49.9995, 9.9993}, {50.0005, 9.9993}, {50.0005, 10.0007}, {49.9995, 10.0007}};
    boundary.fillColor = QColor(0x69, 0xF0, 0xAE, 46);
    boundary.borderColor = QColor(0x00, 0xC8, 0x53);
    boundary.borderWidth = 3;
    boundary.dashPattern = {10, 6};
    crowns->setPolygons({boundary});
    auto *lines = new presentation::PolylineLayer(map);
    presentation::MapPolyline hedge;
    hedge.points = {{49.9997, 9.9996}, {50.0003, 10.0004}};
    hedge.color = QColor(0x8B, 0x45, 0x13);
    hedge.width = 12;
    lines->setPolylines({hedge});
    frames(3);
    const QString path = ui.screenshot(u"map_shapes"_qs);
    const QImage shot(path);
    // The hedge line is 12 px wide across its middle.
    const QPointF a = map->toScreen(hedge.points[0]), b = map->toScreen(hedge.points[1]);
    const QPointF mid = (a + b) / 2.0;
    EXPECT_EQ(shot.pixelColor(mid.toPoint()), hedge.color);
    // The dashed border has gaps along its top edge.
    const QPointF nw = map->toScreen(boundary.points[1]), ne = map->toScreen(boundary.points[2]);
    int border = 0, gaps = 0;
    for (int x = int(nw.x()) + 4; x < int(ne.x()) - 4; ++x) {
        const bool on = shot.pixelColor(x, int(std::round(nw.y()))) == boundary.borderColor;
        border += on;
        gaps += !on;
    }
    EXPECT_GT(border, 20);
    EXPECT_GT(gaps, 20);
}

TEST_F(MapScaleTest, AnImageOverlayCoversTheGroundBetweenItsCorners)
{
    crowns->setPolygons({});
    labels->setMarkers({});
    delete tiles;
    tiles = nullptr;
    auto *overlay = new presentation::ImageOverlayLayer(map);
    QImage image(64, 64, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(200, 30, 30));
    overlay->setImage(image);
    const domain::LatLng nw{50.0003, 9.9995}, ne{50.0003, 10.0005}, sw{49.9997, 9.9995};
    overlay->setTopLeft(QVariantMap{{u"latitude"_qs, nw.latitude}, {u"longitude"_qs, nw.longitude}});
    overlay->setTopRight(QVariantMap{{u"latitude"_qs, ne.latitude}, {u"longitude"_qs, ne.longitude}});
    overlay->setBottomLeft(QVariantMap{{u"latitude"_qs, sw.latitude}, {u"longitude"_qs, sw.longitude}});
    ASSERT_TRUE(map->rotateTo(30.0));
    frames(3);
    const QImage shot = ui.window()->grabWindow();
    EXPECT_EQ(shot.pixelColor(map->toScreen({50.0, 10.0}).toPoint()), QColor(200, 30, 30));
    // Just outside a corner, turned with the map, is bare ground.
    const QPointF corner = map->toScreen(ne);
    const QPointF outward = corner + (corner - map->toScreen({50.0, 10.0})) * 0.1;
    EXPECT_EQ(shot.pixelColor(outward.toPoint()), map->backgroundColor());
}

namespace {

// The box of the pixels of `image` brighter than the black background.
QRect inkBox(const QImage &image)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::max({c.red(), c.green(), c.blue()}) > 40)
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

} // namespace

// A label's picture keeps only the pixels it covers: nothing of its text or
// halo may be cut off, however far the glyphs reach above or below the line.
class MapScaleLabelTest : public test::MapSceneFixture
{
};

TEST_F(MapScaleLabelTest, ALabelKeepsEveryPixelOfItsTextAndHalo)
{
    openMap({400, 300}, centreLatitude, centreLongitude, 19.0);
    map->setBackgroundColor(Qt::black);
    auto *layer = new presentation::MarkerLayer(map);
    layer->setUpright(true);
    MapMarker marker;
    marker.position = {centreLatitude, centreLongitude};
    marker.shape = MapMarker::Shape::None;
    marker.label = u"Wjg|Q"_qs;
    marker.labelPixelSize = 20;
    marker.labelColor = Qt::red;
    layer->setMarkers({marker});
    frames(3);
    const QRect drawn = inkBox(ui.window()->grabWindow());

    // The same text and halo painted straight into an image.
    QFont font;
    font.setPixelSize(20);
    font.setWeight(QFont::DemiBold);
    QPainterPath path;
    path.addText(QPointF(60, 60), font, marker.label);
    QImage reference(240, 120, QImage::Format_ARGB32_Premultiplied);
    reference.fill(Qt::black);
    {
        QPainter painter(&reference);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.strokePath(path, QPen(QColor(255, 255, 255, 220), 3.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.fillPath(path, Qt::red);
    }
    const QRect expected = inkBox(reference);
    ASSERT_FALSE(drawn.isEmpty());
    EXPECT_NEAR(drawn.width(), expected.width(), 1);
    EXPECT_NEAR(drawn.height(), expected.height(), 1);
    // Centred under the marker's point, below it.
    EXPECT_NEAR(drawn.center().x(), map->width() / 2.0, 2.0);
    EXPECT_GT(drawn.top(), map->height() / 2.0);
}
