// Identification photos offered to the plant image collection, against the
// local cloud: notes and uploads per photo, the submissions the edge function
// "contribute-plant-image" records, and what it refuses.
#include "integration/cloud_client/cloud_client_fixture.h"

#include "infrastructure/cloud/cloud_function_error.h"
#include "infrastructure/db/open_connection.h"
#include "infrastructure/repositories/note/note_multisource_repository_impl.h"
#include "infrastructure/repositories/note/outbox_note_queue.h"
#include "services/photos/identification_photo_contribution_service.h"

#include <QImage>
#include <QTemporaryDir>

using hortana::infrastructure::CloudFunctionError;
using hortana::infrastructure::NoteLocalDataSource;
using hortana::infrastructure::NoteMultisourceRepositoryImpl;
using hortana::infrastructure::NotePhotoLocalDataSource;
using hortana::infrastructure::NoteSupabaseDataSource;
using hortana::infrastructure::OutboxNoteQueue;
using hortana::infrastructure::OutboxRepository;
using hortana::infrastructure::SupabaseCloudService;
using hortana::test::awaitTask;
using namespace hortana::services;
namespace db = hortana::infrastructure::db;

namespace {

// Drives the real contribution service and the "contribute-plant-image" function as a signed-in
// user, then reads the resulting rows back with SQL instead of trusting what the calls return.
// SetUp builds the note repository over a temporary local database and the cloud client, and
// service() hands that repository to a new contribution service. Tests reach the function through
// the service or by a direct call with a hand-made JSON body. Row counts hold because
// submissions() looks only at the user signed in for the running test.
class SvcPlantImageContributionTest : public hortana::test::CloudClientTest
{
protected:
    void SetUp() override
    {
        CloudClientTest::SetUp();
        // The database, prefs.json and the test photos all live in this directory. A fatal failure
        // here ends SetUp, and GoogleTest then skips the test body.
        ASSERT_TRUE(m_dir.isValid());
        m_cloud = client();
        m_user = signedInUser(*m_cloud, u"contribute"_qs);
        m_database = std::make_unique<db::LocalDriftDatabase>(db::openConnection(m_dir.path()));
        m_preferences = std::make_unique<hortana::infrastructure::KeyValueStore>(m_dir.filePath(u"prefs.json"_qs));
        // The callbacks below capture this raw pointer and own nothing; m_cloud is declared before
        // the members that keep them, so it is destroyed after them.
        SupabaseCloudService *cloud = m_cloud.get();
        // Reads the session on each call, so a later sign-in or sign-out is seen; without a
        // session it gives an empty string.
        const auto userId = [cloud] {
            return cloud->auth().currentSession() ? cloud->auth().currentSession()->user.id : QString();
        };
        m_outbox = std::make_shared<OutboxRepository>(*m_database, [userId]() -> std::optional<QString> { return userId(); });
        m_queue = std::make_unique<OutboxNoteQueue>(*m_outbox);
        m_remote = std::make_unique<NoteSupabaseDataSource>(*m_cloud, *m_preferences, [] { return true; }, userId);
        m_local = std::make_unique<NoteLocalDataSource>(*m_database);
        m_photos = std::make_unique<NotePhotoLocalDataSource>(*m_database);
        // Both checks, the immediate one and the awaited one, report a connection, so the
        // repository is never told that it is offline.
        NoteMultisourceRepositoryImpl::Connectivity connectivity{[] { return true; },
                                                                 []() -> QCoro::Task<bool> { co_return true; }};
        m_notes = std::make_shared<NoteMultisourceRepositoryImpl>(*m_remote, *m_local, *m_photos, *m_queue, connectivity,
                                                                  userId);
        // Takes whichever plant has the lowest id, so no test depends on a fixed catalogue id.
        // Both names come from the same row and therefore match it.
        m_plantId = sqlValue(u"SELECT min(id) FROM public.plants"_qs).toLongLong();
        m_plant = sqlValue(u"SELECT name_latin FROM public.plants WHERE id = %1"_qs.arg(m_plantId));
        m_common = sqlValue(u"SELECT name_common FROM public.plants WHERE id = %1"_qs.arg(m_plantId));
    }

    // Inserts through the signed-in client with nothing but a name, and returns the id the cloud
    // assigned, which later appears in the storage paths.
    qint64 garden(const QString &name)
    {
        Json row = Json::object();
        row["name"] = name.toStdString();
        const Json stored = awaitTask(m_cloud->single(CloudQuery::from(u"gardens"_qs).insert(row).select(u"id"_qs)));
        return stored["id"].get<qint64>();
    }

    // An empty id stands for a plant not yet saved. The ids the tests pass, such as 345, are not
    // inserted as garden plants here; they only have to reappear in the notes and paths.
    hortana::domain::GardenPlant gardenPlant(qint64 gardenId, std::optional<qint64> id)
    {
        hortana::domain::GardenPlant::Fields fields;
        fields.id = id;
        fields.gardenId = gardenId;
        fields.plant = hortana::domain::Plant(m_plantId, m_common, m_plant);
        return hortana::domain::GardenPlant(std::move(fields));
    }

    QString photo(const QString &name, QColor color)
    {
        QImage image(800, 600, QImage::Format_RGB32);
        image.fill(color);
        const QString path = m_dir.filePath(name);
        // EXPECT, because an ASSERT macro returns without a value and would not compile in a
        // function returning a QString.
        EXPECT_TRUE(image.save(path));
        return path;
    }

    IdentificationPhotoContributionService service()
    {
        // The callback holds its own shared pointer, so the repository lives at least as long as
        // the service's copy of it.
        auto notes = m_notes;
        return IdentificationPhotoContributionService(
            *m_cloud, [notes]() -> std::shared_ptr<hortana::domain::NoteRepository> { return notes; },
            std::make_shared<NotePhotoUploadService>(*m_cloud), ImageCompressionHelper(m_dir.path()));
    }

    // The text in `where` is appended to an existing condition, so it must begin with AND. All
    // three values go in through one arg() call, so a percent sign inside one of them is not taken
    // for a placeholder.
    QString submissions(const QString &what, const QString &where = {}) const
    {
        return sqlValue(u"SELECT %1 FROM public.plant_image_submissions WHERE user_id = '%2' %3"_qs.arg(what, m_user.id, where));
    }

    // Gives the status of a CloudFunctionError, or 200 when the call returns normally. Any other
    // exception passes through and fails the test.
    int refusal(const Json &body)
    {
        try {
            (void)awaitTask(m_cloud->invokeFunction(u"contribute-plant-image"_qs, body));
            return 200;
        } catch (const CloudFunctionError &error) {
            return error.status();
        }
    }

    // Members are destroyed in reverse order: the repository goes before its sources and queue,
    // those before the database, and this directory last, once nothing uses the files in it.
    QTemporaryDir m_dir;
    std::unique_ptr<SupabaseCloudService> m_cloud;
    hortana::test::TestUser m_user;
    std::unique_ptr<db::LocalDriftDatabase> m_database;
    std::unique_ptr<hortana::infrastructure::KeyValueStore> m_preferences;
    std::shared_ptr<OutboxRepository> m_outbox;
    std::unique_ptr<OutboxNoteQueue> m_queue;
    std::unique_ptr<NoteSupabaseDataSource> m_remote;
    std::unique_ptr<NoteLocalDataSource> m_local;
    std::unique_ptr<NotePhotoLocalDataSource> m_photos;
    std::shared_ptr<NoteMultisourceRepositoryImpl> m_notes;
    qint64 m_plantId = 0;
    QString m_plant;
    QString m_common;
};

} // namespace

// The middle photo's file is never created, so the counts of two show that a missing file is
// passed over and the photo after it still goes through.
TEST_F(SvcPlantImageContributionTest, EachPhotoBecomesANoteAnUploadAndASubmission)
{
    const qint64 gardenId = garden(u"Obstwiese"_qs);
    const QList<IdentificationPhoto> photos{{photo(u"leaf.png"_qs, Qt::green), u"leaf"_qs},
                                            {m_dir.filePath(u"deleted.png"_qs), u"bark"_qs},
                                            {photo(u"flower.png"_qs, Qt::magenta), u"flower"_qs}};
    auto contribution = service();
    awaitTask(contribution.contribute(gardenPlant(gardenId, 345), photos, m_user.id));

    const QString notes = u"SELECT count(*) FROM public.notes WHERE user_id = '%1' AND title = '%2' AND \"gardenPlant_id\" = 345"_qs;
    // The note's title is the plant's common name. It stands inside an SQL literal, so each
    // apostrophe is doubled; replace() changes its string in place, hence the copy.
    EXPECT_EQ(sqlValue(notes.arg(m_user.id, QString(m_common).replace(u"'"_qs, u"''"_qs))), u"2"_qs);
    EXPECT_EQ(submissions(u"count(*)"_qs), u"2"_qs);
    // Sorted by organ, so the result does not depend on the order in which the rows were recorded.
    EXPECT_EQ(submissions(u"string_agg(organ, ',' ORDER BY organ)"_qs), u"flower,leaf"_qs);
    EXPECT_EQ(submissions(u"count(*)"_qs, u"AND status = 'pending' AND note_photo_id IS NOT NULL AND plant_id = %1"_qs.arg(m_plantId)),
              u"2"_qs);
    // For garden 12 this ends in "/garden12/gp345-". The closing hyphen keeps an id such as 3456
    // from matching.
    const QString prefix = m_user.id + u"/garden"_qs + QString::number(gardenId) + u"/gp345-"_qs;
    EXPECT_EQ(submissions(u"count(*)"_qs, u"AND starts_with(source_path, '%1')"_qs.arg(prefix)), u"2"_qs);
    // The uploaded objects are the compressed photos.
    EXPECT_EQ(sqlValue(u"SELECT count(*) FROM storage.objects WHERE bucket_id = 'note-photo' AND starts_with(name, '%1')"_qs.arg(prefix)),
              u"2"_qs);
}

TEST_F(SvcPlantImageContributionTest, UnsavedPlantsAndEmptyPhotoListsContributeNothing)
{
    const qint64 gardenId = garden(u"   "_qs);
    auto contribution = service();
    awaitTask(contribution.contribute(gardenPlant(gardenId, std::nullopt), {{photo(u"a.png"_qs, Qt::red), u"auto"_qs}}, m_user.id));
    EXPECT_EQ(submissions(u"count(*)"_qs), u"0"_qs);
    awaitTask(contribution.contribute(gardenPlant(gardenId, 9), {}, m_user.id));
    EXPECT_EQ(submissions(u"count(*)"_qs), u"0"_qs);

    // The same garden with a saved plant and one photo does record a row, so the zeros above come
    // from the missing id and the empty list.
    awaitTask(contribution.contribute(gardenPlant(gardenId, 9), {{photo(u"b.png"_qs, Qt::red), u"auto"_qs}}, m_user.id));
    EXPECT_EQ(submissions(u"count(*)"_qs), u"1"_qs);
    // A blank garden name: the garden plant's path form under the garden's id.
    EXPECT_EQ(submissions(u"split_part(source_path, '/', 2)"_qs), u"garden"_qs + QString::number(gardenId));
}

TEST_F(SvcPlantImageContributionTest, TheEdgeFunctionRecordsOnlyTheCallersOwnPhotosOnce)
{
    // Nothing is uploaded under this path; the function records the submission all the same.
    const QString path = m_user.id + u"/garden1/gp1-x/x-_20250101T000000.jpg"_qs;
    Json body = Json::object();
    body["plant_id"] = m_plantId;
    body["note_photo_id"] = nullptr;
    body["source_path"] = path.toStdString();
    body["organ"] = "leaf";
    const Json first = awaitTask(m_cloud->invokeFunction(u"contribute-plant-image"_qs, body)).data;
    // The default is true, so an answer without the field fails too.
    EXPECT_EQ(first.value("duplicate", true), false);
    // A repeated call finds the first submission.
    const Json again = awaitTask(m_cloud->invokeFunction(u"contribute-plant-image"_qs, body)).data;
    // The defaults differ, so two answers that both lack an id cannot compare as equal.
    EXPECT_EQ(again.value("id", qint64(0)), first.value("id", qint64(-1)));
    EXPECT_EQ(submissions(u"count(*)"_qs), u"1"_qs);

    struct Case
    {
        const char *what;
        std::function<void(Json &)> change;
        int status;
    };
    // Each case spoils one valid body. The unknown plant and the foreign note photo also move to
    // an unused path, so the submission already recorded cannot answer for them.
    const Case cases[] = {
        {"another user's folder", [](Json &b) { b["source_path"] = "00000000-0000-4000-8000-000000000000/garden1/a.jpg"; }, 403},
        {"a path leaving the folder", [this](Json &b) { b["source_path"] = (m_user.id + u"/../x/a.jpg"_qs).toStdString(); }, 403},
        {"an unknown plant", [this](Json &b) { b["plant_id"] = m_plantId + 1000000; b["source_path"] = (m_user.id + u"/p.jpg"_qs).toStdString(); }, 404},
        {"a plant id as text", [](Json &b) { b["plant_id"] = "1"; }, 400},
        {"no source path", [](Json &b) { b.erase("source_path"); }, 400},
        {"someone else's note photo", [this](Json &b) { b["note_photo_id"] = 1; b["source_path"] = (m_user.id + u"/q.jpg"_qs).toStdString(); }, 403},
    };
    for (const Case &c : cases) {
        // A fresh copy per case, so no change carries over into the next.
        Json changed = body;
        c.change(changed);
        EXPECT_EQ(refusal(changed), c.status) << c.what;
    }
    EXPECT_EQ(submissions(u"count(*)"_qs), u"1"_qs);

    // Without a session the function refuses.
    auto anonymous = client();
    // refusal() calls through the signed-in client, so the anonymous call needs its own try block.
    try {
        (void)awaitTask(anonymous->invokeFunction(u"contribute-plant-image"_qs, body));
        ADD_FAILURE() << "anonymous call accepted";
    } catch (const CloudFunctionError &error) {
        EXPECT_EQ(error.status(), 401);
    }
}

TEST_F(SvcPlantImageContributionTest, OnlyAnAdministratorDecidesAndTheDecisionNamesThem)
{
    const QString path = m_user.id + u"/r.jpg"_qs;
    Json body = Json::object();
    body["plant_id"] = m_plantId;
    body["source_path"] = path.toStdString();
    // A missing id becomes 0 and stops the test at the next line, since the updates below select
    // their row by it.
    const qint64 id = awaitTask(m_cloud->invokeFunction(u"contribute-plant-image"_qs, body)).data.value("id", qint64(0));
    ASSERT_GT(id, 0);
    // The body named no organ, so the stored value is the default.
    EXPECT_EQ(submissions(u"organ"_qs), u"auto"_qs);

    Json approved = Json::object();
    approved["status"] = "approved";
    // The submitter cannot approve their own photo, nor insert one already approved.
    const Json mine = awaitTask(m_cloud->list(CloudQuery::from(u"plant_image_submissions"_qs).update(approved).eq(u"id"_qs, id).select()));
    EXPECT_TRUE(mine.empty());
    Json forged = Json::object();
    forged["plant_id"] = m_plantId;
    forged["source_path"] = (m_user.id + u"/forged.jpg"_qs).toStdString();
    forged["status"] = "approved";
    EXPECT_THROW((void)awaitTask(m_cloud->execute(CloudQuery::from(u"plant_image_submissions"_qs).insert(forged))),
                 std::exception);

    // Another user sees nothing of it.
    auto other = client();
    (void)signedInUser(*other, u"contribute-other"_qs);
    // The query has no filter, so any submission visible to this user would fail the check.
    EXPECT_TRUE(awaitTask(other->list(CloudQuery::from(u"plant_image_submissions"_qs).select())).empty());

    auto adminClient = client();
    const auto admin = signedInUser(*adminClient, u"contribute-admin"_qs);
    // The role is set after signing in, and the same client is used on: the update below succeeds
    // without a new session.
    sql(u"UPDATE public.users SET role = 'admin' WHERE id = '%1'"_qs.arg(admin.id));
    const Json decided =
        awaitTask(adminClient->list(CloudQuery::from(u"plant_image_submissions"_qs).update(approved).eq(u"id"_qs, id).select()));
    ASSERT_EQ(decided.size(), 1u);
    // The update sent only the status, so the reviewer was filled in on the cloud's side. In SQL,
    // joining text with NULL gives NULL, so a missing reviewer would fail here as well.
    EXPECT_EQ(submissions(u"status || ' ' || reviewed_by"_qs), u"approved "_qs + admin.id);
}
