// Drone photo rows against the local cloud: loading in display order then age, storing a
// new photo (its title, centre text and values), updating (the eleven columns, a layer
// without id, a refused update), and deleting (refused, a legacy local picture only inside
// the app's folder, layers without id).
#include "integration/cloud_client/cloud_client_fixture.h"

#include "application/layer/drone_layer_controller.h"
#include "domain/core/logger.h"
#include "services/photos/drone_photo_storage_helper.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

using hortana::application::DroneLayerController;
using hortana::domain::GardenLayer;
using hortana::services::DronePhotoStorageHelper;
using hortana::test::awaitTask;

namespace {

// While it lives, logged messages go into lines instead of the earlier sink, which the destructor
// puts back. The list is declared before previous because the sink installed by that member writes
// into it.
struct DroneLogs
{
    QStringList lines;
    hortana::domain::LogSink previous = hortana::domain::setLogSink(
        [this](const QString &, const QString &message, const QString &, const QString &) { lines << message; });
    ~DroneLogs() { hortana::domain::setLogSink(previous); }
};

// The controller works as the owner of one garden; a second user with another garden supplies rows
// that it must not change. Rows are prepared and checked through SQL, past the row policies, while
// the controller goes through the client. A temporary folder takes the place of the app's folder
// for pictures.
class DroneLayerCloudTest : public hortana::test::CloudClientTest
{
protected:
    void SetUp() override
    {
        CloudClientTest::SetUp();
        ASSERT_TRUE(m_documents.isValid());
        m_cloud = client();
        m_user = signedInUser(*m_cloud, u"dronepilot"_qs);
        m_garden = insertGarden(*m_cloud, "Obstwiese");
        m_other = client();
        (void)signedInUser(*m_other, u"droneneighbour"_qs);
        m_otherGarden = insertGarden(*m_other, "Nachbar");
        m_storage = std::make_unique<DronePhotoStorageHelper>(m_documents.path());
        // The controller is given this function to turn a photo's reference into a local file. It
        // uses m_storage at the time of the call, so the helper must outlive the controller.
        m_controller = std::make_unique<DroneLayerController>(
            *m_cloud, [this](const QString &reference) { return m_storage->legacyLocalFile(reference); });
    }

    static qint64 insertGarden(hortana::infrastructure::SupabaseCloudService &cloud, const char *name)
    {
        return awaitTask(cloud.single(CloudQuery::from(u"gardens"_qs).insert(Json{{"name", name}}).select()))
            .at("id")
            .get<qint64>();
    }
    // A drone row written as the database owner, with its creation time.
    static qint64 droneRow(qint64 garden, const QString &title, int order, const QString &createdAt)
    {
        // The creation time is given, not taken from the clock, so a test can fix the age of its
        // rows. The markers are filled one after another, so a title must not contain a percent
        // sign followed by a digit.
        return sqlValue(u"INSERT INTO public.garden_layers (garden_id, type, title, display_order, created_at) "
                        "VALUES (%1, 'drone_image', '%2', %3, '%4') RETURNING id"_qs.arg(garden)
                            .arg(title)
                            .arg(order)
                            .arg(createdAt))
            .toLongLong();
    }
    static Json row(qint64 id)
    {
        // A missing row gives a null Json. The tests read columns with at(), which throws for a
        // name absent from this list, while a column that is NULL reads as a JSON null.
        const QString text = sqlValue(
            u"SELECT row_to_json(l)::text FROM (SELECT title, subtitle, type, geodata, color, opacity, scale_x, "
            "scale_y, rotation, mask_color, mask_tolerance, brightness, display_order, width "
            "FROM public.garden_layers WHERE id = %1) l"_qs.arg(id));
        return text.isEmpty() ? Json() : Json::parse(text.toStdString());
    }
    // Has no title, so saving it shows the default one, and no id unless one is passed to address
    // an existing row.
    static GardenLayer drone(qint64 garden, std::optional<qint64> id = std::nullopt)
    {
        GardenLayer::Fields f;
        f.id = id;
        f.gardenId = garden;
        f.type = u"drone_image"_qs;
        f.subtitle = u"user/garden1/Obstwiese_DJI_0001.jpg"_qs;
        f.geodata = DroneLayerController::pointText(48.0, 11.5);
        f.color = u"#FFFFFF"_qs;
        f.opacity = 0.8;
        f.scaleX = 2.906e-7;
        f.scaleY = 2.906e-7;
        f.rotation = 0.0;
        return GardenLayer(f);
    }
    // Changes ten of the eleven columns an update writes; the colour is the one left as it was.
    // The values differ from those drone() sets, so a column shows whether it was written.
    static GardenLayer edited(const GardenLayer &layer, const QString &title)
    {
        GardenLayer::Changes c;
        c.title = title;
        c.opacity = 0.55;
        c.scaleX = 3e-7;
        c.scaleY = 4e-7;
        c.rotation = 0.25;
        c.maskTolerance = 0.3;
        c.displayOrder = 4;
        c.maskColor = std::optional<QString>(u"black"_qs);
        c.brightness = std::optional<double>(-0.2);
        c.geodata = std::optional<Json>(Json::parse("{\"type\":\"Point\",\"coordinates\":[11.6,48.1]}"));
        return layer.copyWith(c);
    }
    static QStringList titles(const QList<GardenLayer> &layers)
    {
        QStringList out;
        for (const GardenLayer &l : layers)
            out << l.fields().title.value_or(QString());
        return out;
    }

    // Declared first, so the folder is removed only after the helper and the controller are gone.
    QTemporaryDir m_documents;
    std::unique_ptr<hortana::infrastructure::SupabaseCloudService> m_cloud;
    std::unique_ptr<hortana::infrastructure::SupabaseCloudService> m_other;
    hortana::test::TestUser m_user;
    qint64 m_garden = 0, m_otherGarden = 0;
    std::unique_ptr<DronePhotoStorageHelper> m_storage;
    std::unique_ptr<DroneLayerController> m_controller;
};

} // namespace

TEST_F(DroneLayerCloudTest, TheCentreTextHasNoSpacesAndKeepsWholeNumbersReal)
{
    // The call takes latitude first, the text longitude first, as GeoJSON does. 48.0 must not
    // shrink to 48, because a saved layer's centre is compared with this very text.
    EXPECT_EQ(DroneLayerController::pointText(48.0, 11.5), u"{\"type\":\"Point\",\"coordinates\":[11.5,48.0]}"_qs);
    EXPECT_EQ(DroneLayerController::pointText(47.99965, 11.00058),
              u"{\"type\":\"Point\",\"coordinates\":[11.00058,47.99965]}"_qs);
    // 0.1 + 0.2 is not exactly 0.3 in binary, so the text needs all seventeen digits to give the
    // same number back.
    EXPECT_EQ(DroneLayerController::pointText(0.1 + 0.2, -3.0),
              u"{\"type\":\"Point\",\"coordinates\":[-3.0,0.30000000000000004]}"_qs);
}

TEST_F(DroneLayerCloudTest, LoadingOrdersByDisplayOrderThenOldestFirstAndKeepsOnlyThisGardensDrones)
{
    QSignalSpy changed(m_controller.get(), &DroneLayerController::changed);
    EXPECT_TRUE(awaitTask(m_controller->loadLayers(m_garden)).isEmpty());
    // An empty garden signals too, so listeners learn that the load has ended.
    EXPECT_EQ(changed.count(), 1);

    // Inserted in an order that matches neither display order nor age, so the ids cannot produce
    // the expected sequence by chance. Display order decides first: "upper older" comes after
    // "lower newer" although it is a day older.
    droneRow(m_garden, u"upper newer"_qs, 1, u"2026-03-02T10:00:00Z"_qs);
    droneRow(m_garden, u"lower newer"_qs, 0, u"2026-03-02T10:00:00Z"_qs);
    droneRow(m_garden, u"upper older"_qs, 1, u"2026-03-01T10:00:00Z"_qs);
    droneRow(m_garden, u"lower older"_qs, 0, u"2026-03-01T10:00:00Z"_qs);
    droneRow(m_otherGarden, u"someone else"_qs, 0, u"2026-03-01T10:00:00Z"_qs);
    sql(u"INSERT INTO public.garden_layers (garden_id, type, title) VALUES (%1, 'zones', 'a drawn area')"_qs.arg(
        m_garden));

    const QList<GardenLayer> loaded = awaitTask(m_controller->loadLayers(m_garden));
    EXPECT_EQ(titles(loaded), (QStringList{u"lower older"_qs, u"lower newer"_qs, u"upper older"_qs, u"upper newer"_qs}));
    EXPECT_EQ(titles(m_controller->layers()), titles(loaded));
    EXPECT_EQ(changed.count(), 2);
}

TEST_F(DroneLayerCloudTest, TwoLoadsAtOnceListEachPhotoOnce)
{
    droneRow(m_garden, u"first"_qs, 0, u"2026-03-01T10:00:00Z"_qs);
    droneRow(m_garden, u"second"_qs, 1, u"2026-03-01T10:00:00Z"_qs);
    // The garden map page loads when it opens while a garden change loads again.
    auto one = m_controller->loadLayers(m_garden);
    // Started before the first is awaited, so both are under way together. If each answer were
    // added to what is already listed, the photos would stand there twice.
    auto two = m_controller->loadLayers(m_garden);
    EXPECT_EQ(titles(awaitTask(std::move(one))), (QStringList{u"first"_qs, u"second"_qs}));
    EXPECT_EQ(titles(awaitTask(std::move(two))), (QStringList{u"first"_qs, u"second"_qs}));
    EXPECT_EQ(titles(m_controller->layers()), (QStringList{u"first"_qs, u"second"_qs}));
}

TEST_F(DroneLayerCloudTest, ANewPhotoIsStoredWithItsValuesAndAnUntitledOneAsDronePhoto)
{
    QSignalSpy changed(m_controller.get(), &DroneLayerController::changed);
    const std::optional<GardenLayer> stored = awaitTask(m_controller->saveLayerLocally(drone(m_garden)));
    ASSERT_TRUE(stored);
    ASSERT_TRUE(stored->id());
    EXPECT_EQ(stored->fields().title, std::optional<QString>(u"Drone Photo"_qs));
    // The server keeps the centre as JSON; it reads back as the same text.
    EXPECT_EQ(stored->geodata(), std::optional<QString>(u"{\"type\":\"Point\",\"coordinates\":[11.5,48.0]}"_qs));
    // A stored photo joins the list at once, without another load, and is signalled once.
    EXPECT_EQ(changed.count(), 1);
    ASSERT_EQ(m_controller->layers().size(), 1);
    EXPECT_EQ(m_controller->layers().first().id(), stored->id());

    const Json stored_row = row(*stored->id());
    EXPECT_EQ(stored_row.at("title"), "Drone Photo");
    EXPECT_EQ(stored_row.at("subtitle"), "user/garden1/Obstwiese_DJI_0001.jpg");
    EXPECT_EQ(stored_row.at("type"), "drone_image");
    EXPECT_EQ(stored_row.at("color"), "#FFFFFF");
    EXPECT_DOUBLE_EQ(stored_row.at("opacity").get<double>(), 0.8);
    EXPECT_DOUBLE_EQ(stored_row.at("scale_x").get<double>(), 2.906e-7);
    // Values the layer does not have are stored as NULL, not as a default.
    EXPECT_TRUE(stored_row.at("mask_color").is_null());
    EXPECT_TRUE(stored_row.at("brightness").is_null());
    EXPECT_EQ(stored_row.at("display_order"), 0);

    // A garden the user does not own refuses the row: nothing stored, nothing listed.
    DroneLogs logs;
    // The controller acts for the first user, but the row names the neighbour's garden.
    EXPECT_FALSE(awaitTask(m_controller->saveLayerLocally(drone(m_otherGarden))));
    EXPECT_EQ(m_controller->layers().size(), 1);
    ASSERT_FALSE(logs.lines.isEmpty());
    EXPECT_TRUE(logs.lines.last().startsWith(u"❌ Fehler beim Speichern des Drone-Layers: "_qs));
}

TEST_F(DroneLayerCloudTest, AnUpdateSetsTheElevenColumnsAndLeavesTheReferenceAlone)
{
    const GardenLayer stored = *awaitTask(m_controller->saveLayerLocally(drone(m_garden)));
    // Gives the row a width that the layer in hand does not know of, so the check at the end can
    // tell that the update left the column alone.
    sql(u"UPDATE public.garden_layers SET width = 7 WHERE id = %1"_qs.arg(*stored.id()));
    // A fresh controller whose list lacks the layer still updates the row.
    DroneLayerController fresh(*m_cloud);
    GardenLayer::Changes other;
    // These two are changed in the layer but must not reach the row.
    other.subtitle = u"changed/elsewhere.jpg"_qs;
    other.type = u"zones"_qs;
    const GardenLayer changed = edited(stored, u"Ostseite"_qs).copyWith(other);
    const std::optional<GardenLayer> updated = awaitTask(fresh.updateLayer(changed));
    ASSERT_TRUE(updated);
    // The answer is the layer as passed in, including the changed reference and type, although the
    // row keeps the old ones.
    EXPECT_EQ(*updated, changed);
    const Json r = row(*stored.id());
    EXPECT_EQ(r.at("title"), "Ostseite");
    EXPECT_DOUBLE_EQ(r.at("opacity").get<double>(), 0.55);
    EXPECT_DOUBLE_EQ(r.at("scale_x").get<double>(), 3e-7);
    EXPECT_DOUBLE_EQ(r.at("scale_y").get<double>(), 4e-7);
    EXPECT_DOUBLE_EQ(r.at("rotation").get<double>(), 0.25);
    EXPECT_EQ(r.at("mask_color"), "black");
    EXPECT_DOUBLE_EQ(r.at("mask_tolerance").get<double>(), 0.3);
    EXPECT_DOUBLE_EQ(r.at("brightness").get<double>(), -0.2);
    EXPECT_EQ(r.at("display_order"), 4);
    // The eleventh column, which edited() leaves at the value it already had.
    EXPECT_EQ(r.at("color"), "#FFFFFF");
    EXPECT_EQ(r.at("geodata"), Json::parse("{\"type\":\"Point\",\"coordinates\":[11.6,48.1]}"));
    // Not among the eleven: the reference, the type and the drawn layers' width stay.
    EXPECT_EQ(r.at("subtitle"), "user/garden1/Obstwiese_DJI_0001.jpg");
    EXPECT_EQ(r.at("type"), "drone_image");
    EXPECT_DOUBLE_EQ(r.at("width").get<double>(), 7.0);
}

TEST_F(DroneLayerCloudTest, AnUpdateWithoutIdOnlyChangesTheListAndARefusedOneKeepsTheNewValues)
{
    const GardenLayer unsaved = drone(m_garden);
    (void)awaitTask(m_controller->saveLayerLocally(unsaved));
    // Title and opacity of the garden's rows in one text, here "Drone Photo:0.8"; the same text
    // afterwards shows that neither an update nor an insert happened.
    const QString before = sqlValue(u"SELECT string_agg(title || ':' || opacity, ',') FROM public.garden_layers "
                                    "WHERE garden_id = %1"_qs.arg(m_garden));
    // The list holds only the stored layer; an id-less edit replaces nothing there and
    // sends nothing, yet answers with the layer.
    const GardenLayer idless = edited(unsaved, u"ohne Id"_qs);
    EXPECT_EQ(awaitTask(m_controller->updateLayer(idless)), std::optional<GardenLayer>(idless));
    EXPECT_EQ(sqlValue(u"SELECT string_agg(title || ':' || opacity, ',') FROM public.garden_layers "
                       "WHERE garden_id = %1"_qs.arg(m_garden)),
              before);

    // A neighbour's layer in the list: the update is refused, the list keeps the new values.
    const qint64 theirs = droneRow(m_otherGarden, u"theirs"_qs, 0, u"2026-03-01T10:00:00Z"_qs);
    DroneLayerController controller(*m_cloud);
    (void)awaitTask(controller.loadLayers(m_garden));
    const GardenLayer foreign = drone(m_otherGarden, theirs);
    (void)awaitTask(controller.updateLayer(foreign));  // not in the list yet: nothing to replace
    DroneLogs logs;
    QSignalSpy changed(&controller, &DroneLayerController::changed);
    EXPECT_FALSE(awaitTask(controller.updateLayer(edited(foreign, u"taken over"_qs))));
    // The change is signalled although the server refuses the update.
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(row(theirs).at("title"), "theirs");
    ASSERT_FALSE(logs.lines.isEmpty());
    EXPECT_TRUE(logs.lines.last().startsWith(u"❌ Fehler beim Aktualisieren des Drone-Layers: "_qs));

    // The stored layer is in the list: a refused update of it keeps the new values there.
    const GardenLayer mine = controller.layers().first();
    // Moves the row away after it was loaded: the list still holds the layer, but the user no
    // longer has the right to update it.
    sql(u"UPDATE public.garden_layers SET garden_id = %1 WHERE id = %2"_qs.arg(m_otherGarden).arg(*mine.id()));
    const GardenLayer newer = edited(mine, u"neuer Titel"_qs);
    EXPECT_FALSE(awaitTask(controller.updateLayer(newer)));
    ASSERT_EQ(controller.layers().size(), 1);
    // The list is not rolled back after a refusal, so it now differs from the stored row.
    EXPECT_EQ(controller.layers().first(), newer);
}

TEST_F(DroneLayerCloudTest, ARefusedDeleteAnswersFalseAndKeepsTheEntryAndItsPicture)
{
    // Lies inside the folder given to the storage helper, so it counts as the app's own file.
    const QString picture = QDir(m_documents.path()).filePath(u"legacy_drone.jpg"_qs);
    QFile file(picture);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("jpeg");
    file.close();
    GardenLayer::Fields f = drone(m_garden).fields();
    // The reference is the file's full path here, not a storage path as in drone().
    f.subtitle = picture;
    const GardenLayer stored = *awaitTask(m_controller->saveLayerLocally(GardenLayer(f)));
    sql(u"UPDATE public.garden_layers SET garden_id = %1 WHERE id = %2"_qs.arg(m_otherGarden).arg(*stored.id()));

    DroneLogs logs;
    EXPECT_FALSE(awaitTask(m_controller->deleteLayer(stored)));
    EXPECT_EQ(m_controller->layers().size(), 1);
    // The row has to go before the picture. In the other order a refused delete would leave a row
    // whose picture is gone.
    EXPECT_TRUE(QFile::exists(picture));
    ASSERT_FALSE(logs.lines.isEmpty());
    EXPECT_TRUE(logs.lines.last().startsWith(u"❌ Fehler beim Löschen des Drone-Layers: "_qs));

    // Back in the own garden the row goes, and then the legacy picture inside the app's folder.
    sql(u"UPDATE public.garden_layers SET garden_id = %1 WHERE id = %2"_qs.arg(m_garden).arg(*stored.id()));
    EXPECT_TRUE(awaitTask(m_controller->deleteLayer(stored)));
    EXPECT_TRUE(m_controller->layers().isEmpty());
    EXPECT_FALSE(QFile::exists(picture));
    // Counted as the database owner, so zero means removed, not merely hidden by the policies.
    EXPECT_EQ(sqlValue(u"SELECT count(*) FROM public.garden_layers WHERE id = %1"_qs.arg(*stored.id())), u"0"_qs);
}

TEST_F(DroneLayerCloudTest, ARowNamingAFileOutsideTheAppsFolderDeletesNoFile)
{
    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    const QString outside = elsewhere.filePath(u"precious.jpg"_qs);
    QFile file(outside);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("someone's file");
    file.close();
    // A path that climbs out of the app's folder counts as outside too.
    const QString climbing = m_documents.path() + u"/../"_qs + QDir(m_documents.path()).relativeFilePath(outside);
    // The first reference is a full path elsewhere. The second begins with the app's own folder,
    // so comparing only the start of the path would take it for a file inside; the steps upwards
    // have to be resolved first.
    for (const QString &reference : {outside, climbing}) {
        SCOPED_TRACE(reference.toStdString());
        GardenLayer::Fields f = drone(m_garden).fields();
        f.subtitle = reference;
        const GardenLayer stored = *awaitTask(m_controller->saveLayerLocally(GardenLayer(f)));
        EXPECT_TRUE(awaitTask(m_controller->deleteLayer(stored)));
        EXPECT_TRUE(QFile::exists(outside));
    }
}

TEST_F(DroneLayerCloudTest, DeletingALayerWithoutIdRemovesTheIdlessEntriesAndNoRow)
{
    const GardenLayer stored = *awaitTask(m_controller->saveLayerLocally(drone(m_garden)));
    (void)awaitTask(m_controller->loadLayers(m_garden));
    ASSERT_EQ(m_controller->layers().size(), 1);
    // The layer passed in has no id and the only listed entry has one, so nothing matches; the
    // answer is still true.
    EXPECT_TRUE(awaitTask(m_controller->deleteLayer(drone(m_garden))));
    EXPECT_EQ(m_controller->layers().size(), 1);
    // The row stays although the layer passed in names the same garden and picture: neither is
    // used to find rows.
    EXPECT_EQ(sqlValue(u"SELECT count(*) FROM public.garden_layers WHERE id = %1"_qs.arg(*stored.id())), u"1"_qs);
}
