// Reads through the cloud client against the local cloud: every filter and
// modifier over a fixture table, embedded relations, procedures, and the
// row shapes list / exactly one / at most one.
#include "integration/cloud_client/cloud_client_fixture.h"

#include "infrastructure/cloud/rest_syntax.h"

using hortana::infrastructure::CloudServiceError;
using hortana::infrastructure::RestSyntax;
using hortana::test::awaitTask;

namespace {

using Json = nlohmann::ordered_json;

QStringList namesOf(const Json &rows)
{
    QStringList names;
    for (const Json &row : rows)
        names.append(QString::fromStdString(row.at("name").get<std::string>()));
    return names;
}

} // namespace

class ClientReadsTest : public hortana::test::CloudClientTest
{
};

TEST_F(ClientReadsTest, EveryFilterAndModifierSelectsTheRightRows)
{
    struct Case
    {
        const char *name;
        CloudQuery query;
        QStringList expected;
    };
    const auto items = [] { return CloudQuery::from(u"client_test_items"_qs).select(u"name"_qs); };
    const auto byId = [&] { return items().order(u"id"_qs); };
    const Case cases[] = {
        {"eq", byId().eq(u"itemKind"_qs, u"tree"_qs), {u"Apple"_qs, u"apricot"_qs}},
        {"eq number", byId().eq(u"score"_qs, 8), {u"Basil"_qs}},
        {"eq boolean", byId().eq(u"is_public"_qs, false), {u"Basil"_qs}},
        {"quoted column", byId().eq(u"\"itemKind\""_qs, u"herb"_qs), {u"Basil"_qs}},
        {"neq", byId().neq(u"itemKind"_qs, u"sale"_qs).neq(u"itemKind"_qs, u"odd"_qs),
         {u"Apple"_qs, u"apricot"_qs, u"Basil"_qs}},
        {"gt", byId().gt(u"score"_qs, 5), {u"Basil"_qs, u"say \"hi\""_qs}},
        {"gte", byId().gte(u"score"_qs, 5), {u"Apple"_qs, u"Basil"_qs, u"say \"hi\""_qs}},
        {"lt", byId().lt(u"score"_qs, 2), {u"50% off"_qs, u"a,b"_qs}},
        {"lte", byId().lte(u"score"_qs, 2), {u"50% off"_qs, u"50_ off"_qs, u"a,b"_qs}},
        {"gt on real", byId().gt(u"ratio"_qs, 1.5), {u"say \"hi\""_qs}},
        {"like is case-sensitive", byId().like(u"name"_qs, u"a%"_qs), {u"apricot"_qs, u"a,b"_qs}},
        {"ilike ignores case", byId().ilike(u"name"_qs, u"a%"_qs), {u"Apple"_qs, u"apricot"_qs, u"a,b"_qs}},
        {"ilike underscore wildcard", byId().ilike(u"name"_qs, u"50_ off"_qs),
         {u"50% off"_qs, u"50_ off"_qs, u"50x off"_qs, u"50* off"_qs}},
        {"asterisk is the percent sign's alias", byId().ilike(u"name"_qs, u"50* OFF"_qs),
         {u"50% off"_qs, u"50_ off"_qs, u"50x off"_qs, u"50* off"_qs}},
        {"ilike escaped asterisk is literal", byId().ilike(u"name"_qs, RestSyntax::escapedPattern(u"50*"_qs) + u'*'),
         {u"50* off"_qs}},
        {"ilike escaped percent is literal", byId().ilike(u"name"_qs, RestSyntax::escapedPattern(u"50%"_qs) + u'%'),
         {u"50% off"_qs}},
        {"ilike escaped underscore is literal",
         byId().ilike(u"name"_qs, RestSyntax::escapedPattern(u"50_ OFF"_qs)), {u"50_ off"_qs}},
        {"is null", byId().isNull(u"note"_qs).eq(u"itemKind"_qs, u"sale"_qs),
         {u"50% off"_qs, u"50_ off"_qs, u"50x off"_qs}},
        {"not is null", byId().notFilter(u"note"_qs, u"is"_qs, u"null"_qs),
         {u"Apple"_qs, u"Basil"_qs, u"a,b"_qs}},
        {"in with comma and quote inside values", byId().in(u"name"_qs, {u"a,b"_qs, u"say \"hi\""_qs, u"a"_qs}),
         {u"a,b"_qs, u"say \"hi\""_qs}},
        {"in numbers", byId().in(u"id"_qs, {2, 3}), {u"apricot"_qs, u"Basil"_qs}},
        {"not in", byId().notFilter(u"itemKind"_qs, u"in"_qs, u"(sale,odd)"_qs),
         {u"Apple"_qs, u"apricot"_qs, u"Basil"_qs}},
        {"raw filter", byId().filter(u"score"_qs, u"not.in"_qs, u"(0,1,2,3,5,8)"_qs), {u"say \"hi\""_qs}},
        {"raw is", byId().filter(u"ratio"_qs, u"is"_qs, u"null"_qs).eq(u"itemKind"_qs, u"tree"_qs),
         {u"apricot"_qs}},
        {"contains", byId().contains(u"tags"_qs, {u"fruit"_qs}), {u"Apple"_qs, u"apricot"_qs}},
        {"contains quoted element", byId().contains(u"tags"_qs, {u"fruit tree"_qs, u"x"_qs}), {u"a,b"_qs}},
        {"or with nested and",
         byId().orFilter(u"score.gte.8,and(\"itemKind\".eq.tree,ratio.is.null)"_qs),
         {u"apricot"_qs, u"Basil"_qs, u"say \"hi\""_qs}},
        {"or with a quoted value holding syntax",
         byId().orFilter(u"name.eq."_qs + RestSyntax::quoted(u"a,b"_qs) + u",name.eq.Apple"_qs),
         {u"Apple"_qs, u"a,b"_qs}},
        {"order descending with nulls last", items().eq(u"itemKind"_qs, u"sale"_qs).order(u"score"_qs, false, CloudQuery::Nulls::Last),
         {u"50_ off"_qs, u"50% off"_qs, u"50x off"_qs}},
        {"order ascending with nulls first", items().eq(u"itemKind"_qs, u"sale"_qs).order(u"score"_qs, true, CloudQuery::Nulls::First),
         {u"50x off"_qs, u"50% off"_qs, u"50_ off"_qs}},
        {"two sort keys", items().in(u"itemKind"_qs, {u"tree"_qs, u"odd"_qs}).order(u"itemKind"_qs).order(u"score"_qs, false),
         {u"say \"hi\""_qs, u"a,b"_qs, u"Apple"_qs, u"apricot"_qs}},
        {"limit", byId().limit(2), {u"Apple"_qs, u"apricot"_qs}},
        {"inclusive range", byId().range(1, 3), {u"apricot"_qs, u"Basil"_qs, u"50% off"_qs}},
        {"range past the end", byId().range(7, 20), {u"say \"hi\""_qs, u"50* off"_qs}},
        {"value that is SQL stays a value", byId().eq(u"name"_qs, u"x' OR '1'='1"_qs), {}},
    };
    const auto service = serviceClient();
    for (const Case &c : cases) {
        try {
            EXPECT_EQ(namesOf(awaitTask(service->list(c.query))), c.expected) << c.name;
        } catch (const std::exception &error) {
            ADD_FAILURE() << c.name << ": " << error.what();
        }
    }
}

TEST_F(ClientReadsTest, EmbeddedRelationsWithHintAndInnerFilter)
{
    const auto service = serviceClient();
    // An inner embed filtered on its own column keeps only the items of that owner.
    const Json ann = awaitTask(service->list(CloudQuery::from(u"client_test_items"_qs)
                                                 .select(u"name, client_test_owners!inner(name)"_qs)
                                                 .eq(u"client_test_owners.name"_qs, u"Ann"_qs)
                                                 .order(u"id"_qs)));
    EXPECT_EQ(namesOf(ann), (QStringList{u"Apple"_qs, u"Basil"_qs}));
    ASSERT_EQ(ann.size(), 2u);
    EXPECT_EQ(ann[0]["client_test_owners"], (Json{{"name", "Ann"}}));

    // A plain embed through the foreign key column keeps items without an owner, with null.
    const Json sale = awaitTask(service->list(CloudQuery::from(u"client_test_items"_qs)
                                                  .select(u"id, name,\n   owner:client_test_owners!owner_id ( name )"_qs)
                                                  .in(u"id"_qs, {2, 4})
                                                  .order(u"id"_qs)));
    ASSERT_EQ(sale.size(), 2u);
    EXPECT_EQ(sale[0]["owner"], (Json{{"name", "Ben"}}));
    EXPECT_TRUE(sale[1]["owner"].is_null());

    // The one-to-many side: an owner with its items as a list.
    const Json owners = awaitTask(service->list(
        CloudQuery::from(u"client_test_owners"_qs).select(u"name, client_test_items (id)"_qs).eq(u"id"_qs, 1)));
    ASSERT_EQ(owners.size(), 1u);
    EXPECT_EQ(owners[0]["client_test_items"], (Json::array({{{"id", 1}}, {{"id", 3}}})));
}

TEST_F(ClientReadsTest, ExactlyOneAndAtMostOne)
{
    const auto anon = client();
    const auto query = [] { return CloudQuery::from(u"client_test_items"_qs).select(u"id, name, ratio, tags"_qs); };

    const Json apple = awaitTask(anon->single(query().eq(u"name"_qs, u"Apple"_qs)));
    EXPECT_EQ(apple, (Json{{"id", 1}, {"name", "Apple"}, {"ratio", 0.5}, {"tags", {"fruit", "tree"}}}));

    const std::optional<Json> none = awaitTask(anon->maybeSingle(query().eq(u"name"_qs, u"Pear"_qs)));
    EXPECT_FALSE(none);
    const std::optional<Json> one = awaitTask(anon->maybeSingle(query().eq(u"id"_qs, 2)));
    ASSERT_TRUE(one);
    EXPECT_EQ((*one)["name"], "apricot");

    try {
        (void)awaitTask(anon->single(query().eq(u"name"_qs, u"Pear"_qs)));
        ADD_FAILURE() << "an empty single read succeeded";
    } catch (const CloudServiceError &error) {
        EXPECT_EQ(error.code(), u"PGRST116");
        EXPECT_TRUE(error.details().contains(u"0 rows")) << error.what();
    }
    for (auto read : {&hortana::infrastructure::CloudService::single}) {
        try {
            (void)awaitTask((anon.get()->*read)(query().eq(u"itemKind"_qs, u"tree"_qs)));
            ADD_FAILURE() << "two rows read as one";
        } catch (const CloudServiceError &error) {
            EXPECT_EQ(error.code(), u"PGRST116");
        }
    }
    try {
        (void)awaitTask(anon->maybeSingle(query().eq(u"itemKind"_qs, u"tree"_qs)));
        ADD_FAILURE() << "two rows read as at most one";
    } catch (const CloudServiceError &error) {
        EXPECT_EQ(error.code(), u"PGRST116");
    }
}

TEST_F(ClientReadsTest, AnonymousReadsSeeOnlyWhatPoliciesAllow)
{
    const auto anon = client();
    const Json rows = awaitTask(anon->list(CloudQuery::from(u"client_test_items"_qs).select(u"name"_qs).order(u"id"_qs)));
    EXPECT_FALSE(namesOf(rows).contains(u"Basil"_qs));
    EXPECT_EQ(rows.size(), 8u);
    // Asking for the private row by name does not reveal it either.
    EXPECT_FALSE(awaitTask(anon->maybeSingle(CloudQuery::from(u"client_test_items"_qs).eq(u"name"_qs, u"Basil"_qs))));
}

TEST_F(ClientReadsTest, ProceduresGiveTheirValueAndFilterTheirRows)
{
    const auto anon = client();
    EXPECT_EQ(awaitTask(anon->rpc(u"client_test_add"_qs, Json{{"a", 2}, {"b", 40}})), Json(42));
    const Json whoami = awaitTask(anon->rpc(u"client_test_whoami"_qs));
    EXPECT_EQ(whoami["role"], "anon");
    EXPECT_TRUE(whoami["uid"].is_null());

    const Json trees = awaitTask(anon->list(CloudQuery::rpc(u"client_test_items_of"_qs, Json{{"p_kind", "tree"}})
                                                .select(u"name"_qs)
                                                .order(u"score"_qs, false)));
    EXPECT_EQ(namesOf(trees), (QStringList{u"Apple"_qs, u"apricot"_qs}));
    const std::optional<Json> apricot = awaitTask(anon->maybeSingle(
        CloudQuery::rpc(u"client_test_items_of"_qs, Json{{"p_kind", "tree"}}).eq(u"id"_qs, 2)));
    ASSERT_TRUE(apricot);
    EXPECT_EQ((*apricot)["name"], "apricot");

    try {
        (void)awaitTask(anon->rpc(u"client_test_no_such_function"_qs));
        ADD_FAILURE() << "an unknown procedure answered";
    } catch (const CloudServiceError &error) {
        EXPECT_FALSE(error.code().isEmpty());
        EXPECT_GE(error.httpStatus(), 400);
    }
}
