// The garden map page's drone photos on the local cloud under Xvfb: the photos drawn over
// the tiles (one overlay each, hidden ones and the switched-off group not), the layer
// panel's photo list wide and narrow with its order, moves and eyes, the editor opened from
// a row and its delete, a declined delete question, the question about a photo whose
// picture is gone, the import placed by a tap through the banner with the row it stores,
// and an imported photo that shows at once only when it comes with its position.
#include "integration/cloud_client/cloud_client_fixture.h"
#include "support/scripted_file_picker.h"
#include "ui/garden_map/garden_map_scene_fixture.h"

#include "presentation/drone/garden_drone_layers.h"
#include "services/photos/drone_photo_storage_helper.h"
#include "services/photos/file_picker.h"
#include "domain/core/logger.h"

#include <QImage>
#include <QPointer>
#include <QQuickItem>

#include <algorithm>
#include <cmath>
#include <numbers>

using hortana::domain::GardenLayer;
using hortana::presentation::GardenDroneLayers;
using hortana::services::DronePhotoImporter;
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

// Runs the garden map page in a window with its drone photos on a real cloud client, while the
// file picker and the message display are replaced by the fixture's own. A test first stores its
// photos with storedPhoto, then calls openGarden, which reads the garden's rows, opens the page
// and fetches its drone layers object. Until then `drones` is null, so the helpers that read rows
// or pending photos must not be called earlier. Results are checked twice where it matters: in the
// page's list and by SQL in the cloud's tables.
class GardenMapDroneTest : public hortana::test::gardenmap::GardenMapSceneFixture
{
protected:
    // GoogleTest calls the static set-up of the fixture's own class. This one does not derive from
    // the cloud fixture, so the call is passed on by hand.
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
        // The backend gets plain pointers. The fixture owns both objects and uninstalls the
        // backend in TearDown, before its members are destroyed.
        backend.cloud = m_cloud.get();
        backend.storage = m_storage.get();
        backend.cacheFolder = dir.filePath(u"cache"_qs);
        // An error is kept with "!" in front, so key X reported as an error reads "!X". Comparing
        // with the bare key thus also checks that the message was no error.
        backend.showMessage = [this](const QString &key, bool error) { m_messages << (error ? u"!"_qs : QString()) + key; };
        // The reference is taken by value, so it stays alive in the coroutine's frame while the
        // file is being fetched.
        backend.resolve = [this](QString reference) -> QCoro::Task<std::optional<QString>> {
            co_return co_await m_storage->resolveSubtitleToLocalFile(std::move(reference), *m_cloud);
        };
        GardenDroneLayers::install(backend);
        hortana::services::FilePicker::install(m_picker);
    }
    void TearDown() override
    {
        // Writes a test leaves in flight (a reorder's three updates) end while the page
        // that waits for them is still there; the client outlives the page.
        m_cloud->shutDown();
        GardenMapSceneFixture::TearDown();
        // The picker and the backend are taken out after the scene has been torn down, so the page
        // has both for as long as it is there.
        hortana::services::FilePicker::install(nullptr);
        GardenDroneLayers::install(std::nullopt);
    }

    // A JPEG of `size` in one colour.
    QString jpeg(const QString &name, QSize size, QColor color)
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(color);
        const QString file = dir.filePath(name + u".jpg"_qs);
        // EXPECT and not ASSERT, because GoogleTest's ASSERT macros return without a value and
        // cannot stand in a function that returns one.
        EXPECT_TRUE(image.save(file, "JPEG"));
        return file;
    }
    // A stored photo over the garden's centre with its picture in the bucket; "" titles none.
    qint64 storedPhoto(const QString &name, int order, QColor color = QColor(30, 120, 200), bool upload = true)
    {
        const QString file = jpeg(name, {400, 300}, color);
        const QString path = DronePhotoStorageHelper::buildStoragePath(m_garden, u"Obstwiese"_qs, file, m_user.id);
        // With `upload` false the row below still gets the path, which gives a photo whose picture
        // is not in the bucket.
        if (upload)
            (void)awaitTask(DronePhotoStorageHelper::uploadToCloud(file, path, *m_cloud));
        // The quotes are part of the value, since NULL must stand in the statement without them:
        // "Nord" becomes 'Nord', while "_untitled" becomes NULL.
        const QString title = name.startsWith(u'_') ? u"NULL"_qs : u"'"_qs + name + u"'"_qs;
        // The scales are degrees per image pixel. A picture of 400 × 300 spans 0.0004 degrees of
        // longitude and 0.000225 of latitude, about 149 × 125 screen pixels at zoom 19, so it lies
        // well inside the view that openGarden sets.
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
        // Read through the signed-in client, so the rows are those this user is allowed to see.
        const auto rows = awaitTask(
            m_cloud->list(hortana::infrastructure::CloudQuery::from(u"garden_layers"_qs).select().eq(u"garden_id"_qs,
                                                                                                    m_garden)));
        // Emptied first, so that opening the garden again does not list its rows twice.
        layers.clear();
        for (const auto &row : rows)
            layers.append(GardenLayer::fromJson(row));
        open(hortana::test::gardenmap::garden(m_garden, {}), size);
        drones = ui->window()->property("page").value<QObject *>()->property("droneLayers").value<GardenDroneLayers *>();
        // A failed ASSERT leaves this helper but not the calling test, which goes on unless it
        // checks for the failure itself.
        ASSERT_NE(drones, nullptr);
        // The centre of the photos from storedPhoto. Here latitude comes first, while their
        // GeoJSON has longitude first: [11.5,48.0].
        map->moveTo(48.0, 11.5, 19.0);
        settle();
    }
    [[nodiscard]] int drawnPhotos() const
    {
        int shown = 0;
        // Judged by visibility, since an overlay that exists in the scene but is switched off
        // counts as not drawn.
        for (QQuickItem *item : ui->items(u"droneOverlayPicture"_qs))
            shown += item->isVisible() ? 1 : 0;
        return shown;
    }
    [[nodiscard]] QStringList rowTitles() const
    {
        QStringList titles;
        // Taken from the panel's data, topmost row first, so it tells the order even while the
        // rows on screen are still moving.
        for (const QVariant &row : drones->panelRows())
            titles << row.toMap().value(u"title"_qs).toString();
        return titles;
    }
    // Null while the photo list does not exist, which lets a wait poll it before the panel is
    // open.
    QQuickItem *row(int index) const { return ui->items(u"dronePhotoList"_qs).value(0) ? rowItem(index) : nullptr; }
    QQuickItem *rowItem(int index) const
    {
        // The key is looked up afresh on each call, so after a reorder the same index gives the
        // photo that now stands there.
        const QVariantMap r = drones->panelRows().value(index).toMap();
        return ui->item(r.value(u"key"_qs).toString());
    }
    QQuickItem *inRow(int index, const QString &name) const
    {
        QQuickItem *r = row(index);
        return r ? UiHarness::visualChild(r, name) : nullptr;
    }
    // Needs at least one listed photo, because it waits for the first row to show. The slide must
    // have come to rest as well, since a click aims at where an item is at that moment.
    void openPanel()
    {
        ASSERT_TRUE(ui->click(u"layerPanel"_qs));
        ASSERT_TRUE(ui->waitForItem(u"dronePhotoList"_qs));
        ASSERT_TRUE(UiHarness::waitFor([this] { return row(0) && row(0)->isVisible(); }));
        // The slide-in ends.
        ASSERT_TRUE(UiHarness::waitFor(
            [this] { return ui->item(u"layerVisibilityPanel"_qs)->property("slide").toDouble() == 0.0; }));
    }

    // Imports a picked JPEG of `size` to be placed by hand: the photo then waits for its tap.
    void awaitPhotoForTap(const QString &name, QSize size)
    {
        // The answer is set before the click, since the import asks the picker in the course of
        // it.
        m_picker->pickPath(jpeg(name, size, QColor(90, 160, 60)));
        ASSERT_TRUE(ui->click(u"addDronePhoto"_qs));
        ASSERT_TRUE(ui->waitForPopup(u"droneImportChoice"_qs));
        ASSERT_TRUE(ui->click(u"droneChoice_manual"_qs));
        ASSERT_TRUE(UiHarness::waitFor([this] { return drones->hasPendingPlacement(); }, 20000));
        // The choice has to be gone from the screen, or it could take the tap meant for the map.
        ASSERT_TRUE(ui->settlePopups());
    }
    [[nodiscard]] bool listed(qint64 id) const
    {
        // An id that is not set never equals a number, so a layer not yet stored does not match.
        return std::any_of(drones->layers().begin(), drones->layers().end(),
                           [id](const GardenLayer &l) { return l.id() == id; });
    }

    std::unique_ptr<hortana::infrastructure::SupabaseCloudService> m_cloud;
    hortana::test::TestUser m_user;
    qint64 m_garden = 0;
    std::unique_ptr<DronePhotoStorageHelper> m_storage;
    // Shared with the installed picker, so a test can still set the next answer after SetUp.
    std::shared_ptr<hortana::test::ScriptedFilePicker> m_picker = std::make_shared<hortana::test::ScriptedFilePicker>();
    QStringList m_messages;
    // Belongs to the open page and is set by openGarden; it is not valid once the page has closed.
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
    // The long wait is for the pictures, which have to come from the bucket before they can be
    // drawn.
    ASSERT_TRUE(UiHarness::waitFor([this] { return drawnPhotos() == 2; }, 20000));
    ui->screenshot(u"garden_map_drone_photos"_qs);

    // One photo switched off, then the whole group.
    state->setLayerVisible(first, false);
    ASSERT_TRUE(UiHarness::waitFor([this] { return drawnPhotos() == 1; }));
    // The first photo is still off by itself, so the group's switch takes the count from 1 to 0 by
    // hiding the second.
    state->setLayerVisible(hortana::presentation::LayerVisibilityKeys::dronePhotos, false);
    ASSERT_TRUE(UiHarness::waitFor([this] { return drawnPhotos() == 0; }));
    EXPECT_TRUE(ui->errors().isEmpty()) << ui->errors().join(u'\n').toStdString();
}

TEST_F(GardenMapDroneTest, TheWidePanelListsThePhotosTopmostFirstAndReordersThem)
{
    // Stored in another order than their display order (0, 2, 1), so a list that simply kept the
    // order of storing would not pass.
    const qint64 a = storedPhoto(u"Apfel"_qs, 0);
    const qint64 b = storedPhoto(u"Birne"_qs, 2);
    const qint64 untitled = storedPhoto(u"_untitled"_qs, 1);
    openGarden({900, 800});
    ASSERT_TRUE(UiHarness::waitFor([this] { return drones->layers().size() == 3; }, 20000));
    openPanel();
    // A photo without a title is listed as "Drone" with its id.
    const QString drone = u"Drone "_qs + QString::number(untitled);
    EXPECT_EQ(rowTitles(), (QStringList{u"Birne"_qs, drone, u"Apfel"_qs}));
    for (const char *name : {"droneUp", "droneDown", "droneEye", "droneDelete"})
        EXPECT_TRUE(inRow(1, QString::fromUtf8(name))->isVisible()) << name;
    // The first row has nowhere to go up and the last nowhere to go down.
    EXPECT_FALSE(inRow(0, u"droneUp"_qs)->isEnabled());
    EXPECT_FALSE(inRow(2, u"droneDown"_qs)->isEnabled());
    ui->screenshot(u"garden_map_drone_panel_wide"_qs);

    // "down" on the middle row hands first, third, second, stored as 2, 1, 0.
    ASSERT_TRUE(ui->click(inRow(1, u"droneDown"_qs)));
    // Polled, because the move is written as several updates and the table passes through states
    // in between. By falling display order it goes from Birne, untitled, Apfel to Birne, Apfel,
    // untitled.
    ASSERT_TRUE(UiHarness::waitFor([&] {
        return Cloud::sqlValue(u"SELECT string_agg(id::text, ',' ORDER BY display_order DESC) FROM garden_layers "
                               "WHERE garden_id = %1"_qs.arg(m_garden))
               == u"%1,%2,%3"_qs.arg(b).arg(a).arg(untitled);
    }));
    EXPECT_EQ(rowTitles(), (QStringList{u"Birne"_qs, u"Apfel"_qs, drone}));

    // The eye hides one photo and keeps that for the next visit.
    ASSERT_TRUE(ui->click(inRow(0, u"droneEye"_qs)));
    // Row 0 is Birne before and after the move, so its id alone is expected.
    ASSERT_TRUE(UiHarness::waitFor([&] { return drones->hiddenIds() == QVariantList{b}; }));
    EXPECT_EQ(inRow(0, u"droneEye"_qs)->property("text").toString(), u"visibility_off"_qs);
    EXPECT_TRUE(m_messages.isEmpty()) << m_messages.join(u' ').toStdString();
}

TEST_F(GardenMapDroneTest, TheDragAndTheNarrowPanelKeepOnlyTheEye)
{
    (void)storedPhoto(u"Erste"_qs, 2);
    (void)storedPhoto(u"Zweite"_qs, 1);
    (void)storedPhoto(u"Dritte"_qs, 0);
    // At a width of 400 the panel takes its narrow form, in which the rows are moved by dragging.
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
    // Mouse events go to the window, so the middle of the grip is turned into scene coordinates
    // first.
    const QPointF start = grip->mapToScene({grip->width() / 2, grip->height() / 2});
    QTest::mousePress(ui->window(), Qt::LeftButton, {}, start.toPoint());
    // 14 steps of 10 pixels carry the row 140 pixels down, past the two others. The release below
    // is at that same last point, so it adds no further movement.
    for (int step = 1; step <= 14; ++step) {
        QTest::mouseMove(ui->window(), (start + QPointF(0, step * 10)).toPoint());
        // A frame between moves, as a hand drags.
        UiHarness::waitForFrames(ui->window(), 1);
    }
    QTest::mouseRelease(ui->window(), Qt::LeftButton, {}, (start + QPointF(0, 140)).toPoint());
    // This waits for the panel's order and not for the writes behind it, which may still be under
    // way when the test ends.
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
    // The editor takes the place of the layer panel, which closes by itself.
    EXPECT_FALSE(state->showLayerPanel());
    ASSERT_TRUE(UiHarness::waitFor([this] { return ui->item(u"droneEditorPanel"_qs)->isVisible(); }));
    // The editor is there before its picture, which has to be fetched first.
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
    // The editor must be gone from the scene and not merely hidden, so the lookup has to find
    // nothing.
    ASSERT_TRUE(UiHarness::waitFor([this] { return ui->item(u"droneEditor"_qs) == nullptr; }));
    EXPECT_TRUE(drones->layers().isEmpty());
    EXPECT_EQ(Cloud::sqlValue(u"SELECT count(*) FROM garden_layers WHERE id = %1"_qs.arg(id)), u"0"_qs);
    // The whole list is compared: exactly one message, and not marked as an error.
    EXPECT_EQ(m_messages, QStringList{u"tDRONE_PHOTO_DELETED"_qs});
    EXPECT_TRUE(ui->errors().isEmpty()) << ui->errors().join(u'\n').toStdString();
}

TEST_F(GardenMapDroneTest, APhotoWhosePictureIsGoneAsksAndCancelKeepsIt)
{
    // Stored without uploading, so the row names a picture that the bucket does not hold.
    const qint64 id = storedPhoto(u"Verloren"_qs, 0, Qt::gray, false);
    openGarden();
    ASSERT_TRUE(UiHarness::waitFor([this] { return drones->layers().size() == 1; }, 20000));
    openPanel();
    ASSERT_TRUE(ui->click(inRow(0, u"droneTitle"_qs)));
    QObject *dialog = ui->waitForPopup(u"dronePhotoMissingDialog"_qs);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->property("title").toString(), ui->localization().translations().text(u"tDRONE_PHOTO_MISSING_TITLE"_qs));
    ui->screenshot(u"garden_map_drone_missing"_qs);
    // The question comes in place of the editor, not on top of it.
    EXPECT_EQ(ui->item(u"droneEditor"_qs), nullptr);
    ASSERT_TRUE(ui->click(u"confirmDeleteNo"_qs));
    ASSERT_TRUE(ui->settlePopups());
    EXPECT_EQ(drones->layers().size(), 1);
    EXPECT_EQ(Cloud::sqlValue(u"SELECT count(*) FROM garden_layers WHERE id = %1"_qs.arg(id)), u"1"_qs);
}

TEST_F(GardenMapDroneTest, APhotoWithoutPositionIsPlacedByATapAfterTheBanner)
{
    openGarden({800, 600});
    awaitPhotoForTap(u"DJI_0042"_qs, {1920, 1440});
    ASSERT_TRUE(UiHarness::waitFor([this] { return ui->item(u"droneBanner"_qs)->isVisible(); }, 20000));
    ui->screenshot(u"garden_map_drone_banner"_qs);

    // Read before the tap, because the photo's scale is worked out from the zoom at that moment.
    const double zoom = map->zoom();
    const QPointF centre(map->width() / 2, map->height() / 2);
    QTest::mouseClick(ui->window(), Qt::LeftButton, {}, map->mapToScene(centre).toPoint());
    // The photo is listed once it is stored, so the wait covers the trips to the cloud. The
    // messages are printed on failure, as they may name the reason.
    ASSERT_TRUE(UiHarness::waitFor([this] { return drones->layers().size() == 1; }, 30000))
        << m_messages.join(u' ').toStdString();
    EXPECT_FALSE(ui->item(u"droneBanner"_qs)->isVisible());
    const GardenLayer::Fields f = drones->layers().first().fields();
    EXPECT_TRUE(f.id.has_value());
    EXPECT_EQ(f.title, std::optional<QString>(u"DJI_0042.jpg"_qs));
    // The longer side spans 0.6 of the shorter side of the view: 360 × 270 px at the zoom of the tap.
    ASSERT_TRUE(f.scaleX && f.scaleY);
    // The world is 256 × 2^zoom pixels wide over 360 degrees. At zoom 19 that is about 372,827
    // pixels per degree, so a width of 360 pixels for 1920 image pixels means a scaleX of about
    // 5.03e-7.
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
    awaitPhotoForTap(u"DJI_0043"_qs, {1920, 1440});
    // Signed out after the import has reached its waiting state, so it is the tap that finds no
    // user and not the import.
    awaitTask(m_cloud->auth().signOut());

    QStringList logs;
    // The former sink is kept, to be put back when the log has been read.
    const auto previous = hortana::domain::setLogSink(
        [&logs](const QString &, const QString &message, const QString &, const QString &) { logs << message; });
    const QPoint centre = map->mapToScene(QPointF(map->width() / 2, map->height() / 2)).toPoint();
    QTest::mouseClick(ui->window(), Qt::LeftButton, {}, centre);
    // The waiting photo is dropped although nothing was stored. Otherwise the next tap would again
    // be taken as its placing.
    ASSERT_TRUE(UiHarness::waitFor([this] { return !drones->hasPendingPlacement(); }));
    EXPECT_TRUE(logs.contains(u"Drone tap-place: no logged-in user"_qs)) << logs.join(u'\n').toStdString();
    EXPECT_FALSE(ui->item(u"droneBanner"_qs)->isVisible());
    EXPECT_TRUE(drones->layers().isEmpty());

    // The next tap is the map's own: with measuring on, it sets the first measuring point.
    // Apart from the first by more than a double tap takes, as a person taps twice.
    state->toggleMeasureMode();
    // The same point as before, so what differs is that no photo is waiting any more.
    QTest::mouseClick(ui->window(), Qt::LeftButton, {}, centre, UiHarness::newTapDelay());
    EXPECT_TRUE(UiHarness::waitFor([this] { return !state->measureMarkers().isEmpty(); }));
    hortana::domain::setLogSink(previous);
    EXPECT_EQ(Cloud::sqlValue(u"SELECT count(*) FROM garden_layers WHERE garden_id = %1"_qs.arg(m_garden)), u"0"_qs);
}

TEST_F(GardenMapDroneTest, DecliningThePanelsDeleteQuestionKeepsThePhotoItsRowAndItsPicture)
{
    const qint64 id = storedPhoto(u"Teich"_qs, 0);
    const QString path = Cloud::sqlValue(u"SELECT subtitle FROM garden_layers WHERE id = %1"_qs.arg(id));
    const QString objects = u"SELECT count(*) FROM storage.objects WHERE bucket_id = 'note-photo' AND name = '%1'"_qs.arg(path);
    // Makes sure that the upload worked, since storedPhoto ignores its result. Without a picture
    // at the start, the later checks that it is kept would mean nothing.
    ASSERT_EQ(Cloud::sqlValue(objects), u"1"_qs);
    openGarden({900, 800});
    ASSERT_TRUE(UiHarness::waitFor([this] { return drones->layers().size() == 1; }, 20000));
    openPanel();
    const QVariantList rowsBefore = drones->panelRows();

    struct Case
    {
        const char *name;
        std::function<void()> decline;
    };
    // Both ways of declining run on the same photo, so the second also shows that the first left
    // the panel in working order.
    const Case cases[] = {
        {"cancel", [this] { ASSERT_TRUE(ui->click(u"confirmDeleteNo"_qs)); }},
        // Closing the question any other way counts as no.
        {"escape", [this] { ui->key(Qt::Key_Escape); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(ui->click(inRow(0, u"droneDelete"_qs)));
        // The dialog may be destroyed once it has closed.
        const QPointer<QObject> dialog = ui->waitForPopup(u"confirmDeleteDialog"_qs);
        ASSERT_FALSE(dialog.isNull());
        EXPECT_EQ(dialog->property("title").toString(),
                  ui->localization().translations().text(u"tDELETE_DRONE_PHOTO_TITLE"_qs));
        c.decline();
        // A dialog that has been destroyed counts as closed, just as one that is no longer visible
        // does.
        ASSERT_TRUE(UiHarness::waitFor([dialog] { return !dialog || !dialog->property("visible").toBool(); }));
        ASSERT_TRUE(ui->settlePopups());
        // A round trip to the cloud: a delete sent on the answer would have reached it first.
        awaitTask(drones->load());
        // Whole rows are compared, so a changed title, key or order would show too, not just a
        // missing photo.
        EXPECT_EQ(drones->panelRows(), rowsBefore);
        ASSERT_NE(row(0), nullptr);
        EXPECT_TRUE(row(0)->isVisible());
        EXPECT_EQ(Cloud::sqlValue(u"SELECT count(*) FROM garden_layers WHERE id = %1"_qs.arg(id)), u"1"_qs);
        EXPECT_EQ(Cloud::sqlValue(objects), u"1"_qs);
        EXPECT_TRUE(m_messages.isEmpty()) << m_messages.join(u' ').toStdString();
    }
}

TEST_F(GardenMapDroneTest, ATapPlacedPhotoStoresItsPositionSizeLookAndPath)
{
    openGarden({800, 600});
    // The expected size rests on the shorter side being 600 pixels, so the view is checked before
    // anything is derived from it.
    ASSERT_EQ(QSizeF(map->width(), map->height()), QSizeF(800, 600));
    awaitPhotoForTap(u"DJI_0042"_qs, {1920, 1440});
    // Moved once the photo is already waiting, so the map is centred on the place of the tap sent
    // below.
    map->moveTo(50.25, 10.5, 19.0);
    settle();
    const double zoom = map->zoom();
    // The map's own tap, at a position whose numbers have short forms.
    emit map->tapped(50.25, 10.5);
    ASSERT_TRUE(UiHarness::waitFor([this] { return drones->layers().size() == 1; }, 30000))
        << m_messages.join(u' ').toStdString();
    ASSERT_TRUE(drones->layers().first().id().has_value());
    const qint64 id = *drones->layers().first().id();
    // The name goes into the statement as it is, which lets a caller pass an expression such as
    // "geodata::text" as well as a column.
    const auto column = [id](const char *name) {
        return Cloud::sqlValue(u"SELECT %1 FROM garden_layers WHERE id = %2"_qs.arg(QString::fromLatin1(name)).arg(id));
    };
    EXPECT_EQ(column("garden_id"), QString::number(m_garden));
    EXPECT_EQ(column("type"), u"drone_image"_qs);
    EXPECT_EQ(column("title"), u"DJI_0042.jpg"_qs);
    // Stored as sent: a longer form of either number would show here.
    EXPECT_EQ(column("geodata::text"), u"{\"type\": \"Point\", \"coordinates\": [10.5, 50.25]}"_qs);
    EXPECT_EQ(column("color"), u"#FFFFFF"_qs);
    EXPECT_EQ(column("opacity"), u"0.8"_qs);
    EXPECT_EQ(column("rotation"), u"0"_qs);
    EXPECT_EQ(column("display_order"), u"0"_qs);
    // The map's garden is "Waldgarten"; the names go into the path in their safe lower-case form.
    const QString path = u"%1/garden%2/waldgarten_dji_0042.jpg"_qs.arg(m_user.id).arg(m_garden);
    EXPECT_EQ(column("subtitle"), path);
    EXPECT_EQ(Cloud::sqlValue(
                  u"SELECT count(*) FROM storage.objects WHERE bucket_id = 'note-photo' AND name = '%1'"_qs.arg(path)),
              u"1"_qs);

    // k = 0.6 × 600 / 1920 = 0.1875 screen pixels per image pixel: 360 × 270 px at the zoom of the tap.
    const double worldPixels = 256.0 * std::pow(2.0, zoom);
    // On a Web Mercator map a degree of longitude has the same width everywhere, while a degree of
    // latitude grows by 1 / cos(latitude). At zoom 19 and 50.25 degrees that gives about 372,827
    // and 583,000 pixels, so scaleY must be smaller than scaleX for the picture to keep its
    // proportions.
    const double pxPerDegreeX = worldPixels / 360.0;
    const double pxPerDegreeY = worldPixels / 360.0 / std::cos(50.25 * std::numbers::pi / 180.0);
    const double scaleX = column("scale_x").toDouble(), scaleY = column("scale_y").toDouble();
    // The tightest of the three checks: 0.0001 per image pixel is about 0.19 pixels over the full
    // width of 1920, within the 0.5 allowed below.
    EXPECT_NEAR(scaleX * pxPerDegreeX, 0.1875, 1e-4);
    EXPECT_NEAR(scaleX * 1920 * pxPerDegreeX, 360.0, 0.5);
    EXPECT_NEAR(scaleY * 1440 * pxPerDegreeY, 270.0, 0.5);
    EXPECT_TRUE(m_messages.contains(u"tPHOTO_IMPORTED_SUCCESS"_qs)) << m_messages.join(u' ').toStdString();
}

TEST_F(GardenMapDroneTest, AnImportedPhotoWithAPositionPairJoinsTheMapAtOnceAnyOtherAtTheNextLoad)
{
    openGarden();
    // This load replaces the page's first one, so no late answer lists a photo early.
    awaitTask(drones->load());
    const QString file = jpeg(u"Import"_qs, {400, 300}, QColor(200, 120, 40));
    // The picture is uploaded once and all three cases point at it, so they differ in their
    // position alone.
    const QString path = DronePhotoStorageHelper::buildStoragePath(m_garden, u"Obstwiese"_qs, file, m_user.id);
    (void)awaitTask(DronePhotoStorageHelper::uploadToCloud(file, path, *m_cloud));

    struct Case
    {
        const char *name;
        std::optional<QString> geodata;
        bool atOnce;
    };
    const Case cases[] = {
        {"a [longitude, latitude] pair", u"{\"type\":\"Point\",\"coordinates\":[11.5,48.0]}"_qs, true},
        {"no position", std::nullopt, false},
        {"a point without its pair", u"{\"type\":\"Point\",\"coordinates\":[]}"_qs, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        GardenLayer::Fields f =
            DronePhotoImporter::buildLayer(m_garden, {48.0, 11.5}, u"Import.jpg"_qs, path, 1e-6, 7.5e-7).fields();
        // buildLayer fills in a position of its own, which each case replaces with the one it is
        // about.
        f.geodata = c.geodata;
        // Taken after the load that ended the case before, so it runs 0, 1, 2 and the list holds
        // 1, 1, 2 right after storing.
        const qsizetype before = drones->layers().size();
        const std::optional<GardenLayer> stored = awaitTask(drones->storeNew(GardenLayer(f)));
        // The layer comes back with its id in every case, so one that is not listed at once has
        // been stored all the same.
        ASSERT_TRUE(stored && stored->id());
        EXPECT_EQ(Cloud::sqlValue(u"SELECT count(*) FROM garden_layers WHERE id = %1"_qs.arg(*stored->id())), u"1"_qs);
        EXPECT_EQ(listed(*stored->id()), c.atOnce);
        EXPECT_EQ(drones->layers().size(), before + (c.atOnce ? 1 : 0));
        if (c.atOnce) {
            // Checked in the first case, where the list holds just this photo, so exactly one is
            // drawn.
            EXPECT_TRUE(UiHarness::waitFor([this] { return drawnPhotos() == 1; }, 20000));
        }
        // A load lists the rows whatever their position, so the two that were held back appear
        // now.
        awaitTask(drones->load());
        EXPECT_TRUE(listed(*stored->id()));
    }
    EXPECT_EQ(drones->layers().size(), 3);
}
