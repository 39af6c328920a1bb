// Strict readers of map forms and the text form of values.
#include "domain/core/map_reader.h"

#include <gtest/gtest.h>

using namespace hortana::domain;

TEST(MapReaderTest, MissingAndNullTakeTheDefault)
{
    const Json map = Json::parse(R"({"a": null})");
    EXPECT_EQ(readInt(map, "a", 5), 5);
    EXPECT_EQ(readInt(map, "missing"), 0);
    EXPECT_EQ(readText(map, "a"), u"");
    EXPECT_EQ(readOptText(map, "a"), std::nullopt);
    EXPECT_FALSE(readBool(map, "a"));
    EXPECT_EQ(readNumber(map, "a"), Number(0));
    EXPECT_EQ(readOptAnyAsText(map, "missing"), std::nullopt);
}

TEST(MapReaderTest, WrongKindsFailNamingTheKey)
{
    const Json map = Json::parse(R"({"real": 3.0, "text": "3", "big": 18446744073709551615,
                                    "huge": 1e300, "list": [], "flag": true})");
    const struct { std::function<void()> read; const char *key; } cases[] = {
        {[&] { (void)readInt(map, "real"); }, "real"},
        {[&] { (void)readInt(map, "text"); }, "text"},
        {[&] { (void)readInt(map, "big"); }, "big"},
        {[&] { (void)readInt(map, "huge"); }, "huge"},
        {[&] { (void)readText(map, "flag"); }, "flag"},
        {[&] { (void)readBool(map, "text"); }, "text"},
        {[&] { (void)readNumber(map, "text"); }, "text"},
        {[&] { (void)readOptText(map, "list"); }, "list"},
        {[&] { requireObject(map["list"], "Plant"); }, ""},
    };
    for (const auto &c : cases) {
        try {
            c.read();
            ADD_FAILURE() << "no error for " << c.key;
        } catch (const MapReadError &error) {
            EXPECT_EQ(error.key(), c.key);
        }
    }
    EXPECT_EQ(readInt(Json::parse(R"({"n": 9223372036854775807})"), "n"), 9223372036854775807LL);
}

TEST(MapReaderTest, NumbersKeepTheirKind)
{
    const Json map = Json::parse(R"({"i": 4, "r": 4.0})");
    EXPECT_TRUE(readNumber(map, "i").isInteger());
    EXPECT_TRUE(readNumber(map, "r").isReal());
    EXPECT_EQ(toJson(readNumber(map, "r")).dump(), "4.0");
}

TEST(MapReaderTest, TextFormOfAnyValue)
{
    const struct { const char *json; const char *text; } cases[] = {
        {R"("x")", "x"}, {"5", "5"}, {"-5", "-5"}, {"3.0", "3.0"}, {"12.5", "12.5"},
        {"true", "true"}, {"false", "false"}, {R"(["a",1])", R"(["a",1])"}, {R"({"k":"v"})", R"({"k":"v"})"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(jsonValueText(Json::parse(c.json)), QString::fromUtf8(c.text)) << c.json;
    EXPECT_EQ(jsonValueText(Json("grün")), u"grün");
}
