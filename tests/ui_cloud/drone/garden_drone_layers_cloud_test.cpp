// The garden map page's drone photos against the local cloud: loading, the editor's save
// storing the eleven values (a refused one keeps the editor open and the stored layer), and
// deleting (the row first, the picture only once the row is gone; a missing picture can
// still be deleted).
#include "integration/cloud_client/cloud_client_fixture.h"

#include "application/layer/drone_layer_controller.h"
#include "presentation/drone/garden_drone_layers.h"
#include "services/photos/drone_photo_storage_helper.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTest>
#include <QSignalSpy>
#include <QTemporaryDir>

using hortana::application::DroneLayerController;
using hortana::domain::GardenLayer;
using hortana::presentation::GardenDroneLayers;
using hortana::services::DronePhotoStorageHelper;
using hortana::test::awaitTask;

namespace {

// Spins the event loop until `condition` holds, at most 20 s.
bool eventually(const std::function<bool()> &condition)
{
    // Running out of time only returns false; the caller has to wrap the call in an expectation
    // for the test to fail.
    return QTest::qWaitFor(condition, 20000);
}

// Runs the page object of the drone photos, without its QML, against real tables and a real
// bucket. SetUp signs in two users, gives the first a garden and installs a backend whose messages
// are collected in m_messages; tests then store photos, load the page and compare its state with
// the rows and pictures. To have a write refused, a test hands the garden to the neighbour by SQL
// after the page has loaded, so that reading has already worked and only the write fails. The
// backend must be installed before the page is made.
class GardenDroneLayersCloudTest : public hortana::test::CloudClientTest
{
protected:
    void SetUp() override
    {
        CloudClientTest::SetUp();
        ASSERT_TRUE(m_dir.isValid());
        m_cloud = client();
        m_user = signedInUser(*m_cloud, u"dronepage"_qs);
        m_other = client();
        m_neighbour = signedInUser(*m_other, u"dronepageneighbour"_qs);
        m_garden = gardenOf(m_user.id, u"Obstwiese"_qs);
        m_storage = std::make_unique<DronePhotoStorageHelper>(m_dir.path());
        GardenDroneLayers::Backend backend;
        // The backend holds plain pointers to the client and the storage helper. The fixture owns
        // both and keeps them until after the page is gone.
        backend.cloud = m_cloud.get();
        backend.storage = m_storage.get();
        backend.cacheFolder = m_dir.filePath(u"cache"_qs);
        // Errors are kept with a leading exclamation mark, so one list records the order, the key
        // and the kind of each message.
        backend.showMessage = [this](const QString &key, bool error) { m_messages << (error ? u"!"_qs : QString()) + key; };
        // The reference is taken by value so that it lives in the coroutine while it is suspended.
        // The captured fixture pointer lives in the lambda instead, so the backend has to stay
        // installed until the task is done.
        backend.resolve = [this](QString reference) -> QCoro::Task<std::optional<QString>> {
            co_return co_await m_storage->resolveSubtitleToLocalFile(std::move(reference), *m_cloud);
        };
        GardenDroneLayers::install(backend);
        m_page = std::make_unique<GardenDroneLayers>();
    }
    void TearDown() override
    {
        // The page goes first, while the backend it works with is still installed; after that the
        // backend, which captures this fixture, is withdrawn.
        m_page.reset();
        GardenDroneLayers::install(std::nullopt);
    }

    static qint64 gardenOf(const QString &userId, const QString &name)
    {
        return sqlValue(u"INSERT INTO gardens (user_id, name) VALUES ('%1', '%2') RETURNING id"_qs.arg(userId, name))
            .toLongLong();
    }
    // A stored drone photo with its picture in the bucket.
    qint64 storedPhoto(const QString &name)
    {
        const QString file = m_dir.filePath(name + u".jpg"_qs);
        QImage image(64, 48, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        EXPECT_TRUE(image.save(file, "JPEG"));
        const QString path = DronePhotoStorageHelper::buildStoragePath(m_garden, u"Obstwiese"_qs, file, m_user.id);
        // The picture is uploaded before the row is inserted, so a row from this helper has its
        // object in the bucket from the start.
        awaitTask(DronePhotoStorageHelper::uploadToCloud(file, path, *m_cloud));
        // The garden id fills the first marker, then title and path go in together, so a percent
        // sign in the title is not taken for a marker. Each photo gets display order 1; tests that
        // need an order set it themselves.
        return sqlValue(u"INSERT INTO public.garden_layers (garden_id, type, title, subtitle, geodata, color, opacity, "
                        "display_order) VALUES (%1, 'drone_image', '%2', '%3', '{\"type\":\"Point\",\"coordinates\":[11.5,48.0]}', "
                        "'#FFFFFF', 0.8, 1) RETURNING id"_qs.arg(m_garden)
                            .arg(name, path))
            .toLongLong();
    }
    bool objectExists(const QString &path)
    {
        // A picture exists if it can be downloaded; any exception from the download counts as not
        // there.
        try {
            (void)awaitTask(m_cloud->download(u"note-photo"_qs, path));
            return true;
        } catch (const std::exception &) {
            return false;
        }
    }
    void openFirst()
    {
        // The garden has to be set before loading, and the photos loaded before open(0) has one to
        // open.
        m_page->setGardenId(m_garden);
        awaitTask(m_page->load());
        ASSERT_FALSE(m_page->layers().isEmpty());
        awaitTask(m_page->open(0));
        ASSERT_TRUE(m_page->editing());
    }
    static QVariantMap edits()
    {
        // Nine of the eleven stored values. Colour and display order are left out on purpose: the
        // save has to carry them over from the layer. The blanks around the title must be gone in
        // the stored row.
        return {{u"title"_qs, u"  Südhang "_qs},
                {u"geodata"_qs, u"{\"type\":\"Point\",\"coordinates\":[11.6,48.1]}"_qs},
                {u"scaleX"_qs, 5e-7},
                {u"scaleY"_qs, 6e-7},
                {u"rotation"_qs, 0.5},
                {u"opacity"_qs, 0.05},
                {u"maskColor"_qs, u"white"_qs},
                {u"maskTolerance"_qs, 0.25},
                {u"brightness"_qs, 0.05}};
    }

    QTemporaryDir m_dir;
    // The first client is the one the page uses; the second is only needed to sign the neighbour
    // up.
    std::unique_ptr<hortana::infrastructure::SupabaseCloudService> m_cloud, m_other;
    hortana::test::TestUser m_user, m_neighbour;
    qint64 m_garden = 0;
    std::unique_ptr<DronePhotoStorageHelper> m_storage;
    std::unique_ptr<GardenDroneLayers> m_page;
    // Keys passed to showMessage, oldest first.
    QStringList m_messages;
};

} // namespace

// Saves one set of edits and reads the row back column by column, so a value dropped or put into
// the wrong column shows up by name.
TEST_F(GardenDroneLayersCloudTest, TheEditorsSaveStoresTheElevenValuesAndClosesTheEditor)
{
    const qint64 id = storedPhoto(u"DJI_0001"_qs);
    openFirst();
    EXPECT_FALSE(m_page->editorPicture().isEmpty());
    // The only photo is open in the editor, so it is not among the overlays; after the save it is
    // back there, with its new mask colour.
    EXPECT_TRUE(m_page->overlays().isEmpty());
    ASSERT_TRUE(awaitTask(m_page->save(edits())));
    EXPECT_FALSE(m_page->editing());
    const Json row = Json::parse(sqlValue(u"SELECT row_to_json(l)::text FROM (SELECT title, color, opacity, scale_x, "
                                          "scale_y, rotation, geodata, mask_color, mask_tolerance, brightness, "
                                          "display_order, subtitle FROM public.garden_layers WHERE id = %1) l"_qs.arg(id))
                                     .toStdString());
    EXPECT_EQ(row.at("title"), "Südhang");
    // Not among the edits, like the display order below: both keep what storedPhoto() wrote.
    EXPECT_EQ(row.at("color"), "#FFFFFF");
    EXPECT_DOUBLE_EQ(row.at("opacity").get<double>(), 0.05);
    EXPECT_DOUBLE_EQ(row.at("scale_x").get<double>(), 5e-7);
    EXPECT_DOUBLE_EQ(row.at("scale_y").get<double>(), 6e-7);
    EXPECT_DOUBLE_EQ(row.at("rotation").get<double>(), 0.5);
    // Compared as parsed JSON, so spacing and the order of keys in the stored text do not matter.
    EXPECT_EQ(row.at("geodata"), Json::parse("{\"type\":\"Point\",\"coordinates\":[11.6,48.1]}"));
    EXPECT_EQ(row.at("mask_color"), "white");
    EXPECT_DOUBLE_EQ(row.at("mask_tolerance").get<double>(), 0.25);
    EXPECT_DOUBLE_EQ(row.at("brightness").get<double>(), 0.05);
    EXPECT_EQ(row.at("display_order"), 1);
    ASSERT_EQ(m_page->overlays().size(), 1);
    EXPECT_EQ(m_page->overlays().first().toMap().value(u"maskColor"_qs).toString(), u"white"_qs);
}

TEST_F(GardenDroneLayersCloudTest, ARefusedSaveKeepsTheEditorOpenWithItsErrorAndTheStoredLayer)
{
    const qint64 id = storedPhoto(u"DJI_0002"_qs);
    openFirst();
    // The editor is already open at this point. From here on the signed-in user no longer owns the
    // garden, and the save is refused.
    sql(u"UPDATE public.gardens SET user_id = '%1' WHERE id = %2"_qs.arg(m_neighbour.id).arg(m_garden));
    EXPECT_FALSE(awaitTask(m_page->save(edits())));
    EXPECT_TRUE(m_page->editing());
    EXPECT_EQ(m_page->editorError(), u"tDRONE_SAVE_FAILED"_qs);
    // The page's own layer must not take on the edits before the cloud has accepted them;
    // otherwise page and table would differ after a refusal.
    EXPECT_EQ(m_page->layers().first().fields().title, std::optional<QString>(u"DJI_0002"_qs));
    EXPECT_EQ(sqlValue(u"SELECT title FROM public.garden_layers WHERE id = %1"_qs.arg(id)), u"DJI_0002"_qs);
}

// Deletes the same photo twice from one open editor, first refused, then allowed. If the picture
// went first, the refused attempt would leave a row without its picture.
TEST_F(GardenDroneLayersCloudTest, DeletingRemovesTheRowFirstAndThePictureOnlyOnceTheRowIsGone)
{
    const qint64 id = storedPhoto(u"DJI_0003"_qs);
    openFirst();
    // Copied now, because the layer is gone from the page once the delete succeeds and the path is
    // still needed for the checks.
    const QString path = *m_page->layers().first().fields().subtitle;
    // The row is refused: the picture stays, the editor stays with its error.
    sql(u"UPDATE public.gardens SET user_id = '%1' WHERE id = %2"_qs.arg(m_neighbour.id).arg(m_garden));
    EXPECT_FALSE(awaitTask(m_page->removeEditing()));
    EXPECT_TRUE(m_page->editing());
    EXPECT_EQ(m_page->editorError(), u"tDRONE_DELETE_FAILED"_qs);
    EXPECT_TRUE(objectExists(path));
    // The local copy is bound to the row in the same way: kept on a refusal, removed with the
    // picture on success.
    EXPECT_TRUE(QFile::exists(m_storage->localCacheFile(path)));
    EXPECT_FALSE(m_messages.contains(u"tDRONE_PHOTO_DELETED"_qs));

    sql(u"UPDATE public.gardens SET user_id = '%1' WHERE id = %2"_qs.arg(m_user.id).arg(m_garden));
    // The refused attempt left the editor open, so the delete can be repeated without loading or
    // opening again.
    EXPECT_TRUE(awaitTask(m_page->removeEditing()));
    EXPECT_FALSE(m_page->editing());
    EXPECT_TRUE(m_page->layers().isEmpty());
    EXPECT_EQ(sqlValue(u"SELECT count(*) FROM public.garden_layers WHERE id = %1"_qs.arg(id)), u"0"_qs);
    EXPECT_FALSE(objectExists(path));
    EXPECT_FALSE(QFile::exists(m_storage->localCacheFile(path)));
    EXPECT_EQ(m_messages.last(), u"tDRONE_PHOTO_DELETED"_qs);
}

TEST_F(GardenDroneLayersCloudTest, APhotoWhosePictureIsGoneAsksInsteadOfOpeningAndCanThenBeDeleted)
{
    // The row points to a picture that was never uploaded. The garden id fills both places marked
    // with the first number, the column and the path.
    const qint64 id = sqlValue(u"INSERT INTO public.garden_layers (garden_id, type, title, subtitle, geodata) VALUES "
                               "(%1, 'drone_image', 'gone', '%2/garden%1/none.jpg', "
                               "'{\"type\":\"Point\",\"coordinates\":[11.5,48.0]}') RETURNING id"_qs.arg(m_garden)
                                   .arg(m_user.id))
                           .toLongLong();
    m_page->setGardenId(m_garden);
    awaitTask(m_page->load());
    ASSERT_EQ(m_page->layers().size(), 1);
    // The spy has to listen before open() is called, since the signal comes while that call runs.
    QSignalSpy asked(m_page.get(), &GardenDroneLayers::pictureMissing);
    awaitTask(m_page->open(0));
    EXPECT_FALSE(m_page->editing());
    ASSERT_EQ(asked.size(), 1);
    // The signal carries the index of the layer, so whoever answers the question knows which photo
    // to delete.
    EXPECT_EQ(asked.first().first().toInt(), 0);
    // Declining changes nothing; agreeing deletes the row.
    EXPECT_EQ(m_page->layers().size(), 1);
    EXPECT_TRUE(awaitTask(m_page->remove(m_page->layers().first())));
    EXPECT_EQ(sqlValue(u"SELECT count(*) FROM public.garden_layers WHERE id = %1"_qs.arg(id)), u"0"_qs);
    EXPECT_EQ(m_messages.last(), u"tDRONE_PHOTO_DELETED"_qs);
}

TEST_F(GardenDroneLayersCloudTest, DeletingThePhotoOpenInTheEditorFromThePanelClosesTheEditor)
{
    (void)storedPhoto(u"DJI_0004"_qs);
    openFirst();
    const QString path = *m_page->layers().first().fields().subtitle;
    // remove() is the panel's way and knows nothing of the editor from its argument. It must still
    // close the editor when the deleted photo is the one being edited.
    EXPECT_TRUE(awaitTask(m_page->remove(m_page->layers().first())));
    EXPECT_FALSE(m_page->editing());
    EXPECT_TRUE(m_page->layers().isEmpty());
    EXPECT_FALSE(objectExists(path));
    EXPECT_EQ(m_messages.last(), u"tDRONE_PHOTO_DELETED"_qs);
}

// The counterpart for the panel of the refused delete in the editor: with no editor open, the
// error goes out as a message instead of an editor error.
TEST_F(GardenDroneLayersCloudTest, APanelDeleteTheCloudRefusesKeepsThePhotoAndItsPictureAndSaysSo)
{
    (void)storedPhoto(u"DJI_0005"_qs);
    m_page->setGardenId(m_garden);
    awaitTask(m_page->load());
    const QString path = *m_page->layers().first().fields().subtitle;
    sql(u"UPDATE public.gardens SET user_id = '%1' WHERE id = %2"_qs.arg(m_neighbour.id).arg(m_garden));
    EXPECT_FALSE(awaitTask(m_page->remove(m_page->layers().first())));
    EXPECT_EQ(m_page->layers().size(), 1);
    EXPECT_EQ(m_page->overlays().size(), 1);
    EXPECT_TRUE(objectExists(path));
    // The whole list is compared, so a success message next to the error would fail the test too.
    EXPECT_EQ(m_messages, QStringList{u"!tDRONE_DELETE_FAILED"_qs});
}

TEST_F(GardenDroneLayersCloudTest, AReorderStoresFallingOrdersAndDrawsBottomFirst)
{
    // The three photos start with the same display order, so the order checked below can only come
    // from storeOrder().
    const qint64 a = storedPhoto(u"A"_qs), b = storedPhoto(u"B"_qs), c = storedPhoto(u"C"_qs);
    m_page->setGardenId(m_garden);
    awaitTask(m_page->load());
    // Finds a layer by title and returns a copy. An unknown title fails the test and gives an
    // empty layer, so the lambda has something to return.
    auto byTitle = [this](const QString &title) {
        for (const GardenLayer &l : m_page->layers())
            if (l.fields().title == title)
                return l;
        ADD_FAILURE() << title.toStdString();
        return GardenLayer(GardenLayer::Fields{});
    };
    // The panel reads C, A, B (topmost first).
    ASSERT_TRUE(awaitTask(m_page->storeOrder({byTitle(u"C"_qs), byTitle(u"A"_qs), byTitle(u"B"_qs)})));
    auto titles = [this] {
        QStringList list;
        for (const GardenLayer &l : m_page->layers())
            list << l.fields().title.value_or(QString());
        return list;
    };
    // storeOrder() takes the list topmost first, while layers() holds it bottom first, in drawing
    // order. C, A, B therefore reads back as B, A, C.
    EXPECT_EQ(titles(), (QStringList{u"B"_qs, u"A"_qs, u"C"_qs}));
    auto order = [](qint64 id) { return sqlValue(u"SELECT display_order FROM garden_layers WHERE id = %1"_qs.arg(id)); };
    // Three photos get the orders 2, 1 and 0, counted down from the topmost.
    EXPECT_EQ(order(c), u"2"_qs);
    EXPECT_EQ(order(a), u"1"_qs);
    EXPECT_EQ(order(b), u"0"_qs);
    // Loaded again, the stored orders give the same stack.
    awaitTask(m_page->load());
    EXPECT_EQ(titles(), (QStringList{u"B"_qs, u"A"_qs, u"C"_qs}));
    // A reorder that works stays silent; a message appears only when it is refused.
    EXPECT_TRUE(m_messages.isEmpty());
}

TEST_F(GardenDroneLayersCloudTest, AReorderTheCloudRefusesSaysSo)
{
    (void)storedPhoto(u"A"_qs);
    (void)storedPhoto(u"B"_qs);
    m_page->setGardenId(m_garden);
    awaitTask(m_page->load());
    sql(u"UPDATE public.gardens SET user_id = '%1' WHERE id = %2"_qs.arg(m_neighbour.id).arg(m_garden));
    const QList<GardenLayer> rows = m_page->topmostFirst();
    // The two rows are handed over swapped, so there is a new order to write and the cloud gets a
    // write to refuse.
    EXPECT_FALSE(awaitTask(m_page->storeOrder({rows[1], rows[0]})));
    EXPECT_EQ(m_messages, QStringList{u"!tDRONE_ORDER_FAILED"_qs});
}

// Runs six panel gestures from the same starting order. Each is checked twice: at once in the
// panel's rows, and then in the table once the writes are through.
TEST_F(GardenDroneLayersCloudTest, ThePanelsMovesAndDropsHandOnTheWholeListInItsNewOrder)
{
    struct Case
    {
        const char *what;
        std::function<void(GardenDroneLayers &)> act;
        QStringList rows;
    };
    // dropRow() names the gap to drop into, so with three rows 3 means behind the last. moveRow()
    // names the row's new index, so there 3 and -1 lie outside the list and are ignored.
    const Case cases[] = {
        {"the first dragged to the end", [](GardenDroneLayers &p) { p.dropRow(0, 3); }, {u"Zwei"_qs, u"Drei"_qs, u"Eins"_qs}},
        {"the last dragged to the top", [](GardenDroneLayers &p) { p.dropRow(2, 0); }, {u"Drei"_qs, u"Eins"_qs, u"Zwei"_qs}},
        {"down at index 1", [](GardenDroneLayers &p) { p.moveRow(1, 2); }, {u"Eins"_qs, u"Drei"_qs, u"Zwei"_qs}},
        {"up at index 1", [](GardenDroneLayers &p) { p.moveRow(1, 0); }, {u"Zwei"_qs, u"Eins"_qs, u"Drei"_qs}},
        {"first row up is ignored", [](GardenDroneLayers &p) { p.moveRow(0, -1); }, {u"Eins"_qs, u"Zwei"_qs, u"Drei"_qs}},
        {"last row down is ignored", [](GardenDroneLayers &p) { p.moveRow(2, 3); }, {u"Eins"_qs, u"Zwei"_qs, u"Drei"_qs}},
    };
    const qint64 one = storedPhoto(u"Eins"_qs), two = storedPhoto(u"Zwei"_qs), three = storedPhoto(u"Drei"_qs);
    // The cases name their rows by title; this gives the ids needed to compare them with the
    // table.
    const std::map<QString, qint64> ids{{u"Eins"_qs, one}, {u"Zwei"_qs, two}, {u"Drei"_qs, three}};
    m_page->setGardenId(m_garden);
    for (const Case &c : cases) {
        // Eins on top: orders 2, 1, 0.
        sql(u"UPDATE garden_layers SET display_order = CASE id WHEN %1 THEN 2 WHEN %2 THEN 1 ELSE 0 END WHERE garden_id = %3"_qs
                .arg(one)
                .arg(two)
                .arg(m_garden));
        // The page still holds the previous case's order, so it has to load the reset one before
        // the gesture.
        awaitTask(m_page->load());
        c.act(*m_page);
        QStringList rows;
        // Read straight after the gesture, without letting the event loop run: the panel shows the
        // new order before the cloud has answered.
        for (const QVariant &row : m_page->panelRows())
            rows << row.toMap().value(u"title"_qs).toString();
        EXPECT_EQ(rows, c.rows) << c.what;
        // Stored as count - 1 down to 0 in that order. Each order is compared, not only the
        // sequence: midway through the writes two rows share an order, and the next case's
        // reset must not start before the last write.
        const QString expected = u"%1:2,%2:1,%3:0"_qs.arg(ids.at(c.rows[0])).arg(ids.at(c.rows[1])).arg(ids.at(c.rows[2]));
        // The gesture returns no task to await, so the table is polled until the orders match.
        EXPECT_TRUE(eventually([&] {
            return sqlValue(u"SELECT string_agg(id::text || ':' || display_order::text, ',' ORDER BY display_order DESC) "
                            "FROM garden_layers WHERE garden_id = %1"_qs.arg(m_garden)) == expected;
        }))
            << c.what;
    }
}
