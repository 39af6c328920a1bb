// The garden tables over HTTP: an owner reads and writes their gardens and
// everything under them, a stranger reads a public garden only through its
// view and writes nothing, the unfiltered link read holds only the
// caller's links, server-counted columns stay the server's, and deleting a
// garden deletes what belongs to it.
#include "cloud_server_fixture.h"

#include <gtest/gtest.h>

using namespace hortana::test;
using nlohmann::json;

namespace {

class GardensPoliciesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const auto env = CloudEnv::fixture();
        ASSERT_TRUE(env) << "no fixture env file";
        http.emplace(*env);
        const auto a = signUpConfirmed(*http, uniqueEmail(u"garden-alice"_qs), u"secret-1"_qs);
        const auto b = signUpConfirmed(*http, uniqueEmail(u"garden-bob"_qs), u"secret-1"_qs);
        ASSERT_TRUE(a && b);
        alice = *a;
        bob = *b;
    }

    HttpResult insert(const Session &as, const QByteArray &table, const json &row) const
    {
        return http->sendJson("POST", "/rest/v1/" + table, row, {{"Prefer", "return=representation"}},
                              as.accessToken);
    }
    // Inserts as `as` and gives the new row's id; fails the test when refused.
    qint64 create(const Session &as, const QByteArray &table, const json &row) const
    {
        const HttpResult result = insert(as, table, row);
        EXPECT_EQ(result.status, 201) << table.toStdString() << ": " << result.text();
        const json rows = result.json();
        return rows.is_array() && !rows.empty() && rows[0].contains("id") ? rows[0]["id"].get<qint64>() : -1;
    }
    json get(const Session &as, const QByteArray &target) const
    {
        return http->send("GET", "/rest/v1/" + target, {}, {}, as.accessToken).json();
    }
    json asService(const QByteArray &target) const
    {
        return http->send("GET", "/rest/v1/" + target, {}, {}, http->env().serviceKey).json();
    }
    HttpResult patch(const Session &as, const QByteArray &target, const json &fields) const
    {
        return http->sendJson("PATCH", "/rest/v1/" + target, fields, {{"Prefer", "return=representation"}},
                              as.accessToken);
    }
    HttpResult remove(const Session &as, const QByteArray &target) const
    {
        return http->send("DELETE", "/rest/v1/" + target, {}, {{"Prefer", "return=representation"}},
                          as.accessToken);
    }

    static QByteArray id(qint64 value) { return QByteArray::number(value); }

    // A garden of `owner` with one plant, one group, one link and one event.
    struct Tree
    {
        qint64 garden = -1;
        qint64 plant = -1;
        qint64 group = -1;
        qint64 event = -1;
    };
    Tree plantTree(const Session &owner, const char *name, const char *visibility = "private") const
    {
        Tree tree;
        tree.garden = create(owner, "gardens",
                             {{"user_id", owner.userId.toStdString()}, {"name", name},
                              {"public_visibility", visibility}});
        tree.plant = create(owner, "gardenPlants", {{"garden_id", tree.garden}, {"plant_id", 42}, {"copies", 3}});
        tree.group = create(owner, "groups", {{"name", "row 1"}, {"gardenid", tree.garden}, {"type", "row"}});
        const HttpResult link = insert(owner, "groups_of_gardenplants",
                                       {{"gardenplantid", tree.plant}, {"groupid", tree.group}, {"orderindex", 2}});
        EXPECT_EQ(link.status, 201) << link.text();
        tree.event = create(owner, "gardenPlant_events",
                            {{"gardenplant_id", tree.plant}, {"type", "pruning"},
                             {"event_date", "2026-03-01T10:00:00Z"}, {"note", ""}});
        return tree;
    }

    std::optional<CloudHttp> http;
    Session alice;
    Session bob;
};

} // namespace

TEST_F(GardensPoliciesTest, AnOwnerReadsTheWholeRowWithItsDefaults)
{
    const qint64 garden = create(alice, "gardens", {{"user_id", alice.userId.toStdString()}, {"name", "Home"}});
    const json rows = get(alice, "gardens?id=eq." + id(garden));
    ASSERT_EQ(rows.size(), 1u) << rows.dump();
    const json &row = rows[0];
    for (const char *key : {"id", "user_id", "name", "garden_type", "hardiness_zone", "soil_type", "soil_fertility",
                            "soil_conditions", "landscape_type", "is_active", "location", "geo_data", "size",
                            "creation_date", "ph_value", "0winter_start", "1spring_start", "4summer_start",
                            "7autumn_start", "is_public", "postal_code", "country_code", "public_description",
                            "cover_image_url", "tags", "show_owner", "public_visibility", "unlocked_awards",
                            "likes_count", "views_count"})
        EXPECT_TRUE(row.contains(key)) << key;
    EXPECT_EQ(row["0winter_start"], 0);
    EXPECT_EQ(row["1spring_start"], 50);
    EXPECT_EQ(row["4summer_start"], 140);
    EXPECT_EQ(row["7autumn_start"], 240);
    EXPECT_EQ(row["country_code"], "DE");
    EXPECT_EQ(row["public_visibility"], "private");
    EXPECT_EQ(row["show_owner"], true);
    EXPECT_EQ(row["tags"], json::array());
    EXPECT_EQ(row["unlocked_awards"], json::array());

    const HttpResult plant = insert(alice, "gardenPlants", {{"garden_id", garden}, {"plant_id", 7}});
    ASSERT_EQ(plant.status, 201) << plant.text();
    EXPECT_EQ(plant.json()[0]["copies"], 1);
    EXPECT_EQ(plant.json()[0]["is_planted"], true);
    EXPECT_EQ(plant.json()[0]["plant_status"], "planted");
}

TEST_F(GardensPoliciesTest, AStrangerSeesNothingOfAPrivateGardenAndChangesNothing)
{
    const Tree tree = plantTree(alice, "Alice's private garden");

    const QByteArray byGarden = "garden_id=eq." + id(tree.garden);
    const struct
    {
        const char *what;
        QByteArray target;
    } reads[] = {{"garden", "gardens?id=eq." + id(tree.garden)},
                 {"plants", "gardenPlants?" + byGarden},
                 {"groups", "groups?gardenid=eq." + id(tree.garden)},
                 {"links", "groups_of_gardenplants?gardenplantid=eq." + id(tree.plant)},
                 {"events", "gardenPlant_events?gardenplant_id=eq." + id(tree.plant)}};
    for (const auto &read : reads) {
        EXPECT_EQ(get(bob, read.target), json::array()) << read.what;
        EXPECT_EQ(get(alice, read.target).size(), 1u) << read.what;
    }

    EXPECT_EQ(patch(bob, "gardens?id=eq." + id(tree.garden), {{"name", "taken"}}).json(), json::array());
    EXPECT_EQ(patch(bob, "gardenPlants?id=eq." + id(tree.plant), {{"copies", 99}}).json(), json::array());
    EXPECT_EQ(remove(bob, "gardenPlants?id=eq." + id(tree.plant)).json(), json::array());
    EXPECT_EQ(remove(bob, "gardens?id=eq." + id(tree.garden)).json(), json::array());
    EXPECT_EQ(asService("gardens?id=eq." + id(tree.garden))[0]["name"], "Alice's private garden");
    EXPECT_EQ(asService("gardenPlants?id=eq." + id(tree.plant))[0]["copies"], 3);

    // Writing into another user's garden, or claiming it as one's own, is refused.
    const struct
    {
        const char *what;
        QByteArray table;
        json row;
    } intrusions[] = {
        {"plant", "gardenPlants", {{"garden_id", tree.garden}, {"plant_id", 1}}},
        {"group", "groups", {{"name", "mine"}, {"gardenid", tree.garden}}},
        {"link", "groups_of_gardenplants", {{"gardenplantid", tree.plant}, {"groupid", tree.group}}},
        {"event", "gardenPlant_events",
         {{"gardenplant_id", tree.plant}, {"type", "pruning"}, {"event_date", "2026-03-02T10:00:00Z"}}},
        {"garden in alice's name", "gardens", {{"user_id", alice.userId.toStdString()}, {"name", "fake"}}},
    };
    for (const auto &intrusion : intrusions) {
        const HttpResult result = insert(bob, intrusion.table, intrusion.row);
        EXPECT_EQ(result.status, 403) << intrusion.what << ": " << result.text();
        EXPECT_EQ(result.json()["code"], "42501") << intrusion.what;
    }

    // Bob's own plant cannot be moved into Alice's garden, nor his garden given to her.
    const qint64 bobsGarden = create(bob, "gardens", {{"user_id", bob.userId.toStdString()}, {"name", "Bob's"}});
    const qint64 bobsPlant = create(bob, "gardenPlants", {{"garden_id", bobsGarden}, {"plant_id", 1}});
    EXPECT_EQ(patch(bob, "gardenPlants?id=eq." + id(bobsPlant), {{"garden_id", tree.garden}}).status, 403);
    EXPECT_EQ(patch(bob, "gardens?id=eq." + id(bobsGarden), {{"user_id", alice.userId.toStdString()}}).status, 403);
    EXPECT_EQ(asService("gardenPlants?id=eq." + id(bobsPlant))[0]["garden_id"], bobsGarden);
}

// Another user reads a public garden only through its view: the garden's rows and its
// plants' rows stay with its owner, and the view shows the boundary and the plant
// positions only at the highest level.
TEST_F(GardensPoliciesTest, APublicGardenIsReadOnlyThroughItsViewWithPositionsOnlyAtTheGeodataLevel)
{
    const json boundary = {{"points", json::array({{{"coordinates", {10.0, 50.0}}}, {{"coordinates", {10.1, 50.0}}},
                                                   {{"coordinates", {10.1, 50.1}}}})}};
    const json position = {{"coordinates", {10.05, 50.05}}};
    for (const char *visibility : {"public1_view", "public2_vision", "public3_events", "public4_geodata"}) {
        SCOPED_TRACE(visibility);
        const Tree tree = plantTree(alice, "Alice's show garden", visibility);
        ASSERT_EQ(patch(alice, "gardens?id=eq." + id(tree.garden), {{"geo_data", boundary}, {"location", "Hof 3"}}).status,
                  200);
        ASSERT_EQ(patch(alice, "gardenPlants?id=eq." + id(tree.plant), {{"geo_data", position}}).status, 200);

        for (const QByteArray &target : {"gardens?id=eq." + id(tree.garden), "gardenPlants?garden_id=eq." + id(tree.garden),
                                         "groups?gardenid=eq." + id(tree.garden),
                                         "gardenPlant_events?gardenplant_id=eq." + id(tree.plant)}) {
            EXPECT_EQ(get(bob, target), json::array()) << target.toStdString();
            EXPECT_EQ(get(alice, target).size(), 1u) << target.toStdString();
        }

        const json rows = get(bob, "public_gardens?id=eq." + id(tree.garden));
        ASSERT_EQ(rows.size(), 1u) << rows.dump();
        const json &row = rows[0];
        EXPECT_EQ(row["name"], "Alice's show garden");
        EXPECT_FALSE(row.contains("user_id"));
        EXPECT_FALSE(row.contains("location"));
        const bool positions = std::string(visibility) == "public4_geodata";
        EXPECT_EQ(row["geo_data"], positions ? boundary : json());
        const json &plant = row["public_plants"][std::to_string(tree.plant)];
        EXPECT_EQ(plant["copies"], 3);
        EXPECT_EQ(plant["geodata"], positions ? position : json());

        EXPECT_EQ(patch(bob, "gardens?id=eq." + id(tree.garden), {{"name", "taken"}}).json(), json::array());
        EXPECT_EQ(patch(bob, "gardenPlants?id=eq." + id(tree.plant), {{"copies", 99}}).json(), json::array());
        EXPECT_EQ(insert(bob, "gardenPlants", {{"garden_id", tree.garden}, {"plant_id", 1}}).status, 403);
        EXPECT_EQ(asService("gardens?id=eq." + id(tree.garden))[0]["name"], "Alice's show garden");
    }
    // Without a session nothing is readable.
    EXPECT_EQ(http->send("GET", "/rest/v1/gardens?limit=1").json(), json::array());
    EXPECT_NE(http->send("GET", "/rest/v1/public_gardens?limit=1").status, 200);
}

// A public garden names its owner (nickname, avatar and, for a message, the user id) only
// when it shows its owner; a private garden's owner is known to its owner and members.
TEST_F(GardensPoliciesTest, AGardensOwnerIsKnownToOthersOnlyWhenItIsPublicAndShowsTheOwner)
{
    ASSERT_EQ(http->sendJson("PATCH", "/rest/v1/users?id=eq." + alice.userId.toUtf8(),
                             {{"nickname", ("alice-" + alice.userId.left(8)).toStdString()},
                              {"avatar_url", "assets/icons/avatar_orchadist.jpg"}},
                             {}, alice.accessToken)
                  .status,
              204);
    // The owner's id, or null (an empty answer).
    const auto ownerFor = [&](const Session &as, qint64 garden) {
        const HttpResult answer =
            http->sendJson("POST", "/rest/v1/rpc/public_garden_owner", {{"p_garden_id", garden}}, {}, as.accessToken);
        EXPECT_LT(answer.status, 300) << answer.text();
        return answer.body.trimmed().isEmpty() ? json() : answer.json();
    };
    const json alicesId = alice.userId.toStdString();
    const struct
    {
        const char *what;
        const char *visibility;
        bool showOwner;
        bool ownerShown;
    } cases[] = {
        {"public with owner", "public1_view", true, true},
        {"public at the geodata level with owner", "public4_geodata", true, true},
        {"public without owner", "public3_events", false, false},
        {"private", "private", true, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const qint64 garden = create(alice, "gardens",
                                     {{"user_id", alicesId}, {"name", c.what}, {"public_visibility", c.visibility},
                                      {"show_owner", c.showOwner}});
        EXPECT_EQ(ownerFor(bob, garden), c.ownerShown ? alicesId : json());
        EXPECT_EQ(ownerFor(alice, garden), alicesId);
        const json rows = get(bob, "public_gardens?id=eq." + id(garden));
        if (std::string(c.visibility) == "private") {
            EXPECT_EQ(rows, json::array());
            continue;
        }
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0]["owner_nickname"].is_string(), c.ownerShown);
        EXPECT_EQ(rows[0]["owner_avatar_url"].is_string(), c.ownerShown);
    }

    // A member of a private garden reads its row and its owner.
    const qint64 shared = create(alice, "gardens", {{"user_id", alicesId}, {"name", "shared"}});
    ASSERT_EQ(http->sendJson("POST", "/rest/v1/garden_members",
                             {{"garden_id", shared}, {"user_id", bob.userId.toStdString()}, {"role", "viewer"}}, {},
                             http->env().serviceKey)
                  .status,
              201);
    EXPECT_EQ(get(bob, "gardens?id=eq." + id(shared)).size(), 1u);
    EXPECT_EQ(ownerFor(bob, shared), alicesId);
}

TEST_F(GardensPoliciesTest, TheUnfilteredLinkReadHoldsOnlyTheCallersLinks)
{
    const Tree alices = plantTree(alice, "Alice's", "public4_geodata");
    const Tree bobs = plantTree(bob, "Bob's");

    const auto linksOf = [&](const Session &as) {
        QList<qint64> plants;
        for (const json &link : get(as, "groups_of_gardenplants?select=*"))
            plants << link["gardenplantid"].get<qint64>();
        return plants;
    };
    EXPECT_EQ(linksOf(alice), QList<qint64>{alices.plant});
    EXPECT_EQ(linksOf(bob), QList<qint64>{bobs.plant});

    // Linking one's own plant to another user's group is refused too.
    const HttpResult crossed =
        insert(bob, "groups_of_gardenplants", {{"gardenplantid", bobs.plant}, {"groupid", alices.group}});
    EXPECT_EQ(crossed.status, 403) << crossed.text();
}

TEST_F(GardensPoliciesTest, LikesAndViewsAreCountedOnlyByTheServer)
{
    const HttpResult inserted = insert(alice, "gardens", {{"user_id", alice.userId.toStdString()}, {"name", "Counted"},
                                                          {"likes_count", 500}, {"views_count", 900}});
    ASSERT_EQ(inserted.status, 201) << inserted.text();
    const qint64 garden = inserted.json()[0]["id"].get<qint64>();
    EXPECT_EQ(inserted.json()[0]["likes_count"], 0);
    EXPECT_EQ(inserted.json()[0]["views_count"], 0);

    for (const char *column : {"likes_count", "views_count"}) {
        const HttpResult raised = patch(alice, "gardens?id=eq." + id(garden), {{column, 10}});
        EXPECT_EQ(raised.status, 403) << column << ": " << raised.text();
        EXPECT_EQ(raised.json()["code"], "42501") << column;
    }
    // The whole row written back, with the stored counts, passes.
    json whole = get(alice, "gardens?id=eq." + id(garden))[0];
    whole["name"] = "Renamed";
    const HttpResult saved = patch(alice, "gardens?id=eq." + id(garden), whole);
    ASSERT_EQ(saved.status, 200) << saved.text();
    EXPECT_EQ(saved.json()[0]["name"], "Renamed");

    ASSERT_EQ(http->sendJson("PATCH", "/rest/v1/gardens?id=eq." + id(garden), {{"likes_count", 3}}, {},
                             http->env().serviceKey)
                  .status,
              204);
    EXPECT_EQ(asService("gardens?id=eq." + id(garden))[0]["likes_count"], 3);
}

TEST_F(GardensPoliciesTest, DeletingAGardenDeletesEverythingUnderIt)
{
    const Tree tree = plantTree(alice, "Short-lived");
    const Tree kept = plantTree(alice, "Kept");

    ASSERT_EQ(remove(alice, "gardens?id=eq." + id(tree.garden)).status, 200);
    EXPECT_EQ(asService("gardenPlants?garden_id=eq." + id(tree.garden)), json::array());
    EXPECT_EQ(asService("groups?gardenid=eq." + id(tree.garden)), json::array());
    EXPECT_EQ(asService("groups_of_gardenplants?gardenplantid=eq." + id(tree.plant)), json::array());
    EXPECT_EQ(asService("gardenPlant_events?id=eq." + id(tree.event)), json::array());

    EXPECT_EQ(asService("gardenPlants?garden_id=eq." + id(kept.garden)).size(), 1u);
    EXPECT_EQ(asService("groups_of_gardenplants?gardenplantid=eq." + id(kept.plant)).size(), 1u);
    EXPECT_EQ(asService("gardenPlant_events?id=eq." + id(kept.event)).size(), 1u);
}

TEST_F(GardensPoliciesTest, BadValuesAreRefusedWithoutAWrite)
{
    const qint64 garden = create(alice, "gardens", {{"user_id", alice.userId.toStdString()}, {"name", "Checked"}});
    const struct
    {
        const char *what;
        json row;
    } bad[] = {{"unknown layer", {{"garden_id", garden}, {"plant_id", 1}, {"layer", "Z"}}},
               {"unknown status", {{"garden_id", garden}, {"plant_id", 1}, {"plant_status", "gone"}}},
               {"no garden", {{"plant_id", 1}}},
               {"no plant", {{"garden_id", garden}}}};
    for (const auto &row : bad)
        EXPECT_EQ(insert(alice, "gardenPlants", row.row).status / 100, 4) << row.what;
    EXPECT_EQ(asService("gardenPlants?garden_id=eq." + id(garden)), json::array());
    EXPECT_EQ(insert(alice, "gardens", {{"user_id", alice.userId.toStdString()}}).status / 100, 4)
        << "a garden needs a name";
}
