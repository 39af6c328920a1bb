// Garden invites against the local cloud: the owner creates an invite valid
// for 7 days, another user finds it by code and accepts it once, which makes
// them a member in the invite's role; expired, used and own invites are
// refused by name.
#include "integration/cloud_client/cloud_client_fixture.h"
#include "integration/cloud_repos/repo_concurrency_fixture.h"

#include "domain/core/iso_date_time.h"
#include "domain/core/db_failure.h"
#include "infrastructure/repositories/garden_invite/garden_invite_repo.h"

using hortana::infrastructure::GardenInviteRepo;
using hortana::test::awaitTask;

class RepoGardenInviteTest : public hortana::test::CloudClientTest
{
protected:
    static qint64 gardenOf(hortana::infrastructure::CloudService &cloud, const QString &name)
    {
        Json row = Json::object();
        row["name"] = name.toStdString();
        const Json created = awaitTask(cloud.single(CloudQuery::from(u"gardens"_qs).insert(row).select(u"id"_qs)));
        return created["id"].get<qint64>();
    }
    static QString codeOf(const Json &invite)
    {
        return QString::fromStdString(invite["invite_code"].get<std::string>());
    }
    static QString refusalOf(const hortana::domain::Result<std::pair<qint64, QString>> &result)
    {
        if (result)
            return u"(accepted)"_qs;
        const auto *failure = hortana::domain::failureAs<hortana::domain::UnexpectedWithMessageFailure>(result.error());
        return failure ? failure->message() : result.error()->toString();
    }
    static bool seesGarden(hortana::infrastructure::CloudService &cloud, qint64 gardenId)
    {
        return awaitTask(cloud.maybeSingle(
                             CloudQuery::from(u"gardens"_qs).select(u"id"_qs).eq(u"id"_qs, QString::number(gardenId))))
            .has_value();
    }
};

TEST_F(RepoGardenInviteTest, CreatedFoundAndAcceptedOnce)
{
    const auto ida = client();
    const hortana::test::TestUser idaUser = signedInUser(*ida, u"inv-i"_qs);
    sql(u"UPDATE users SET nickname = 'Ida-invites' WHERE id = '%1'"_qs.arg(idaUser.id));
    const qint64 garden = gardenOf(*ida, u"Waldgarten"_qs);
    const QDateTime now = QDateTime::currentDateTimeUtc();
    GardenInviteRepo idaInvites(*ida, [now] { return now; });

    const std::optional<Json> invite = awaitTask(idaInvites.createInvite(garden, u"viewer"_qs));
    ASSERT_TRUE(invite.has_value());
    EXPECT_EQ((*invite)["garden_id"], garden);
    EXPECT_EQ((*invite)["invited_by"], idaUser.id.toStdString());
    EXPECT_EQ(codeOf(*invite).size(), 10);
    const auto expires = hortana::domain::parseIsoDateTime(QString::fromStdString((*invite)["expires_at"].get<std::string>()));
    ASSERT_TRUE(expires.has_value());
    EXPECT_EQ(expires->toMSecsSinceEpoch(), now.addSecs(7 * 24 * 3600).toMSecsSinceEpoch());

    const auto eve = client();
    const hortana::test::TestUser eveUser = signedInUser(*eve, u"inv-e"_qs);
    GardenInviteRepo eveInvites(*eve);
    EXPECT_FALSE(seesGarden(*eve, garden));
    EXPECT_FALSE(awaitTask(eveInvites.findByCode(u"NOSUCHCD"_qs)).has_value());
    const std::optional<Json> found = awaitTask(eveInvites.findByCode(u"  "_qs + codeOf(*invite) + u"\n"_qs));
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ((*found)["garden_name"], "Waldgarten");
    EXPECT_EQ((*found)["inviter_name"], "Ida-invites");
    EXPECT_EQ((*found)["role"], "viewer");
    EXPECT_TRUE((*found)["accepted_at"].is_null());

    EXPECT_TRUE(refusalOf(awaitTask(idaInvites.accept(codeOf(*invite)))).contains(u"own invite"_qs));
    const auto accepted = awaitTask(eveInvites.accept(u" "_qs + codeOf(*invite)));
    ASSERT_TRUE(accepted.has_value()) << refusalOf(accepted).toStdString();
    EXPECT_EQ(accepted->first, garden);
    EXPECT_EQ(accepted->second, u"viewer"_qs);
    EXPECT_EQ(sqlValue(u"SELECT role FROM garden_members WHERE garden_id = %1 AND user_id = '%2'"_qs.arg(garden).arg(eveUser.id)),
              u"viewer"_qs);
    EXPECT_FALSE((*awaitTask(eveInvites.findByCode(codeOf(*invite))))["accepted_at"].is_null());

    const auto bob = client();
    (void)signedInUser(*bob, u"inv-b"_qs);
    GardenInviteRepo bobInvites(*bob);
    EXPECT_TRUE(refusalOf(awaitTask(bobInvites.accept(codeOf(*invite)))).contains(u"already used"_qs));

    // A member does not share the garden further; only the owner invites.
    EXPECT_FALSE(awaitTask(eveInvites.createInvite(garden, u"owner"_qs)).has_value());
    EXPECT_EQ(sqlValue(u"SELECT count(*) FROM garden_members WHERE garden_id = %1"_qs.arg(garden)), u"1"_qs);
    // Members see their own membership; the owner sees the garden's.
    EXPECT_EQ(awaitTask(eve->list(CloudQuery::from(u"garden_members"_qs))).size(), 1u);
    EXPECT_EQ(awaitTask(ida->list(CloudQuery::from(u"garden_members"_qs).eq(u"garden_id"_qs, QString::number(garden)))).size(), 1u);
    EXPECT_TRUE(awaitTask(bob->list(CloudQuery::from(u"garden_members"_qs))).empty());
}

TEST_F(RepoGardenInviteTest, ExpiredForeignAndForgedInvitesAreRefused)
{
    const auto ida = client();
    (void)signedInUser(*ida, u"inv-x"_qs);
    const qint64 garden = gardenOf(*ida, u"Hof"_qs);
    GardenInviteRepo idaInvites(*ida);
    const std::optional<Json> invite = awaitTask(idaInvites.createInvite(garden, u"advisor"_qs));
    ASSERT_TRUE(invite.has_value());
    sql(u"UPDATE garden_invites SET expires_at = now() - interval '1 minute' WHERE invite_code = '%1'"_qs.arg(
        codeOf(*invite)));

    const auto eve = client();
    const hortana::test::TestUser eveUser = signedInUser(*eve, u"inv-y"_qs);
    GardenInviteRepo eveInvites(*eve);
    EXPECT_TRUE(refusalOf(awaitTask(eveInvites.accept(codeOf(*invite)))).contains(u"expired"_qs));
    EXPECT_EQ(sqlValue(u"SELECT count(*) FROM garden_members WHERE garden_id = %1"_qs.arg(garden)), u"0"_qs);
    EXPECT_FALSE(refusalOf(awaitTask(eveInvites.accept(u"NOSUCHCD"_qs))).isEmpty());

    // Only the garden's owner invites; code and acceptance are the server's.
    EXPECT_FALSE(awaitTask(eveInvites.createInvite(garden, u"owner"_qs)).has_value());
    Json forged = Json::object();
    forged["garden_id"] = garden;
    forged["role"] = "viewer";
    forged["invite_code"] = "CHOSEN01";
    forged["accepted_at"] = "2026-01-01T00:00:00Z";
    const Json stored = awaitTask(ida->single(CloudQuery::from(u"garden_invites"_qs).insert(forged).select(u"*"_qs)));
    EXPECT_NE(stored["invite_code"], "CHOSEN01");
    EXPECT_TRUE(stored["accepted_at"].is_null());
    // Nobody marks an invite as accepted or joins a garden past the procedure.
    EXPECT_THROW((void)awaitTask(ida->execute(CloudQuery::from(u"garden_invites"_qs)
                                                  .update(Json{{"accepted_at", "2026-01-01T00:00:00Z"}, {"role", "owner"}})
                                                  .eq(u"invite_code"_qs, codeOf(stored)))),
                 hortana::infrastructure::CloudServiceError);
    EXPECT_EQ(sqlValue(u"SELECT role FROM garden_invites WHERE invite_code = '%1'"_qs.arg(codeOf(stored))), u"viewer"_qs);
    EXPECT_THROW((void)awaitTask(eve->execute(CloudQuery::from(u"garden_members"_qs)
                                                  .insert(Json{{"garden_id", garden},
                                                               {"user_id", eveUser.id.toStdString()},
                                                               {"role", "owner"}}))),
                 hortana::infrastructure::CloudServiceError);
    // Others' invites are not listed.
    EXPECT_TRUE(awaitTask(eve->list(CloudQuery::from(u"garden_invites"_qs))).empty());

    const auto anon = client();
    GardenInviteRepo anonInvites(*anon);
    EXPECT_FALSE(anonInvites.uid().has_value());
    EXPECT_FALSE(awaitTask(anonInvites.createInvite(garden, u"viewer"_qs)).has_value());
    EXPECT_FALSE(awaitTask(anonInvites.findByCode(codeOf(stored))).has_value());
}

TEST_F(RepoGardenInviteTest, TwoUsersAcceptingOneCodeAtOnceLetInOne)
{
    const auto ida = client();
    (void)signedInUser(*ida, u"inv-r"_qs);
    const qint64 garden = gardenOf(*ida, u"Beet"_qs);
    GardenInviteRepo idaInvites(*ida);
    const std::optional<Json> invite = awaitTask(idaInvites.createInvite(garden, u"advisor"_qs));
    ASSERT_TRUE(invite.has_value());

    const auto eve = client();
    (void)signedInUser(*eve, u"inv-s"_qs);
    const auto bob = client();
    (void)signedInUser(*bob, u"inv-t"_qs);
    GardenInviteRepo eveInvites(*eve);
    GardenInviteRepo bobInvites(*bob);
    const auto [first, second] =
        hortana::test::awaitTogether(eveInvites.accept(codeOf(*invite)), bobInvites.accept(codeOf(*invite)));
    EXPECT_NE(first.has_value(), second.has_value());
    EXPECT_TRUE(refusalOf(first.has_value() ? second : first).contains(u"already used"_qs));
    EXPECT_EQ(sqlValue(u"SELECT count(*) FROM garden_members WHERE garden_id = %1"_qs.arg(garden)), u"1"_qs);
}

TEST_F(RepoGardenInviteTest, AMemberReadsTheSharedGardenButChangesNothingAndLeavesWithIt)
{
    const auto ida = client();
    (void)signedInUser(*ida, u"inv-m"_qs);
    const qint64 garden = gardenOf(*ida, u"Geteilt"_qs);
    Json plantRow = Json::object();
    plantRow["garden_id"] = garden;
    plantRow["plant_id"] = 1;
    const Json plant = awaitTask(ida->single(CloudQuery::from(u"gardenPlants"_qs).insert(plantRow).select(u"id"_qs)));
    Json groupRow = Json::object();
    groupRow["name"] = "Hecke";
    groupRow["gardenid"] = garden;
    (void)awaitTask(ida->execute(CloudQuery::from(u"groups"_qs).insert(groupRow)));
    GardenInviteRepo idaInvites(*ida);
    const std::optional<Json> invite = awaitTask(idaInvites.createInvite(garden, u"advisor"_qs));
    ASSERT_TRUE(invite.has_value());

    const auto eve = client();
    (void)signedInUser(*eve, u"inv-n"_qs);
    const auto bob = client();
    (void)signedInUser(*bob, u"inv-o"_qs);
    GardenInviteRepo eveInvites(*eve);
    ASSERT_TRUE(awaitTask(eveInvites.accept(codeOf(*invite))).has_value());

    const auto rowsOf = [&](hortana::infrastructure::CloudService &cloud, const QString &table, const QString &column) {
        return awaitTask(cloud.list(CloudQuery::from(table).eq(column, QString::number(garden)))).size();
    };
    EXPECT_TRUE(seesGarden(*eve, garden));
    EXPECT_EQ(rowsOf(*eve, u"gardenPlants"_qs, u"garden_id"_qs), 1u);
    EXPECT_EQ(rowsOf(*eve, u"groups"_qs, u"gardenid"_qs), 1u);
    // A private garden stays closed to everybody else.
    EXPECT_FALSE(seesGarden(*bob, garden));
    EXPECT_EQ(rowsOf(*bob, u"gardenPlants"_qs, u"garden_id"_qs), 0u);
    EXPECT_EQ(rowsOf(*bob, u"groups"_qs, u"gardenid"_qs), 0u);

    // Reading only: a member's change reaches no row.
    (void)awaitTask(eve->execute(CloudQuery::from(u"gardens"_qs).update(Json{{"name", "Mine now"}}).eq(u"id"_qs, garden)));
    EXPECT_EQ(sqlValue(u"SELECT name FROM gardens WHERE id = %1"_qs.arg(garden)), u"Geteilt"_qs);
    EXPECT_THROW((void)awaitTask(eve->execute(CloudQuery::from(u"gardenPlants"_qs).insert(plantRow))),
                 hortana::infrastructure::CloudServiceError);
    (void)awaitTask(eve->execute(CloudQuery::from(u"gardenPlants"_qs).remove().eq(u"id"_qs, plant["id"].get<qint64>())));
    EXPECT_EQ(sqlValue(u"SELECT count(*) FROM \"gardenPlants\" WHERE garden_id = %1"_qs.arg(garden)), u"1"_qs);

    // Deleting the garden takes its invites and memberships with it.
    (void)awaitTask(ida->execute(CloudQuery::from(u"gardens"_qs).remove().eq(u"id"_qs, garden)));
    EXPECT_EQ(sqlValue(u"SELECT count(*) FROM garden_members WHERE garden_id = %1"_qs.arg(garden)), u"0"_qs);
    EXPECT_EQ(sqlValue(u"SELECT count(*) FROM garden_invites WHERE garden_id = %1"_qs.arg(garden)), u"0"_qs);
}
