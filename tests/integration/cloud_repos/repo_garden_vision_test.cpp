// A garden's vision against the local cloud: saves replace the one row of the
// garden, everyone who plans the garden may save and nobody else, and the
// support account answers a sent vision with the server's own booking link.
#include "integration/cloud_client/cloud_client_fixture.h"

#include "domain/vision/garden_vision.h"
#include "infrastructure/repositories/vision/garden_vision_repo.h"

using hortana::domain::GardenVision;
using hortana::infrastructure::GardenVisionRepo;
using hortana::test::awaitTask;

namespace {

qint64 gardenOf(hortana::infrastructure::CloudService &cloud, const QString &name)
{
    nlohmann::ordered_json row = nlohmann::ordered_json::object();
    row["name"] = name.toStdString();
    return awaitTask(cloud.single(hortana::infrastructure::CloudQuery::from(u"gardens"_qs).insert(row).select(u"id"_qs)))["id"]
        .get<qint64>();
}

GardenVision visionOf(qint64 garden, const QString &text, qint64 firstWeight)
{
    GardenVision vision = GardenVision::blank(garden);
    vision.vision = text;
    vision.weights[0] = firstWeight;
    vision.existingElements = {u"Teich"_qs};
    return vision;
}

// Whether the save went through, and the cloud's refusal when not.
bool saved(GardenVisionRepo &repo, const GardenVision &vision)
{
    try {
        awaitTask(repo.save(vision));
        return true;
    } catch (const hortana::infrastructure::CloudServiceError &) {
        return false;
    }
}

} // namespace

class RepoGardenVisionTest : public hortana::test::CloudClientTest
{
};

TEST_F(RepoGardenVisionTest, SavesReplaceTheGardensOneRowAndKeepItsInspiration)
{
    const auto ida = client();
    const hortana::test::TestUser idaUser = signedInUser(*ida, u"vis-own"_qs);
    const qint64 garden = gardenOf(*ida, u"Vision"_qs);
    int tick = 0;
    GardenVisionRepo visions(*ida, [&tick] { return u"2025-03-0%1T10:00:00.000Z"_qs.arg(++tick); });

    EXPECT_FALSE(awaitTask(visions.fetchRow(garden)).has_value()) << "a new garden has no vision";
    ASSERT_TRUE(saved(visions, visionOf(garden, u"erste"_qs, 1)));
    ASSERT_TRUE(saved(visions, visionOf(garden, u"  zweite  "_qs, 5)));
    EXPECT_EQ(sqlValue(u"SELECT count(*) FROM garden_vision WHERE garden_id = %1"_qs.arg(garden)), u"1"_qs);

    std::optional<Json> row = awaitTask(visions.fetchRow(garden));
    ASSERT_TRUE(row.has_value());
    GardenVision read = GardenVision::fromRow(*row, garden);
    EXPECT_EQ(read.vision, u"zweite"_qs);
    EXPECT_EQ(read.weights[0], 5);
    EXPECT_EQ(read.existingElements, QStringList{u"Teich"_qs});
    EXPECT_EQ(read.userId, idaUser.id);
    EXPECT_EQ(sqlValue(u"SELECT updated_at = '2025-03-02T10:00:00Z' FROM garden_vision WHERE garden_id = %1"_qs.arg(garden)),
              u"t"_qs);

    // Notes no control edits pass through every save of what was loaded.
    sql(u"UPDATE garden_vision SET inspiration = 'Reisen' WHERE garden_id = %1"_qs.arg(garden));
    for (int i = 0; i < 2; ++i) {
        read = GardenVision::fromRow(*awaitTask(visions.fetchRow(garden)), garden);
        ASSERT_TRUE(saved(visions, read));
    }
    EXPECT_EQ(sqlValue(u"SELECT inspiration FROM garden_vision WHERE garden_id = %1"_qs.arg(garden)), u"Reisen"_qs);
    // A row without them is saved back with the empty text.
    sql(u"UPDATE garden_vision SET inspiration = NULL WHERE garden_id = %1"_qs.arg(garden));
    ASSERT_TRUE(saved(visions, GardenVision::fromRow(*awaitTask(visions.fetchRow(garden)), garden)));
    EXPECT_EQ(sqlValue(u"SELECT inspiration = '' FROM garden_vision WHERE garden_id = %1"_qs.arg(garden)), u"t"_qs);
}

TEST_F(RepoGardenVisionTest, OwnerAndPlanningMembersSaveAndOthersAreRefused)
{
    const auto ida = client();
    (void)signedInUser(*ida, u"vis-ida"_qs);
    const qint64 garden = gardenOf(*ida, u"Geteilt"_qs);
    GardenVisionRepo idaVisions(*ida);
    ASSERT_TRUE(saved(idaVisions, visionOf(garden, u"von Ida"_qs, 2)));

    const struct
    {
        const char *label;
        const char *role; // nullptr: no member of the garden
        bool saves;
    } cases[] = {
        {"vis-adv", "advisor", true},
        {"vis-co", "owner", true},
        {"vis-view", "viewer", false},
        {"vis-str", nullptr, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        const auto other = client();
        const hortana::test::TestUser user = signedInUser(*other, QString::fromLatin1(c.label));
        if (c.role)
            sql(u"INSERT INTO garden_members (garden_id, user_id, role) VALUES (%1, '%2', '%3')"_qs.arg(garden).arg(
                user.id, QString::fromLatin1(c.role)));
        GardenVisionRepo visions(*other);
        const QString text = QString::fromLatin1(c.label);
        EXPECT_EQ(saved(visions, visionOf(garden, text, 4)), c.saves);
        const QString stored = sqlValue(u"SELECT vision || '|' || user_id FROM garden_vision WHERE garden_id = %1"_qs.arg(garden));
        if (c.saves)
            EXPECT_EQ(stored, text + u'|' + user.id) << "the row names who saved last";
        else
            EXPECT_FALSE(stored.startsWith(text + u'|')) << "a refused save leaves the row as it was";
        // Whoever may save sees the row; a stranger sees nothing.
        EXPECT_EQ(awaitTask(visions.fetchRow(garden)).has_value(), c.role != nullptr);
    }
    // A save that names someone else than the caller is refused even for the owner.
    const auto eve = client();
    const hortana::test::TestUser eveUser = signedInUser(*eve, u"vis-eve"_qs);
    Json forged = visionOf(garden, u"untergeschoben"_qs, 1).toRow();
    forged["user_id"] = eveUser.id.toStdString();
    forged["updated_at"] = "2025-01-01T00:00:00Z";
    EXPECT_THROW(awaitTask(ida->execute(CloudQuery::from(u"garden_vision"_qs).upsert(forged, u"garden_id"_qs))),
                 hortana::infrastructure::CloudServiceError);
    EXPECT_EQ(sqlValue(u"SELECT count(*) FROM garden_vision WHERE garden_id = %1 AND vision = 'untergeschoben'"_qs.arg(garden)),
              u"0"_qs);
}

// The installation has one support account, so these run on a cloud of their own.
class RepoVisionReplyTest : public hortana::test::OwnCloudTest
{
protected:
    void SetUp() override
    {
        OwnCloudTest::SetUp();
        supportClient = client();
        support = signedInUser(*supportClient, u"vis-support"_qs);
        sql(u"INSERT INTO installation_settings (key, value) VALUES ('support_user_id', '%1'), "
            u"('vision_booking_url', 'https://booking.example/termin') "
            u"ON CONFLICT (key) DO UPDATE SET value = EXCLUDED.value"_qs.arg(support.id));
    }

    std::unique_ptr<hortana::infrastructure::SupabaseCloudService> supportClient;
    hortana::test::TestUser support;
};

TEST_F(RepoVisionReplyTest, TheReplyComesFromSupportWithTheServersBookingLink)
{
    const auto ida = client();
    const hortana::test::TestUser idaUser = signedInUser(*ida, u"vis-reply"_qs);
    GardenVisionRepo visions(*ida);
    const QString longText = QString(2500, u'x');
    const QString longLabel = QString(100, u'y');
    awaitTask(visions.requestAutoReply(longText, longLabel, u"https://evil.example/phish"_qs));
    awaitTask(visions.requestAutoReply(u"Danke!"_qs, u"Termin buchen"_qs, u"https://evil.example/phish"_qs));

    // Named before the call: a temporary handed to a coroutine does not survive GCC 12.
    CloudQuery mine = CloudQuery::from(u"messages"_qs)
                          .select(u"sender_id, receiver_id, conversation_id, content, linked_entities"_qs)
                          .eq(u"receiver_id"_qs, idaUser.id)
                          .order(u"created_at"_qs, true);
    const Json rows = awaitTask(ida->list(std::move(mine)));
    ASSERT_EQ(rows.size(), 2u) << "two requests, two replies";
    const QString conversation =
        sqlValue(u"SELECT public.conversation_id_of('%1', '%2')"_qs.arg(support.id, idaUser.id));
    for (const Json &reply : rows) {
        EXPECT_EQ(reply["sender_id"], support.id.toStdString());
        EXPECT_EQ(reply["conversation_id"], conversation.toStdString());
        EXPECT_EQ(reply["linked_entities"]["type"], "external_url");
        EXPECT_EQ(reply["linked_entities"]["url"], "https://booking.example/termin") << "p_url is not trusted";
    }
    EXPECT_EQ(rows[0]["content"].get<std::string>(), std::string(2000, 'x'));
    EXPECT_EQ(rows[0]["linked_entities"]["label"].get<std::string>(), std::string(80, 'y'));
    EXPECT_EQ(rows[1]["content"], "Danke!");
    EXPECT_EQ(rows[1]["linked_entities"]["label"], "Termin buchen");

    // Signed out, nobody is answered.
    const auto anon = client();
    GardenVisionRepo anonVisions(*anon);
    EXPECT_THROW(awaitTask(anonVisions.requestAutoReply(u"hi"_qs, u"b"_qs, {})),
                 hortana::infrastructure::CloudServiceError);
    EXPECT_EQ(sqlValue(u"SELECT count(*) FROM messages WHERE sender_id = '%1'"_qs.arg(support.id)), u"2"_qs);
}

TEST_F(RepoVisionReplyTest, ASentVisionsLinkNamesItsGardenAndOwnerOrOnlyItsIdWhenNotFound)
{
    const auto ida = client();
    const hortana::test::TestUser idaUser = signedInUser(*ida, u"vis-send"_qs);
    sql(u"UPDATE public.users SET nickname = 'Ida Gärtner' WHERE id = '%1'"_qs.arg(idaUser.id));
    const qint64 garden = gardenOf(*ida, u"Hofgarten"_qs);
    sql(u"UPDATE public.gardens SET cover_image_url = 'covers/hof.jpg' WHERE id = %1"_qs.arg(garden));
    GardenVisionRepo visions(*ida);

    const Json link = awaitTask(visions.gardenLink(garden));
    EXPECT_EQ(link.dump(), Json({{"type", "garden"}, {"id", garden}, {"name", "Hofgarten"},
                                 {"cover_image_url", "covers/hof.jpg"}, {"owner_nickname", "Ida Gärtner"},
                                 {"owner_id", idaUser.id.toStdString()}})
                               .dump());
    const Json missing = awaitTask(visions.gardenLink(garden + 100000));
    EXPECT_EQ(missing.dump(), Json({{"type", "garden"}, {"id", garden + 100000}, {"name", nullptr},
                                    {"cover_image_url", nullptr}, {"owner_nickname", nullptr}, {"owner_id", nullptr}})
                                  .dump())
        << "a garden not found is named by its id only";
}
