// Writes and procedure calls through /rest/v1: insert, upsert, update and
// delete with their returned rows, and /rest/v1/rpc.
#include "rest_probe_fixture.h"

#include "db/pg_connection.h"

using namespace hortana::test;

namespace {

// Sends inserts, upserts, updates, deletes and procedure calls over HTTP and checks both the
// answer (status, error code, returned rows) and what the table holds afterwards. The second check
// is a separate request through ids() or itemCount(), or storedPrice() where exact digits matter.
// Expected ids and counts rest on the rows the base fixture provides, six items at the start, so
// changing those rows changes the numbers here.
class RestWritesTest : public RestProbeTest
{
};

// Asks for the written rows in the body; without it an insert answers 201 with an empty body and
// an update answers 204. Tests that need a second header or another preference spell out their own
// list.
const HeaderList representation = {{"Prefer", "return=representation"}};

// An item's price as PostgreSQL keeps it, past the REST layer.
QString storedPrice(int id)
{
    // A connection of its own sees only what the request has committed.
    hortana::cloud::PgConnection connection(fixtureConninfo());
    // The cast to text keeps every digit and the scale, so 1.10 stays distinct from 1.1.
    return connection.exec(u"SELECT price::text FROM public.rest_probe_items WHERE id = $1"_qs, {QString::number(id)})
        .value(0, 0);
}

} // namespace

TEST_F(RestWritesTest, InsertReturnsTheRowsWithEmbedsOnlyWhenAsked)
{
    const HttpResult quiet = asService("POST", "/rest/v1/rest_probe_items", {{"id", 10}, {"name", "fig"}});
    EXPECT_EQ(quiet.status, 201);
    EXPECT_TRUE(quiet.body.isEmpty());

    // An array body inserts both rows in one request, and select shapes what comes back, including
    // the owner embedded through owner_id.
    const HttpResult loud = asService(
        "POST", "/rest/v1/rest_probe_items?select=id,name,tags,rest_probe_owners(name)",
        nlohmann::json::array({{{"id", 11}, {"name", "kiwi"}, {"owner_id", 2}}, {{"id", 12}, {"name", "lime"}, {"owner_id", 1}}}),
        representation);
    ASSERT_EQ(loud.status, 201) << loud.text();
    const auto rows = loud.json();
    ASSERT_EQ(rows.size(), 2u);
    // Row 0 is kiwi with owner_id 2, so this relies on the rows coming back in the order they were
    // sent.
    EXPECT_EQ(rows[0]["rest_probe_owners"]["name"], "Bo");
    EXPECT_EQ(rows[1]["tags"], nlohmann::json::array()) << "a column left out takes its default";

    // This Accept type turns the answer into a bare object instead of a list of one, so the name
    // is read without an index.
    const HttpResult single = asService("POST", "/rest/v1/rest_probe_items", {{"id", 13}, {"name", "date"}},
                                        {{"Prefer", "return=representation"},
                                         {"Accept", "application/vnd.pgrst.object+json"}});
    EXPECT_EQ(single.json()["name"], "date");

    // The id is new, so the clash comes from the name alone: apple is already taken. 23505 is
    // PostgreSQL's unique violation.
    const HttpResult duplicate = asService("POST", "/rest/v1/rest_probe_items", {{"id", 14}, {"name", "apple"}});
    EXPECT_EQ(duplicate.status, 409);
    EXPECT_EQ(duplicate.json()["code"], "23505");
    EXPECT_NE(duplicate.json()["message"].get<std::string>().find("duplicate key"), std::string::npos);
    const HttpResult unknown = asService("POST", "/rest/v1/rest_probe_items", {{"id", 15}, {"colour", "red"}});
    EXPECT_EQ(unknown.status, 400);
    EXPECT_EQ(unknown.json()["code"], "PGRST204");
    // A bare number is valid JSON but names no columns, so it is refused as a bad request.
    EXPECT_EQ(asService("POST", "/rest/v1/rest_probe_items", nlohmann::json(42)).status, 400);
}

TEST_F(RestWritesTest, UpsertMergesOrIgnoresOnTheConflictColumns)
{
    // The clash is on name, so the existing apple row takes the new note. The status is 201 even
    // though no row is added.
    const HttpResult merged = asService("POST", "/rest/v1/rest_probe_items?on_conflict=name&select=id,name,note",
                                        {{"id", 1}, {"name", "apple"}, {"note", "green"}},
                                        {{"Prefer", "resolution=merge-duplicates,return=representation"}});
    ASSERT_EQ(merged.status, 201) << merged.text();
    EXPECT_EQ(merged.json(), nlohmann::json::parse(R"([{"id":1,"name":"apple","note":"green"}])"));

    // Without on_conflict the primary key is the target.
    EXPECT_EQ(asService("POST", "/rest/v1/rest_probe_items", {{"id", 2}, {"name", "pear"}, {"note", "ripe"}},
                        {{"Prefer", "resolution=merge-duplicates"}})
                  .status,
              201);
    // The upsert asked for no rows back, so a read has to show that row 2 was the one changed.
    EXPECT_EQ(ids("/rest/v1/rest_probe_items?select=id&note=eq.ripe"), (std::vector<int>{2}));

    const HttpResult ignored = asService("POST", "/rest/v1/rest_probe_items?on_conflict=name",
                                         {{"id", 3}, {"name", "50% off"}, {"note", "changed"}},
                                         {{"Prefer", "resolution=ignore-duplicates,return=representation"}});
    // A skipped row is not returned, hence the empty list; the next read shows that row 3 still
    // has its old note.
    EXPECT_EQ(ignored.json(), nlohmann::json::array());
    EXPECT_EQ(ids("/rest/v1/rest_probe_items?select=id&note=eq.sale"), (std::vector<int>{3}));
}

TEST_F(RestWritesTest, UpdateAndDeleteHitOnlyFilteredRows)
{
    // The encoded filter value is {deal}, and cs means contains: rows whose tags include deal are
    // updated, here 3 and 4.
    const HttpResult updated = asService("PATCH", "/rest/v1/rest_probe_items?tags=cs.%7Bdeal%7D&select=id,note",
                                         {{"note", "sold"}}, representation);
    ASSERT_EQ(updated.status, 200) << updated.text();
    EXPECT_EQ(updated.json().size(), 2u);
    EXPECT_EQ(ids("/rest/v1/rest_probe_items?select=id&note=eq.sold&order=id"), (std::vector<int>{3, 4}));
    EXPECT_EQ(asService("PATCH", "/rest/v1/rest_probe_items?id=eq.1", {{"note", "plain"}}).status, 204);

    const HttpResult none = asService("PATCH", "/rest/v1/rest_probe_items?id=eq.99", {{"note", "x"}},
                                      {{"Prefer", "return=representation"},
                                       {"Accept", "application/vnd.pgrst.object+json"}});
    // Asking for a single object makes zero matches an error, where a list would simply be empty.
    EXPECT_EQ(none.status, 406);
    EXPECT_EQ(none.json()["code"], "PGRST116");

    const HttpResult deleted = asService("DELETE", "/rest/v1/rest_probe_items?id=in.(5,6)&select=name", nullptr,
                                         representation);
    ASSERT_EQ(deleted.status, 200);
    EXPECT_EQ(deleted.json(), nlohmann::json::parse(R"([{"name":"Smith, John"},{"name":"plum_tree"}])"));
    // Six items less the two deleted.
    EXPECT_EQ(itemCount(), 4);

    // A single-object delete that matches two rows deletes nothing.
    const HttpResult refused = asService("DELETE", "/rest/v1/rest_probe_items?id=in.(1,2)", nullptr,
                                         {{"Prefer", "return=representation"},
                                          {"Accept", "application/vnd.pgrst.object+json"}});
    EXPECT_EQ(refused.status, 406);
    // Rows 1 and 2 both survive, so the count stays at the 4 left by the delete above.
    EXPECT_EQ(itemCount(), 4);
}

TEST_F(RestWritesTest, ProceduresTakeNamedArgumentsAndAnswerJson)
{
    // A scalar result is the whole JSON body, with no list or object around it.
    EXPECT_EQ(asService("POST", "/rest/v1/rpc/rest_probe_add", {{"a", 2}, {"b", 3}}).json(), 5);
    EXPECT_EQ(asService("POST", "/rest/v1/rpc/rest_probe_add", {{"a", 2}}).json(), 3) << "b has a default";
    // A GET takes the arguments from the query string, as text: 40 and 2 still add up to 42.
    EXPECT_EQ(asService("GET", "/rest/v1/rpc/rest_probe_add?a=40&b=2").json(), 42);

    // A set of rows takes filters, order and limit like a table.
    const HttpResult cheap =
        asService("POST", "/rest/v1/rpc/rest_probe_cheap?select=id&name=neq.apple&order=id.desc", {{"max_price", 2}});
    ASSERT_EQ(cheap.status, 200) << cheap.text();
    // The argument travels in the body, while the filter and order in the URL apply to the rows
    // the procedure returns: apple is dropped and the rest come highest id first.
    EXPECT_EQ(cheap.json(), nlohmann::json::parse(R"([{"id":3},{"id":2}])"));

    EXPECT_EQ(asService("POST", "/rest/v1/rpc/rest_probe_nothing", nlohmann::json::object()).status, 204);
    // Argument names are part of finding the procedure, so an unknown c gives the same 404 as a
    // procedure that does not exist.
    const HttpResult unknownArg = asService("POST", "/rest/v1/rpc/rest_probe_add", {{"a", 1}, {"c", 2}});
    EXPECT_EQ(unknownArg.status, 404);
    EXPECT_EQ(unknownArg.json()["code"], "PGRST202");
    EXPECT_EQ(asService("POST", "/rest/v1/rpc/no_such_function", nlohmann::json::object()).status, 404);
    const HttpResult badValue = asService("POST", "/rest/v1/rpc/rest_probe_add", {{"a", "1); DROP TABLE x; --"}});
    EXPECT_EQ(badValue.status, 400);
    // 22P02 is PostgreSQL failing to read a text as the argument's type: the whole string arrived
    // as one value, not as SQL.
    EXPECT_EQ(badValue.json()["code"], "22P02");
}

TEST_F(RestWritesTest, AFailedRequestLeavesNoTransactionBehind)
{
    // More failures than workers, each read after them on a connection a failure left.
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(asService("POST", "/rest/v1/rest_probe_items", {{"id", 100 + i}, {"name", "apple"}}).status, 409);
    // PostgreSQL refuses every statement in a failed transaction until it is rolled back, so a
    // connection left in one would fail this read.
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(ids("/rest/v1/rest_probe_items?select=id&id=eq.1"), (std::vector<int>{1}));
    // Still the six items from the start: none of the twenty inserts left a row.
    EXPECT_EQ(itemCount(), 6);
}

TEST_F(RestWritesTest, ReadsCannotWriteAndTheirSettingsEndWithThem)
{
    // A GET runs read-only: a procedure that writes is refused and changes nothing.
    const HttpResult viaGet = asService("GET", "/rest/v1/rpc/rest_probe_rename?new_name=quince");
    EXPECT_EQ(viaGet.status, 405) << viaGet.text();
    // 25006 is PostgreSQL's error for a write inside a read-only transaction.
    EXPECT_EQ(viaGet.json()["code"], "25006");
    EXPECT_EQ(ids("/rest/v1/rest_probe_items?select=id&name=eq.quince"), std::vector<int>{});

    // The same call as a POST writes: the read-only setting and the role ended with the read.
    const HttpResult viaPost = asService("POST", "/rest/v1/rpc/rest_probe_rename", {{"new_name", "quince"}});
    EXPECT_EQ(viaPost.status, 200) << viaPost.text();
    EXPECT_EQ(ids("/rest/v1/rest_probe_items?select=id&name=eq.quince"), std::vector<int>{1});

    // An anonymous read sees only visible rows; the service read right after it sees them all.
    for (int i = 0; i < 5; ++i) {
        // Row 3 is hidden from the anonymous key, so a role left on a reused connection would make
        // the service read below come back empty. Alternating repeats that handover.
        EXPECT_EQ(ids("/rest/v1/rest_probe_items?select=id&id=eq.3", {}, http->env().anonKey), std::vector<int>{});
        EXPECT_EQ(ids("/rest/v1/rest_probe_items?select=id&id=eq.3"), std::vector<int>{3});
    }
}

TEST_F(RestWritesTest, NumbersReachTheDatabaseWithEveryDigitTheyWereSentWith)
{
    // Sent as text: a JSON library would read both as doubles first.
    const QString key = http->env().serviceKey;
    // 23 digits are more than a double can hold, which keeps about 17.
    EXPECT_EQ(http->send("POST", "/rest/v1/rest_probe_items",
                         R"({"id": 20, "name": "large", "price": 12345678901234567890123})", {}, key)
                  .status,
              201);
    // The trailing zero is the point here, since a double would come back as 1.1. The array form
    // of the body is covered as well.
    EXPECT_EQ(http->send("POST", "/rest/v1/rest_probe_items", R"([{"id": 21, "name": "tenth", "price": 1.10}])", {},
                         key)
                  .status,
              201);
    // Read from PostgreSQL directly, because parsing a JSON answer in the test could itself round
    // the price.
    EXPECT_EQ(storedPrice(20), u"12345678901234567890123"_qs);
    EXPECT_EQ(storedPrice(21), u"1.10"_qs);

    EXPECT_EQ(http->send("PATCH", "/rest/v1/rest_probe_items?id=eq.21", R"({"price": 98765432109876543210.50})", {},
                         key)
                  .status,
              204);
    EXPECT_EQ(storedPrice(21), u"98765432109876543210.50"_qs);

    // A procedure's argument too: as a double this bound would round up to
    // 0.5 and take in the item priced 0.5.
    const HttpResult cheap = http->send("POST", "/rest/v1/rpc/rest_probe_cheap?select=id",
                                        R"({"max_price": 0.49999999999999999999})", {}, key);
    ASSERT_EQ(cheap.status, 200) << cheap.text();
    // A set of rows with no match is an empty list with status 200, unlike the 204 of a procedure
    // that returns nothing.
    EXPECT_EQ(cheap.json(), nlohmann::json::array());
}
