// Writes through the cloud client against the local cloud: insert, update,
// upsert on conflict columns, delete, the rows they return, and the policies
// that keep one user's rows from another.
#include "integration/cloud_client/cloud_client_fixture.h"

#include "infrastructure/cloud/rest_syntax.h"

using hortana::infrastructure::CloudServiceError;
using hortana::test::awaitTask;

class ClientWritesTest : public hortana::test::CloudClientTest
{
};

TEST_F(ClientWritesTest, InsertUpdateUpsertDeleteReturnTheWrittenRows)
{
    const auto cloud = client();
    const hortana::test::TestUser user = signedInUser(*cloud, u"writer"_qs);
    const QString name = freshEmail(u"row"_qs);

    const Json inserted = awaitTask(
        cloud->single(CloudQuery::from(u"client_test_writes"_qs).insert(Json{{"name", name.toStdString()}, {"value", 1}}).select()));
    ASSERT_TRUE(inserted["id"].is_number_integer());
    EXPECT_EQ(inserted["user_id"], user.id.toStdString()) << "the column default took the caller's id";
    const qint64 id = inserted["id"].get<qint64>();

    const Json updated = awaitTask(cloud->list(CloudQuery::from(u"client_test_writes"_qs)
                                                   .update(Json{{"value", 2}})
                                                   .eq(u"id"_qs, id)
                                                   .eq(u"user_id"_qs, user.id)
                                                   .select(u"id, value"_qs)));
    EXPECT_EQ(updated, (Json::array({{{"id", id}, {"value", 2}}})));

    // The same name again merges into the row instead of adding one.
    const Json upserted = awaitTask(cloud->single(CloudQuery::from(u"client_test_writes"_qs)
                                                      .upsert(Json{{"name", name.toStdString()}, {"value", 3}}, u"name"_qs)
                                                      .select(u"id, value"_qs)));
    EXPECT_EQ(upserted, (Json{{"id", id}, {"value", 3}}));

    // A write without select() returns nothing and still happens.
    EXPECT_TRUE(awaitTask(cloud->execute(
                              CloudQuery::from(u"client_test_writes"_qs).update(Json{{"value", 4}}).eq(u"id"_qs, id)))
                    .is_null());
    EXPECT_EQ(sqlValue(u"SELECT value FROM client_test_writes WHERE id = %1"_qs.arg(id)), u"4");

    // Several rows at once, then a bulk delete by list.
    const QString second = name + u".2"_qs;
    const QString third = name + u".3"_qs;
    const Json many = awaitTask(cloud->list(CloudQuery::from(u"client_test_writes"_qs)
                                                .insert(Json::array({{{"name", second.toStdString()}, {"value", 5}},
                                                                     {{"name", third.toStdString()}, {"value", 6}}}))
                                                .select(u"name"_qs)));
    EXPECT_EQ(many.size(), 2u);
    const Json removed = awaitTask(cloud->list(CloudQuery::from(u"client_test_writes"_qs)
                                                   .remove()
                                                   .in(u"name"_qs, {name, second, third})
                                                   .select(u"id"_qs)));
    EXPECT_EQ(removed.size(), 3u);
    EXPECT_FALSE(awaitTask(cloud->maybeSingle(CloudQuery::from(u"client_test_writes"_qs).eq(u"id"_qs, id))));
}

TEST_F(ClientWritesTest, EveryCharacterOfAValueArrivesAsSent)
{
    const auto cloud = client();
    (void)signedInUser(*cloud, u"chars"_qs);
    // "+" must not become a blank, "%41" must not become "A", and so on.
    const QString name = freshEmail(u"chars"_qs) + u" a&b=c#d?e+f%41g/h;i'j\"k\\l(m)n,o.p:q*r!s$t@u~v^w[x]y{z}|<>`ü€😀\t"_qs;
    const Json inserted = awaitTask(cloud->single(
        CloudQuery::from(u"client_test_writes"_qs).insert(Json{{"name", name.toStdString()}}).select(u"id, name"_qs)));
    EXPECT_EQ(inserted["name"], name.toStdString());
    const auto byName = [&](CloudQuery query) { return awaitTask(cloud->list(query.select(u"id"_qs))); };
    const Json expected = Json::array({{{"id", inserted["id"]}}});
    EXPECT_EQ(byName(CloudQuery::from(u"client_test_writes"_qs).eq(u"name"_qs, name)), expected);
    EXPECT_EQ(byName(CloudQuery::from(u"client_test_writes"_qs).in(u"name"_qs, {name, u"other"_qs})), expected);
    EXPECT_EQ(byName(CloudQuery::from(u"client_test_writes"_qs).ilike(u"name"_qs, hortana::infrastructure::RestSyntax::escapedPattern(name))),
              expected);
    EXPECT_EQ(byName(CloudQuery::from(u"client_test_writes"_qs)
                         .orFilter(u"name.eq."_qs + hortana::infrastructure::RestSyntax::quoted(name) + u",id.eq.-1"_qs)),
              expected);
}

TEST_F(ClientWritesTest, UniqueViolationGivesCode23505)
{
    const auto cloud = client();
    (void)signedInUser(*cloud, u"dup"_qs);
    const std::string name = freshEmail(u"dup-row"_qs).toStdString();
    (void)awaitTask(cloud->execute(CloudQuery::from(u"client_test_writes"_qs).insert(Json{{"name", name}})));
    try {
        (void)awaitTask(cloud->execute(CloudQuery::from(u"client_test_writes"_qs).insert(Json{{"name", name}})));
        ADD_FAILURE() << "a second row with the same name was written";
    } catch (const CloudServiceError &error) {
        EXPECT_EQ(error.code(), u"23505");
        EXPECT_TRUE(error.message().contains(u"duplicate key"_qs)) << error.what();
        EXPECT_EQ(error.httpStatus(), 409);
    }
}

TEST_F(ClientWritesTest, OneUsersRowsAreOutOfAnothersReach)
{
    const auto owner = client();
    const hortana::test::TestUser ida = signedInUser(*owner, u"ida"_qs);
    const std::string name = freshEmail(u"ida-row"_qs).toStdString();
    const qint64 id = awaitTask(owner->single(
        CloudQuery::from(u"client_test_writes"_qs).insert(Json{{"name", name}, {"value", 1}}).select(u"id"_qs)))["id"]
                          .get<qint64>();

    const auto other = client();
    (void)signedInUser(*other, u"eve"_qs);
    EXPECT_FALSE(awaitTask(other->maybeSingle(CloudQuery::from(u"client_test_writes"_qs).eq(u"id"_qs, id))));
    EXPECT_EQ(awaitTask(other->list(CloudQuery::from(u"client_test_writes"_qs)
                                        .update(Json{{"value", 99}})
                                        .eq(u"id"_qs, id)
                                        .select())),
              Json::array());
    EXPECT_EQ(awaitTask(other->list(CloudQuery::from(u"client_test_writes"_qs).remove().eq(u"id"_qs, id).select())),
              Json::array());
    // A row claimed for someone else is refused by the policy's check.
    EXPECT_THROW((void)awaitTask(other->execute(CloudQuery::from(u"client_test_writes"_qs)
                                                    .insert(Json{{"name", name + ".eve"}, {"user_id", ida.id.toStdString()}}))),
                 CloudServiceError);
    EXPECT_EQ(sqlValue(u"SELECT value FROM client_test_writes WHERE id = %1"_qs.arg(id)), u"1");

    // Signed out, the same client is anonymous and may not write at all.
    awaitTask(other->auth().signOut());
    EXPECT_THROW((void)awaitTask(other->execute(
                     CloudQuery::from(u"client_test_writes"_qs).insert(Json{{"name", name + ".anon"}}))),
                 CloudServiceError);
}
