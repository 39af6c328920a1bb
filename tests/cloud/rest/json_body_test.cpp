// Write bodies as the REST layer reads them: checked in one pass, their text
// kept as sent, the keys of their rows found.
#include "rest/json_body.h"
#include "rest/rest_error.h"

#include <gtest/gtest.h>

using namespace hortana::cloud;

namespace {

bool refused(const QByteArray &text)
{
    try {
        (void)JsonBody::parse(text);
        return false;
    } catch (const RestError &error) {
        EXPECT_EQ(error.status(), 400);
        EXPECT_EQ(error.code(), u"PGRST102"_qs);
        return true;
    }
}

} // namespace

TEST(JsonBodyTest, KeepsTheTextAsSentAndFindsTheKeysOfItsRows)
{
    const QByteArray text = R"( [ {"price": 12345678901234567890123, "name": "a"},
        {"name": "b", "note": {"nested": 1, "ignored": [{"deep": 2}]}, "price": 1.10},
        {"\u0063olour": "red"} ] )";
    const JsonBody rows = JsonBody::parse(text);
    EXPECT_EQ(rows.text(), text) << "PostgreSQL reads the numbers with all their digits";
    EXPECT_TRUE(rows.isArrayOfObjects());
    EXPECT_EQ(rows.size(), 3);
    EXPECT_EQ(rows.keys(), (QStringList{u"price"_qs, u"name"_qs, u"note"_qs, u"colour"_qs}))
        << "each key once, escapes resolved, nested keys not counted";

    const JsonBody object = JsonBody::parse(R"({"a": {"b": 1}, "c": [], "a": 2})");
    EXPECT_TRUE(object.isObject());
    EXPECT_EQ(object.keys(), (QStringList{u"a"_qs, u"c"_qs}));
    const JsonBody wrapped = object.asRows();
    EXPECT_TRUE(wrapped.isArrayOfObjects());
    EXPECT_EQ(wrapped.size(), 1);
    EXPECT_EQ(wrapped.text(), QByteArray(R"([{"a": {"b": 1}, "c": [], "a": 2}])"));

    EXPECT_FALSE(JsonBody::parse("[{}, 2]").isArrayOfObjects());
    EXPECT_EQ(JsonBody::parse("42").shape(), JsonBody::Shape::Other);
    const JsonBody blank = JsonBody::parse(" \n");
    EXPECT_TRUE(blank.isObject()) << "no body is an empty object";
    EXPECT_EQ(blank.text(), QByteArray("{}"));

    const JsonBody arguments = JsonBody::objectOf({{u"a"_qs, u"1"_qs}, {u"b"_qs, u"x\"y"_qs}});
    EXPECT_EQ(arguments.keys(), (QStringList{u"a"_qs, u"b"_qs}));
    EXPECT_EQ(arguments.text(), QByteArray(R"({"a":"1","b":"x\"y"})"));
}

TEST(JsonBodyTest, RefusesAnythingThatIsNotOneJsonValue)
{
    const QByteArray invalid[] = {
        "{", "[1,]", "{\"a\":1,}", "{\"a\" 1}", "{'a':1}", "01", "1.", "-", "1e", "tru", "nul",
        "[1] x", "{} {}", "\"\\x\"", "\"a\tb\"", "\"\\ud800\"", "\"\\udc00\"", "\"\xff\"", "\"\xc0\xaf\"",
        "\"\xed\xa0\x80\"", "\"\xf4\x90\x80\x80\"", "NaN", "[Infinity]",
    };
    for (const QByteArray &text : invalid)
        EXPECT_TRUE(refused(text)) << text.constData();
    const QByteArray valid[] = {
        "-0", "1.5E-3", "1e+5", "\"\\ud83d\\ude00\"", "\"\xf0\x9f\x98\x80\"", "\"\\/\\b\\f\\n\\r\\t\\u0000\"",
        "[true,false,null]", "1e400",
    };
    for (const QByteArray &text : valid)
        EXPECT_FALSE(refused(text)) << text.constData();

    QByteArray deep = QByteArray(JsonBody::maxDepth, '[') + QByteArray(JsonBody::maxDepth, ']');
    EXPECT_FALSE(refused(deep));
    deep = '[' + deep + ']';
    EXPECT_TRUE(refused(deep)) << "nesting beyond the limit";
    EXPECT_TRUE(refused(QByteArray(1000000, '['))) << "without running out of stack";
}
