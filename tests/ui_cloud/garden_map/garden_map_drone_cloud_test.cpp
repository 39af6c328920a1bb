// The garden map page's drone photos on the local cloud under Xvfb: the photos drawn over
// the tiles (one overlay each, hidden ones and the switched-off group not), the layer
// panel's photo list wide and narrow with its order, moves and eyes, the editor opened from
// a row and its delete, the question about a photo whose picture is gone, and the import
// placed by a tap through the banner.
#include "integration/cloud_client/cloud_client_fixture.h"
#include "support/scripted_file_picker.h"
#include "ui/garden_map/garden_map_scene_fixture.h"

#include "presentation/drone/garden_drone_layers.h"
#include "services/photos/drone_photo_storage_helper.h"
#include "services/photos/file_picker.h"
#include "domain/core/logger.h"

#include <QImage>
#include <QQuickItem>

#include <cmath>

using hortana::domain::GardenLayer;
using hortana::presentation::GardenDroneLayers;
using hortana::services::DronePhotoStorageHelper;
using hortana::test::UiHarness;
using hortana::test::awaitTask;

namespace {

// The cloud fixture's helpers, for a scene that is not itself a cloud test.
struct Cloud : hortana::test::CloudClientTest
{
    using CloudClientTest::client;
    using CloudClientTest::SetUpTestSuite;
    using CloudClientTest::signedInUser;
    using CloudClientTest::sql;
    using CloudClientTest::sqlValue;
};

class GardenMapDroneTest : public hortana::test::gardenmap::GardenMapSceneFixture
{
protected:
    static void SetUpTestSuite() { Cloud::SetUpTestSuite(); }

    void SetUp() override
    {
        GardenMapSceneFixture::SetUp();
        m_cloud = Cloud::client();
        m_user = Cloud::signedInUser(*m_cloud, u"drone-map"_qs);
        m_garden = Cloud::sqlValue(u"INSERT INTO gardens (user_id, name) VALUES ('%1', 'Obstwiese') RETURNING id"_qs.arg(
                                       m_user.id))
                       .toLongLong();
        m_storage = std::make_unique<DronePhotoStorageHelper>(dir.filePath(u"photos"_qs));
        GardenDroneLayers::Backend backend;
        backend.cloud = m_cloud.get();
        backend.storage = m_storage.get();
        backend.cacheFolder = dir.filePath(u"cache"_qs);
        backend.showMessage = [this](const QString &key, bool error) { m_messages << (error ? u"!"_qs : QString()) + key; };
        backend.resolve = [this](QString reference) -> QCoro::Task<std::optional<QString>> {
            co_return co_await m_storage->resolveSubtitleToLocalFile(std::move(reference), *m_cloud);
        };
        GardenDroneLayers::install(backend);
        hortana::services::FilePicker::install(m_picker);
    }
    void TearDown() override
    {
        GardenMapSceneFixture::TearDown();
        hortana::services::FilePicker::install(nullptr);
        GardenDroneLayers::install(std::nullopt);
    }

    // A JPEG of `size` in one colour.
    QString jpeg(const QString &name, QSize size, QColor color)
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(color);
        const QString file = dir.filePath(name + u".jpg"_qs);
        EXPECT_TRUE(image.save(file, "JPEG"));
        return file;
    }
    // A stored photo over the garden's centre with its picture in the bucket; "" titles none.
    qint64 storedPhoto(const QString &name, int order, QColor color = QColor(30, 120, 200), bool upload = true)
    {
        const QString file = jpeg(name, {400, 300}, color);
        const QString path = DronePhotoStorageHelper::buildStoragePath(m_garden, u"Obstwiese"_qs, file, m_user.id);
        if (upload)
            (void)awaitTask(DronePhotoStorageHelper::uploadToCloud(file, path, *m_cloud));
        const QString title = name.startsWith(u'_') ? u"NULL"_qs : u"'"_qs + name + u"'"_qs;
        return Cloud::sqlValue(
                   u"INSERT INTO garden_layers (garden_id, type, title, subtitle, geodata, color, opacity, scale_x, "
                   "scale_y, display_order) VALUES (%1, 'drone_image', %2, '%3', "
                   "'{\"type\":\"Point\",\"coordinates\":[11.5,48.0]}', '#FFFFFF', 0.8, 1e-6, 7.5e-7, %4) RETURNING id"_qs
                       .arg(m_garden)
                       .arg(title, path)
                       .arg(order))
            .toLongLong();
    }
    // The map of the garden, with the drone rows the map state reads too.
    void openGarden(QSize size = {900, 700})
    {
        const auto rows = awaitTask(
            m_cloud->list(hortana::infrastructure::CloudQuery::from(u"garden_layers"_qs).select().eq(u"garden_id"_qs,
                                                                                                    m_garden)));
        layers.clear();
        for (const auto &row : rows)
            layers.append(GardenLayer::fromJson(row));
        open(hortana::test::gardenmap::garden(m_garden, {}), size);
        drones = ui->window()->property("page").value<QObject *>()->property("droneLayers").value<GardenDroneLayers *>();
        ASSERT_NE(drones, nullptr);
        map->moveTo(48.0, 11.5, 19.0);
        settle();
    }
    [[nodiscard]] int drawnPhotos() const
    {
        int shown = 0;
        for (QQuickItem *item : ui->items(u"droneOverlayPicture"_qs))
            shown += item->isVisible() ? 1 : 0;
        return shown;
    }
    [[nodiscard]] QStringList rowTitles() const
    {
        QStringList titles;
        for (const QVariant &row : drones->panelRows())
            titles << row.toMap().value(u"title"_qs).toString();
        return titles;
    }
    QQuickItem *row(int index) const { return ui->items(u"dronePhotoList"_qs).value(0) ? rowItem(index) : nullptr; }
    QQuickItem *rowItem(int index) const
    {
        const QVariantMap r = drones->panelRows().value(index).toMap();
        return ui->item(r.value(u"key"_qs).toString());
    }
    QQuickItem *inRow(int index, const QString &name) const
    {
        QQuickItem *r = row(index);
        return r ? UiHarness::visualChild(r, name) : nullptr;
    }
    void openPanel()
    {
        ASSERT_TRUE(ui->click(u"layerPanel"_qs));
        ASSERT_TRUE(ui->waitForItem(u"dronePhotoList"_qs));
        ASSERT_TRUE(UiHarness::waitFor([this] { return row(0) && row(0)->isVisible(); }));
        // The slide-in ends.
        ASSERT_TRUE(UiHarness::waitFor(
            [this] { return ui->item(u"layerVisibilityPanel"_qs)->property("slide").toDouble() == 0.0; }));
    }

    std::unique_ptr<hortana::infrastructure::SupabaseCloudService> m_cloud;
    hortana::test::TestUser m_user;
    qint64 m_garden = 0;
    std::unique_ptr<DronePhotoStorageHelper> m_storage;
    std::shared_ptr<hortana::test::ScriptedFilePicker> m_picker = std::make_shared<hortana::test::ScriptedFilePicker>();
    QStringList m_messages;
    GardenDroneLayers *drones = nullptr;
};

} // namespace

TEST_F(GardenMapDroneTest, ThePhotosAreDrawnOverTheMapAndTheAddPhotoActionIsThere)
{
    const qint64 first = storedPhoto(u"Nord"_qs, 0, QColor(200, 60, 60));
    (void)storedPhoto(u"Sued"_qs, 1, QColor(60, 60, 200));
    openGarden();
    QQuickItem *add = ui->item(u"addDronePhoto"_qs);
    ASSERT_NE(add, nullptr);
    EXPECT_TRUE(add->isVisible());
    EXPECT_TRUE(add->isEnabled());
    ASSERT_TRUE(UiHarness::waitFor([this] { return drawnPhotos() == 2; }, 20000));
    ui->screenshot(u"garden_map_drone_photos"_qs);

    // One photo switched off, then the whole group.
    state->setLayerVisible(first, false);
    ASSERT_TRUE(UiHarness::waitFor([this] { return drawnPhotos() == 1; }));
    state->setLayerVisible(hortana::presentation::LayerVisibilityKeys::dronePhotos, false);
    ASSERT_TRUE(UiHarness::waitFor([this] { return drawnPhotos() == 0; }));
    EXPECT_TRUE(ui->errors().isEmpty()) << ui->errors().join(u'\n').toStdString();
}

TEST_F(GardenMapDroneTest, TheWidePanelListsThePhotosTopmostFirstAndReordersThem)
{
    const qint64 a = storedPhoto(u"Apfel"_qs, 0);
    const qint64 b = storedPhoto(u"Birne"_qs, 2);
    const qint64 untitled = storedPhoto(u"_untitled"_qs, 1);
    openGarden({900, 800});
    ASSERT_TRUE(UiHarness::waitFor([this] { return drones->layers().size() == 3; }, 20000));
    openPanel();
    const QString drone = u"Drone "_qs + QString::number(untitled);
    EXPECT_EQ(rowTitles(), (QStringList{u"Birne"_qs, drone, u"Apfel"_qs}));
    for (const char *name : {"droneUp", "droneDown", "droneEye", "droneDelete"})
        EXPECT_TRUE(inRow(1, QString::fromUtf8(name))->isVisible()) << name;
    EXPECT_FALSE(inRow(0, u"droneUp"_qs)->isEnabled());
    EXPECT_FALSE(inRow(2, u"droneDown"_qs)->isEnabled());
    ui->screenshot(u"garden_map_drone_panel_wide"_qs);

    // "down" on the middle row hands first, third, second, stored as 2, 1, 0.
    ASSERT_TRUE(ui->click(inRow(1, u"droneDown"_qs)));
    ASSERT_TRUE(UiHarness::waitFor([&] {
        return Cloud::sqlValue(u"SELECT string_agg(id::text, ',' ORDER BY display_order DESC) FROM garden_layers "
                               "WHERE garden_id = %1"_qs.arg(m_garden))
               == u"%1,%2,%3"_qs.arg(b).arg(a).arg(untitled);
    }));
    EXPECT_EQ(rowTitles(), (QStringList{u"Birne"_qs, u"Apfel"_qs, drone}));

    // The eye hides one photo and keeps that for the next visit.
    ASSERT_TRUE(ui->click(inRow(0, u"droneEye"_qs)));
    ASSERT_TRUE(UiHarness::waitFor([&] { return drones->hiddenIds() == QVariantList{b}; }));
    EXPECT_EQ(inRow(0, u"droneEye"_qs)->property("text").toString(), u"visibility_off"_qs);
    EXPECT_TRUE(m_messages.isEmpty()) << m_messages.join(u' ').toStdString();
}

TEST_F(GardenMapDroneTest, TheDragAndTheNarrowPanelKeepOnlyTheEye)
{
    (void)storedPhoto(u"Erste"_qs, 2);
    (void)storedPhoto(u"Zweite"_qs, 1);
    (void)storedPhoto(u"Dritte"_qs, 0);
    openGarden({400, 760});
    ASSERT_TRUE(UiHarness::waitFor([this] { return drones->layers().size() == 3; }, 20000));
    openPanel();
    for (const char *name : {"droneUp", "droneDown", "droneDelete"})
        EXPECT_FALSE(inRow(0, QString::fromUtf8(name))->isVisible()) << name;
    EXPECT_TRUE(inRow(0, u"droneEye"_qs)->isVisible());
    ui->screenshot(u"garden_map_drone_panel_narrow"_qs);

    // The first row dragged by its grip to the end: second, third, first.
    QQuickItem *grip = inRow(0, u"droneGrip"_qs);
    ASSERT_NE(grip, nullptr);
    const QPointF start = grip->mapToScene({grip->width() / 2, grip->height() / 2});
    QTest::mousePress(ui->window(), Qt::LeftButton, {}, start.toPoint());
    for (int step = 1; step <= 14; ++step) {
        QTest::mouseMove(ui->window(), (start + QPointF(0, step * 10)).toPoint());
        QTest::qWait(16);
    }
    QTest::mouseRelease(ui->window(), Qt::LeftButton, {}, (start + QPointF(0, 140)).toPoint());
    ASSERT_TRUE(UiHarness::waitFor(
        [this] { return rowTitles() == QStringList{u"Zweite"_qs, u"Dritte"_qs, u"Erste"_qs}; }));
}

TEST_F(GardenMapDroneTest, ARowOpensTheEditorWhoseDeleteRemovesThePhotoAndClosesIt)
{
    const qint64 id = storedPhoto(u"Hang"_qs, 0);
    openGarden({900, 900});
    ASSERT_TRUE(UiHarness::waitFor([this] { return drones->layers().size() == 1; }, 20000));
    openPanel();
    ASSERT_TRUE(ui->click(inRow(0, u"droneTitle"_qs)));
    ASSERT_TRUE(ui->waitForItem(u"droneEditor"_qs, 20000)) << ui->errors().join(u'\n').toStdString();
    EXPECT_FALSE(state->showLayerPanel());
    ASSERT_TRUE(UiHarness::waitFor([this] { return ui->item(u"droneEditorPanel"_qs)->isVisible(); }));
    ASSERT_TRUE(UiHarness::waitFor([this] {
        QQuickItem *picture = ui->item(u"droneEditorPicture"_qs);
        return picture && picture->isVisible();
    }, 20000));
    // The editor covers the photo while it is open: the map draws none of it.
    EXPECT_EQ(drawnPhotos(), 0);
    ui->screenshot(u"garden_map_drone_editor"_qs);

    ASSERT_TRUE(ui->click(u"droneEditorDelete"_qs));
    ASSERT_TRUE(ui->waitForPopup(u"confirmDeleteDialog"_qs));
    ASSERT_TRUE(ui->click(u"confirmDeleteYes"_qs));
    ASSERT_TRUE(UiHarness::waitFor([this] { return ui->item(u"droneEditor"_qs) == nullptr; }));
    EXPECT_TRUE(drones->layers().isEmpty());
    EXPECT_EQ(Cloud::sqlValue(u"SELECT count(*) FROM garden_layers WHERE id = %1"_qs.arg(id)), u"0"_qs);
    EXPECT_EQ(m_messages, QStringList{u"tDRONE_PHOTO_DELETED"_qs});
    EXPECT_TRUE(ui->errors().isEmpty()) << ui->errors().join(u'\n').toStdString();
}

TEST_F(GardenMapDroneTest, APhotoWhosePictureIsGoneAsksAndCancelKeepsIt)
{
    const qint64 id = storedPhoto(u"Verloren"_qs, 0, Qt::gray, false);
    openGarden();
    ASSERT_TRUE(UiHarness::waitFor([this] { return drones->layers().size() == 1; }, 20000));
    openPanel();
    ASSERT_TRUE(ui->click(inRow(0, u"droneTitle"_qs)));
    QObject *dialog = ui->waitForPopup(u"dronePhotoMissingDialog"_qs);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->property("title").toString(), ui->localization().translations().text(u"tDRONE_PHOTO_MISSING_TITLE"_qs));
    ui->screenshot(u"garden_map_drone_missing"_qs);
    EXPECT_EQ(ui->item(u"droneEditor"_qs), nullptr);
    ASSERT_TRUE(ui->click(u"confirmDeleteNo"_qs));
    ASSERT_TRUE(ui->settlePopups());
    EXPECT_EQ(drones->layers().size(), 1);
    EXPECT_EQ(Cloud::sqlValue(u"SELECT count(*) FROM garden_layers WHERE id = %1"_qs.arg(id)), u"1"_qs);
}

TEST_F(GardenMapDroneTest, APhotoWithoutPositionIsPlacedByATapAfterTheBanner)
{
    openGarden({800, 600});
    m_picker->pickPath(jpeg(u"DJI_0042"_qs, {1920, 1440}, QColor(90, 160, 60)));
    ASSERT_TRUE(ui->click(u"addDronePhoto"_qs));
    ASSERT_TRUE(ui->waitForPopup(u"droneImportChoice"_qs));
    ASSERT_TRUE(ui->click(u"droneChoice_manual"_qs));
    ASSERT_TRUE(UiHarness::waitFor([this] { return ui->item(u"droneBanner"_qs)->isVisible(); }, 20000));
    ASSERT_TRUE(ui->settlePopups());
    ui->screenshot(u"garden_map_drone_banner"_qs);

    const double zoom = map->zoom();
    const QPointF centre(map->width() / 2, map->height() / 2);
    QTest::mouseClick(ui->window(), Qt::LeftButton, {}, map->mapToScene(centre).toPoint());
    ASSERT_TRUE(UiHarness::waitFor([this] { return drones->layers().size() == 1; }, 30000))
        << m_messages.join(u' ').toStdString();
    EXPECT_FALSE(ui->item(u"droneBanner"_qs)->isVisible());
    const GardenLayer::Fields f = drones->layers().first().fields();
    EXPECT_TRUE(f.id.has_value());
    EXPECT_EQ(f.title, std::optional<QString>(u"DJI_0042.jpg"_qs));
    // The longer side spans 0.6 of the shorter side of the view: 360 × 270 px at the zoom of the tap.
    ASSERT_TRUE(f.scaleX && f.scaleY);
    const double pxPerDegreeX = 256.0 * std::pow(2.0, zoom) / 360.0;
    EXPECT_NEAR(*f.scaleX * 1920 * pxPerDegreeX, 360.0, 1.0);
    EXPECT_EQ(f.displayOrder, 0);
    EXPECT_EQ(Cloud::sqlValue(u"SELECT count(*) FROM garden_layers WHERE garden_id = %1"_qs.arg(m_garden)), u"1"_qs);
    ASSERT_TRUE(UiHarness::waitFor([this] { return drawnPhotos() == 1; }, 20000));
    ui->screenshot(u"garden_map_drone_placed"_qs);
    EXPECT_TRUE(m_messages.contains(u"tPHOTO_IMPORTED_SUCCESS"_qs)) << m_messages.join(u' ').toStdString();
}

TEST_F(GardenMapDroneTest, APlacingTapWithoutASignedInUserDropsThePhotoAndTheNextTapIsOrdinary)
{
    openGarden({800, 600});
    m_picker->pickPath(jpeg(u"DJI_0043"_qs, {1920, 1440}, QColor(90, 160, 60)));
    ASSERT_TRUE(ui->click(u"addDronePhoto"_qs));
    ASSERT_TRUE(ui->waitForPopup(u"droneImportChoice"_qs));
    ASSERT_TRUE(ui->click(u"droneChoice_manual"_qs));
    ASSERT_TRUE(UiHarness::waitFor([this] { return drones->hasPendingPlacement(); }, 20000));
    ASSERT_TRUE(ui->settlePopups());
    awaitTask(m_cloud->auth().signOut());

    QStringList logs;
    const auto previous = hortana::domain::setLogSink(
        [&logs](const QString &, const QString &message, const QString &, const QString &) { logs << message; });
    const QPoint centre = map->mapToScene(QPointF(map->width() / 2, map->height() / 2)).toPoint();
    QTest::mouseClick(ui->window(), Qt::LeftButton, {}, centre);
    ASSERT_TRUE(UiHarness::waitFor([this] { return !drones->hasPendingPlacement(); }));
    EXPECT_TRUE(logs.contains(u"Drone tap-place: no logged-in user"_qs)) << logs.join(u'\n').toStdString();
    EXPECT_FALSE(ui->item(u"droneBanner"_qs)->isVisible());
    EXPECT_TRUE(drones->layers().isEmpty());

    // The next tap is the map's own: with measuring on, it sets the first measuring point.
    state->toggleMeasureMode();
    QTest::qWait(400);
    QTest::mouseClick(ui->window(), Qt::LeftButton, {}, centre);
    EXPECT_TRUE(UiHarness::waitFor([this] { return !state->measureMarkers().isEmpty(); }));
    hortana::domain::setLogSink(previous);
    EXPECT_EQ(Cloud::sqlValue(u"SELECT count(*) FROM garden_layers WHERE garden_id = %1"_qs.arg(m_garden)), u"0"_qs);
}
