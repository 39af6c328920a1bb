// Tolerant readers of list and object columns.
#include "domain/core/json_decoders.h"

#include <gtest/gtest.h>

using namespace hortana::domain;

TEST(JsonDecodersTest, SafeDecodeStringListReadsJsonOrCommaText)
{
    const struct { std::optional<QString> in; QStringList out; } cases[] = {
        {std::nullopt, {}},
        {u"   "_qs, {}},
        {u"a, ,b"_qs, {u"a"_qs, u"b"_qs}},
        {u" a ,b,,"_qs, {u"a"_qs, u"b"_qs}},
        {u" [\"x\", \"y z\"] "_qs, {u"x"_qs, u"y z"_qs}},
        {u"[not json"_qs, {}},
        {u"[1, \"a\"]"_qs, {}},
        {u"sandy"_qs, {u"sandy"_qs}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(safeDecodeStringList(c.in), c.out) << c.in.value_or(u"<none>"_qs).toStdString();
}

TEST(JsonDecodersTest, SafeJsonDecodeGivesObjectsOnly)
{
    EXPECT_EQ(safeJsonDecode(std::nullopt), std::nullopt);
    EXPECT_EQ(safeJsonDecode(u" "_qs), std::nullopt);
    EXPECT_EQ(safeJsonDecode(u"[1,2]"_qs), std::nullopt);
    EXPECT_EQ(safeJsonDecode(u"{broken"_qs), std::nullopt);
    EXPECT_EQ(safeJsonDecode(u"\"text\""_qs), std::nullopt);
    const auto object = safeJsonDecode(u"{\"type\":\"Point\",\"coordinates\":[8.5,47.1]}"_qs);
    ASSERT_TRUE(object.has_value());
    EXPECT_EQ(object->dump(), R"({"type":"Point","coordinates":[8.5,47.1]})");
}

TEST(JsonDecodersTest, ParseListFieldKeepsAnyOtherTextWhole)
{
    const struct { std::optional<QString> in; QStringList out; } cases[] = {
        {std::nullopt, {}},
        {u"  "_qs, {}},
        {u"edible fruit"_qs, {u"edible fruit"_qs}},
        {u"5"_qs, {u"5"_qs}},
        {u"[\"a\",\"b\"]"_qs, {u"a"_qs, u"b"_qs}},
        {u"[\"a\",2]"_qs, {u"[\"a\",2]"_qs}},
        {u"{\"a\":1}"_qs, {u"{\"a\":1}"_qs}},
        {u"[broken"_qs, {u"[broken"_qs}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(parseListField(c.in), c.out) << c.in.value_or(u"<none>"_qs).toStdString();
}
