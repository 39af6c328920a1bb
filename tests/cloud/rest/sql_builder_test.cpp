// SQL from REST queries: request values only ever travel as parameters, names
// only as quoted identifiers, and embeds follow the foreign keys.
#include "rest/rest_error.h"
#include "rest/sql_builder.h"
#include "probe_schema.h"

#include <gtest/gtest.h>

#include <QUrl>

using namespace hortana::cloud;

namespace {

RestQuery parse(const QByteArray &raw)
{
    return QuerySyntax::parse(QuerySyntax::splitQueryString(raw));
}

bool hasParam(const SqlStatement &statement, const QString &value)
{
    return std::any_of(statement.params.begin(), statement.params.end(),
                       [&](const auto &param) { return param && *param == value; });
}

} // namespace

TEST(SqlBuilderTest, HostileValuesAndNamesNeverBecomeSqlText)
{
    const auto schema = probeSchema();
    const SqlBuilder builder(*schema);
    const QString payload = u"x'); DROP TABLE items; --"_qs;
    const QByteArray encoded = QUrl::toPercentEncoding(payload);
    const struct
    {
        QByteArray query;
        QString param;
    } cases[] = {
        {"name=eq." + encoded, payload},
        {"name=ilike." + encoded, payload},
        {"or=(name.eq.%22" + encoded + "%22,id.eq.1)", payload},
        {"name=in.(%22" + encoded + "%22)", u"{\""_qs + payload + u"\"}"_qs},
        {"owners.name=eq." + encoded + "&select=*,owners(*)", payload},
    };
    for (const auto &c : cases) {
        const SqlStatement statement = builder.read(u"items"_qs, parse(c.query));
        EXPECT_FALSE(statement.sql.contains(u"DROP"_qs)) << statement.sql.toStdString();
        EXPECT_TRUE(hasParam(statement, c.param)) << c.query.constData();
    }
    // A name is one quoted identifier, its own quotes doubled.
    const SqlStatement named = builder.read(u"items"_qs, parse("%22na%5C%22me;drop%22=eq.1"));
    EXPECT_TRUE(named.sql.contains(u"t0.\"na\"\"me;drop\" = $1"_qs)) << named.sql.toStdString();
    const SqlStatement inserted = builder.insert(u"items"_qs, {}, nlohmann::json::array({{{"name", payload.toStdString()}}}),
                                                 ConflictAction::None, true);
    EXPECT_FALSE(inserted.sql.contains(u"DROP"_qs));
}

TEST(SqlBuilderTest, EmbedsFollowForeignKeysAndHints)
{
    const auto schema = probeSchema();
    const SqlBuilder builder(*schema);
    // items -> owners is many-to-one: an object; owners -> items one-to-many: a list.
    const QString toOne = builder.read(u"items"_qs, parse("select=id,owners!inner(name)")).sql;
    EXPECT_TRUE(toOne.contains(u"row_to_json"_qs));
    EXPECT_TRUE(toOne.contains(u"t1.\"id\" = t0.\"owner_id\""_qs)) << toOne.toStdString();
    EXPECT_TRUE(toOne.contains(u"EXISTS (SELECT t2.\"name\" AS \"name\" FROM \"owners\" t2 WHERE t2.\"id\" = t0.\"owner_id\")"_qs))
        << toOne.toStdString();
    const QString toMany = builder.read(u"owners"_qs, parse("select=*,items(*)")).sql;
    EXPECT_TRUE(toMany.contains(u"json_agg(_s)"_qs));
    EXPECT_TRUE(toMany.contains(u"t1.\"owner_id\" = t0.\"id\""_qs)) << toMany.toStdString();

    // Two keys between notes and owners: a hint must pick one.
    try {
        (void)builder.read(u"notes"_qs, parse("select=*,owners(*)"));
        ADD_FAILURE() << "ambiguous embed accepted";
    } catch (const RestError &error) {
        EXPECT_EQ(error.code(), u"PGRST201");
    }
    const QString hinted = builder.read(u"notes"_qs, parse("select=*,owners!editor_id(*)")).sql;
    EXPECT_TRUE(hinted.contains(u"t0.\"editor_id\""_qs));
    const QString byName = builder.read(u"notes"_qs, parse("select=*,owners!notes_author_fkey(*)")).sql;
    EXPECT_TRUE(byName.contains(u"t0.\"author_id\""_qs));
    // A filter for an embed the select lacks would silently do nothing.
    try {
        (void)builder.read(u"items"_qs, parse("select=id&owners.name=eq.Ada"));
        ADD_FAILURE() << "filter on a missing embed accepted";
    } catch (const RestError &error) {
        EXPECT_EQ(error.code(), u"PGRST108");
    }
    EXPECT_NO_THROW((void)builder.read(u"items"_qs, parse("select=id,boss:owners(name)&boss.name=eq.Ada")));
    try {
        (void)builder.read(u"items"_qs, parse("select=*,notes(*)"));
        ADD_FAILURE() << "embed without a relationship accepted";
    } catch (const RestError &error) {
        EXPECT_EQ(error.code(), u"PGRST200");
    }
}

TEST(SqlBuilderTest, WritesCheckColumnsAndUpsertTargets)
{
    const auto schema = probeSchema();
    const SqlBuilder builder(*schema);
    try {
        (void)builder.insert(u"items"_qs, {}, nlohmann::json::array({{{"nope", 1}}}), ConflictAction::None, false);
        ADD_FAILURE() << "unknown column accepted";
    } catch (const RestError &error) {
        EXPECT_EQ(error.code(), u"PGRST204");
    }
    const QString merged = builder.insert(u"items"_qs, {}, nlohmann::json::array({{{"id", 1}, {"name", "a"}}}),
                                          ConflictAction::Merge, false).sql;
    EXPECT_TRUE(merged.contains(u"ON CONFLICT (\"id\") DO UPDATE SET"_qs)) << merged.toStdString();
    const QString ignored = builder.insert(u"items"_qs, parse("on_conflict=owner_id,name"),
                                           nlohmann::json::array({{{"name", "a"}}}), ConflictAction::Ignore, false).sql;
    EXPECT_TRUE(ignored.contains(u"ON CONFLICT (\"owner_id\", \"name\") DO NOTHING"_qs)) << ignored.toStdString();
}

TEST(SqlBuilderTest, LikePatternsTurnAsterisksIntoWildcardsUnlessEscaped)
{
    EXPECT_EQ(SqlBuilder::likePattern(u"*a*"_qs), u"%a%");
    EXPECT_EQ(SqlBuilder::likePattern(u"a\\*b"_qs), u"a*b");
    EXPECT_EQ(SqlBuilder::likePattern(u"50\\%\\_"_qs), u"50\\%\\_");
    EXPECT_EQ(SqlBuilder::arrayLiteral({u"a\"b"_qs, u"c\\d"_qs, u"e,f"_qs}), u"{\"a\\\"b\",\"c\\\\d\",\"e,f\"}");
}
