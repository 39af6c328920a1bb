// The REST query syntax: select strings, filters, logic trees, order, lists.
#include "rest/query_syntax.h"

#include <gtest/gtest.h>

using namespace hortana::cloud;

namespace {

// A compact form of a filter tree, to compare whole trees in one line.
QString describe(const Filter &filter)
{
    QString text = filter.negated ? u"!"_qs : QString();
    if (filter.kind != Filter::Kind::Leaf) {
        QStringList parts;
        for (const Filter &child : filter.children)
            parts << describe(child);
        return text + (filter.kind == Filter::Kind::And ? u"and"_qs : u"or"_qs) + u'(' + parts.join(u',') + u')';
    }
    const QString operand = filter.op == u"in" ? u'[' + filter.list.join(u'|') + u']' : filter.value;
    return text + filter.column + u' ' + filter.op + u' ' + operand;
}

RestQuery parse(const QByteArray &raw)
{
    return QuerySyntax::parse(QuerySyntax::splitQueryString(raw));
}

} // namespace

TEST(QuerySyntaxTest, FiltersBecomeTrees)
{
    const struct
    {
        QByteArray query;
        QString expected;
    } cases[] = {
        {"name=eq.Rose", u"name eq Rose"_qs},
        {"price=not.gte.5", u"!price gte 5"_qs},
        {"note=is.NULL", u"note is null"_qs},
        {"name=like.a.b.c", u"name like a.b.c"_qs},
        {"name=ilike.*50%5C%25*", u"name ilike *50\\%*"_qs},
        {"name=in.(a,%22b,c%22,%22say%20%5C%22hi%5C%22%22)", u"name in [a|b,c|say \"hi\"]"_qs},
        {"id=not.in.()", u"!id in []"_qs},
        {"tags=cs.%7B%22x%22,y%7D", u"tags cs {\"x\",y}"_qs},
        {"%22camelCase%22=eq.3", u"camelCase eq 3"_qs},
        {"name=eq.a+b", u"name eq a b"_qs},
        {"name=eq.1%2B1", u"name eq 1+1"_qs},
        {"or=(a.eq.1,and(b.gt.2,c.is.null),not.and(d.eq.x,e.in.(1,2)))",
         u"or(a eq 1,and(b gt 2,c is null),!and(d eq x,e in [1|2]))"_qs},
        {"not.or=(a.eq.1,b.eq.%22x,y%22)", u"!or(a eq 1,b eq x,y)"_qs},
        {"or=(%22gardenPlant_id%22.eq.5,name.ilike.%22*a,b*%22)", u"or(gardenPlant_id eq 5,name ilike *a,b*)"_qs},
    };
    for (const auto &c : cases) {
        const RestQuery query = parse(c.query);
        ASSERT_EQ(query.top().filters.size(), 1) << c.query.constData();
        EXPECT_EQ(describe(query.top().filters.first()), c.expected) << c.query.constData();
    }
}

TEST(QuerySyntaxTest, EmbeddedFiltersOrderAndPagingGoToTheirLevel)
{
    const RestQuery query =
        parse("select=*,gardens!inner(user_id)&gardens.user_id=eq.u1&gardens.order=id.desc&gardens.limit=2"
              "&order=created_at.desc.nullslast,name&limit=10&offset=20&id=gt.3");
    const QueryLevel &top = query.top();
    ASSERT_EQ(top.filters.size(), 1);
    EXPECT_EQ(describe(top.filters.first()), u"id gt 3"_qs);
    ASSERT_EQ(top.order.size(), 2);
    EXPECT_TRUE(top.order[0].descending);
    EXPECT_EQ(top.order[0].nulls, OrderTerm::Nulls::Last);
    EXPECT_FALSE(top.order[1].descending);
    EXPECT_EQ(top.limit, 10);
    EXPECT_EQ(top.offset, 20);
    const QueryLevel &gardens = query.levels.at(u"gardens"_qs);
    ASSERT_EQ(gardens.filters.size(), 1);
    EXPECT_EQ(describe(gardens.filters.first()), u"user_id eq u1"_qs);
    EXPECT_EQ(gardens.limit, 2);
    EXPECT_TRUE(gardens.order.first().descending);
}

TEST(QuerySyntaxTest, SelectStringsWithEmbedsHintsAliasesAndBlanks)
{
    const QList<SelectItem> items =
        QuerySyntax::parseSelect(u"*, users!user_id(nickname), noteTasks (*), owner:users!inner(id, name),"
                                 " total:price::text, \"camel Case\""_qs);
    ASSERT_EQ(items.size(), 6);
    EXPECT_EQ(items[0].kind, SelectItem::Kind::Star);
    EXPECT_EQ(items[1].kind, SelectItem::Kind::Embed);
    EXPECT_EQ(items[1].name, u"users");
    EXPECT_EQ(items[1].hint, u"user_id");
    ASSERT_EQ(items[1].children.size(), 1);
    EXPECT_EQ(items[1].children[0].name, u"nickname");
    EXPECT_EQ(items[2].name, u"noteTasks");
    EXPECT_EQ(items[2].children[0].kind, SelectItem::Kind::Star);
    EXPECT_EQ(items[3].alias, u"owner");
    EXPECT_TRUE(items[3].inner);
    EXPECT_TRUE(items[3].hint.isEmpty());
    EXPECT_EQ(items[3].children.size(), 2);
    EXPECT_EQ(items[4].outputName(), u"total");
    EXPECT_EQ(items[4].cast, u"text");
    EXPECT_EQ(items[5].name, u"camel Case");
}

TEST(QuerySyntaxTest, RejectsMalformedInput)
{
    const QByteArray bad[] = {
        "name=equals.x",            // unknown operator
        "name=eq",                  // no value
        "name=is.maybe",            // "is" takes only keywords
        "name=in.a,b",              // list without parentheses
        "or=(a.eq.1",               // unbalanced
        "or=a.eq.1",                // logic tree without parentheses
        "name=eq.%22open",          // unclosed quote inside a list is caught below; here a plain value
        "select=id,(select 1)",     // a subquery is no identifier
        "select=id::text;drop",     // cast to something that is no type name
        "limit=-1",
        "offset=ten",
        "order=name.sideways",
        "name=eq.a%00b",            // NUL would cut the statement short in libpq
    };
    for (const QByteArray &query : bad) {
        if (query == "name=eq.%22open") {
            // A lone quote in a plain value is just a character.
            EXPECT_NO_THROW((void)parse(query));
            continue;
        }
        EXPECT_THROW((void)parse(query), QuerySyntaxError) << query.constData();
    }
    EXPECT_THROW((void)parse("name=in.(%22a,b)"), QuerySyntaxError);
}
