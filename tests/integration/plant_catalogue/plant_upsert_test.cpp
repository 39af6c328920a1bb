// Writing catalogue corrections back: the cloud row on its Latin name with the
// signed-in user's change entries, then the stored row in the local copy with
// the caller's stamp; the server's guard of provenance and ids.
#include "integration/plant_catalogue/catalogue_app_fixture.h"

#include "domain/core/db_failure.h"

#include <QUuid>

using hortana::domain::Plant;
using hortana::test::awaitTask;
using hortana::test::CatalogueApp;
namespace domain = hortana::domain;
using Json = nlohmann::ordered_json;

// The plants it writes are seen by every user: on the shared cloud every other test's
// catalogue list would show them, so it runs on a cloud of its own.
class PlantUpsertTest : public hortana::test::OwnCloudTest
{
protected:
    static Json metadataOf(const QString &latin)
    {
        return Json::parse(sqlValue(u"SELECT metadata::text FROM plants WHERE name_latin = '"_qs + latin + u"'"_qs)
                               .toStdString());
    }
    // A Latin name no other test uses; the plant goes again when the test ends, so the
    // searches of journeys that run later see the catalogue they expect.
    QString uniqueLatin()
    {
        m_made << u"Testus upsertii "_qs + QUuid::createUuid().toString(QUuid::WithoutBraces).left(8);
        return m_made.last();
    }
    void TearDown() override
    {
        for (const QString &latin : std::as_const(m_made))
            sql(u"DELETE FROM plants WHERE name_latin = '%1'"_qs.arg(latin));
    }

    QStringList m_made;
};

TEST_F(PlantUpsertTest, NewPlantThenCorrectionsRecordTheSignedInUsersChanges)
{
    const auto cloud = client();
    const auto user = signedInUser(*cloud, u"upsert-main"_qs);
    CatalogueApp app(*cloud);
    ASSERT_TRUE(awaitTask(app.repository.updateLocalFromRemote()).has_value());
    const qint64 countBefore = app.localCount();
    // Later than the cloud's stamp, so the stamp watcher leaves the copy alone.
    const QDateTime changedAt = QDateTime::currentDateTime().addSecs(3600);
    const QString latin = uniqueLatin();
    domain::PlantArgs args;
    args.family = u"Rosaceae"_qs;
    // The plant's own author field names someone else: the entries go to the signed-in user.
    args.author = u"someone-else"_qs;
    const Plant fresh(0, u"Testpflanze"_qs, latin, args);

    const auto created = awaitTask(app.repository.upsert(fresh, changedAt));
    ASSERT_TRUE(created.has_value());
    EXPECT_GT(created->plantId(), 0);
    EXPECT_EQ(created->name_common(), u"Testpflanze"_qs);
    EXPECT_EQ(metadataOf(latin), Json::parse(R"({"ai_filled": {}, "default_filled": {}, "existing_filled": {}})"));
    EXPECT_EQ(app.localCount(), countBefore + 1);
    EXPECT_EQ(awaitTask(app.local.getLastModifiedTimestamp())->toSecsSinceEpoch(), changedAt.toSecsSinceEpoch());

    const auto corrected = awaitTask(app.repository.upsert(
        created->copyWith({.family = u"Fagaceae"_qs, .height = domain::Number(4.5)}), changedAt.addSecs(1)));
    ASSERT_TRUE(corrected.has_value());
    EXPECT_EQ(corrected->plantId(), created->plantId());
    const Json meta = metadataOf(latin);
    const std::string key = "user_filled-" + user.id.toStdString();
    ASSERT_TRUE(meta.contains(key)) << meta.dump();
    EXPECT_FALSE(meta.contains("user_filled-someone-else"));
    const Json entry = meta[key];
    EXPECT_EQ(entry["family"], "Rosaceae → Fagaceae");
    ASSERT_TRUE(entry.contains("height"));
    EXPECT_TRUE(QString::fromStdString(entry["height"].get<std::string>()).endsWith(u"1 → 4.5"_qs)) << entry.dump();
    EXPECT_FALSE(entry.contains("id"));
    EXPECT_FALSE(entry.contains("date"));
    ASSERT_TRUE(entry.contains("last_update"));
    EXPECT_TRUE(QString::fromStdString(entry["last_update"].get<std::string>()).endsWith(u":00.000Z"_qs));
    EXPECT_EQ(entry.size(), 3u) << entry.dump();

    // The local row is the stored one, and the local stamp the caller's time.
    const auto local = awaitTask(app.local.getOneByID(created->plantId()));
    ASSERT_TRUE(local.has_value());
    EXPECT_EQ(local->family(), u"Fagaceae"_qs);
    EXPECT_EQ(local->name_common(), u"Testpflanze"_qs);
    EXPECT_EQ(awaitTask(app.local.getLastModifiedTimestamp())->toSecsSinceEpoch(), changedAt.addSecs(1).toSecsSinceEpoch());

    // Nothing changed: the earlier entry stays.
    ASSERT_TRUE(awaitTask(app.repository.upsert(*corrected, changedAt.addSecs(2))).has_value());
    EXPECT_EQ(metadataOf(latin)[key], entry);
}

TEST_F(PlantUpsertTest, RefusedWriteLeavesTheLocalCopyUntouched)
{
    const auto cloud = client();
    (void)signedInUser(*cloud, u"upsert-refused"_qs);
    CatalogueApp app(*cloud);
    ASSERT_TRUE(awaitTask(app.repository.updateLocalFromRemote()).has_value());
    const qint64 before = app.localCount();
    const auto stampBefore = awaitTask(app.local.getLastModifiedTimestamp());
    // The cloud refuses a blank Latin name.
    const auto refused = awaitTask(app.repository.upsert(Plant(0, u"Namenlos"_qs, u" "_qs), QDateTime::currentDateTime()));
    ASSERT_FALSE(refused.has_value());
    EXPECT_TRUE(domain::isFailure<domain::UpsertFailure>(refused.error()));
    EXPECT_EQ(app.localCount(), before);
    EXPECT_EQ(*awaitTask(app.local.getLastModifiedTimestamp()), *stampBefore);
}

TEST_F(PlantUpsertTest, ServerKeepsIdsAndOtherUsersProvenance)
{
    const auto cloud = client();
    const auto user = signedInUser(*cloud, u"upsert-guard"_qs);
    CatalogueApp app(*cloud);
    const QString latin = uniqueLatin();
    const auto created = awaitTask(app.remote.upsert(Plant(0, u"Wache"_qs, latin), QDateTime::currentDateTime()));
    ASSERT_TRUE(created.has_value());
    const QString id = QString::number(created->plantId());
    sql(u"UPDATE plants SET metadata = metadata || '{\"user_filled-other\": {\"family\": \"a → b\"}}' WHERE id = "_qs + id);

    const auto refusedWith = [&](Json values) {
        CloudQuery query = CloudQuery::from(u"plants"_qs);
        query.update(std::move(values)).eq(u"id"_qs, hortana::infrastructure::FilterValue(created->plantId()));
        try {
            (void)awaitTask(cloud->execute(std::move(query)));
        } catch (const hortana::infrastructure::CloudServiceError &error) {
            return error.code();
        }
        return QString();
    };
    Json forged = metadataOf(latin);
    forged["user_filled-other"] = Json::object();
    EXPECT_EQ(refusedWith(Json{{"metadata", forged}}), u"42501"_qs);
    Json removed = metadataOf(latin);
    removed.erase("user_filled-other");
    EXPECT_EQ(refusedWith(Json{{"metadata", removed}}), u"42501"_qs);
    EXPECT_EQ(refusedWith(Json{{"id", created->plantId() + 100000}}), u"42501"_qs);
    // The caller's own key is theirs to write.
    Json own = metadataOf(latin);
    own["user_filled-" + user.id.toStdString()] = Json{{"family", "x → y"}};
    EXPECT_EQ(refusedWith(Json{{"metadata", own}}), QString());
    // The other user's entry survives a correction through the repository.
    const auto corrected = awaitTask(app.remote.upsert(created->copyWith({.family = u"Fagaceae"_qs}), QDateTime()));
    ASSERT_TRUE(corrected.has_value());
    EXPECT_EQ(metadataOf(latin)["user_filled-other"]["family"], "a → b");
}

TEST_F(PlantUpsertTest, OnlyAdministratorsMarkPlantsPublicOrChangeWhoSeesThem)
{
    const auto cloud = client();
    const auto user = signedInUser(*cloud, u"upsert-visibility"_qs);
    CatalogueApp app(*cloud);
    const auto withPermission = [](const QString &latin, const QString &permission) {
        domain::PlantArgs args;
        args.read_permission = permission;
        return Plant(0, u"Sichtbar"_qs, latin, args);
    };
    struct Case
    {
        const char *what;
        QString stored;  // "" for a new plant
        QString written;
        bool admin;
        bool accepted;
    };
    const Case cases[] = {
        {"a user adds a plant of the AI editor", {}, u"USER+AI"_qs, false, true},
        {"a user adds a plant seen by everyone", {}, u"S"_qs, false, false},
        {"a user corrects a plant, its visibility kept", u"S"_qs, u"S"_qs, false, true},
        {"a user makes a plant public", u"USER"_qs, u"S"_qs, false, false},
        {"a user takes a public plant back", u"S"_qs, u"USER+AI"_qs, false, false},
        {"an administrator makes a plant public", u"USER+AI"_qs, u"S"_qs, true, true},
        {"an administrator adds a public plant", {}, u"S"_qs, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        sql(u"UPDATE users SET role = '%1' WHERE id = '%2'"_qs.arg(c.admin ? u"admin"_qs : u"user"_qs, user.id));
        const QString latin = uniqueLatin();
        if (!c.stored.isEmpty())
            sql(u"INSERT INTO plants (name_latin, name_common, read_permission) VALUES ('%1', 'Sichtbar', '%2')"_qs
                    .arg(latin, c.stored));
        const auto written = awaitTask(app.remote.upsert(withPermission(latin, c.written), QDateTime::currentDateTime()));
        EXPECT_EQ(written.has_value(), c.accepted);
        const QString now = sqlValue(u"SELECT read_permission FROM plants WHERE name_latin = '%1'"_qs.arg(latin));
        EXPECT_EQ(now, c.accepted ? c.written : c.stored);
    }
}
