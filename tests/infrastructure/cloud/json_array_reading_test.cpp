// Reading a JSON list on several threads gives exactly what one nlohmann pass gives,
// for well-formed lists and for every way a text can fail to be one.
#include "infrastructure/cloud/json_array_reading.h"

#include <gtest/gtest.h>

#include <QByteArray>

#include <optional>
#include <vector>

using hortana::infrastructure::JsonArrayReading;
using hortana::infrastructure::JsonListSplitter;
using Json = JsonArrayReading::Json;

namespace {

Json onePass(const QByteArray &text)
{
    return Json::parse(text.begin(), text.end(), nullptr, false);
}

struct Case
{
    const char *what;
    QByteArray text;
};

// Strings, escapes and brackets at every place of a 16-byte block, where a reading
// that looks at many bytes at once starts and stops.
QByteArray shiftedSpecials()
{
    QByteArray text = "[";
    for (int n = 0; n < 40; ++n) {
        text += '"' + QByteArray(n, 'a') + "\\\"" + QByteArray(n % 17, 'b') + "\\\\\",";
        text += QByteArray(n % 5, ' ') + R"({"k":[)" + QByteArray::number(n) + R"(,{"m":"],{"}], "z":null},)";
    }
    text += "0]";
    return text;
}

// Texts whose commas, brackets and quotes sit where a naive split would go wrong.
const Case cases[] = {
    {"specials at every place of a block", shiftedSpecials()},
    {"empty list", "[]"},
    {"blank list", " [ \n\t ] \r\n"},
    {"numbers at the limits", "[0,-0,1e308,-1.7976931348623157e308,18446744073709551615,-9223372036854775808,5e-324]"},
    {"nested lists and objects", R"([[1,[2,3]],{"a":[4,{"b":5}]},[],{}])"},
    {"brackets and commas inside strings", R"(["],[", "{,}", "a\"],[\"b", {"k,]":"v[,"}])"},
    {"escaped backslash before a closing quote", R"(["\\", "x\\\\", {"p":"\\"}, 3])"},
    {"unicode and escapes", R"(["Kultur-Apfel ü", "\u00fc\ud83c\udf33", "日本", "tab\tnew\nline"])"},
    {"nulls, booleans and long text", "[null,true,false,\"" + QByteArray(100000, 'x') + "\"]"},
    {"catalogue rows", R"([{"id":1,"name_common":"Apfel","images":["a.jpg","b.jpg"],"height":null},)"
                       R"({"id":2,"name_common":"Birne, \"Gute Luise\"","images":[],"height":12.5}])"},
    {"missing element", "[1,,2]"},
    {"leading comma", "[,1]"},
    {"trailing comma", "[1,2,]"},
    {"only a comma", "[,]"},
    {"text after the list", "[1,2]x"},
    {"second list after it", "[1][2]"},
    {"list not closed", "[1,[2,3]"},
    {"one closing too many", "[1,2]]"},
    {"object closing a list", "[1,2}"},
    {"list closing an object", R"([{"a":1]])"},
    {"string not closed", R"(["abc, 1])"},
    {"bad element", "[1,tru,3]"},
    {"bad escape inside an element", R"(["\x"])"},
    {"invalid UTF-8", "[\"\xff\xfe\"]"},
    {"zero byte inside", QByteArray("[1,\0 2]", 7)},
    {"object, not a list", R"({"a":[1,2]})"},
    {"plain number", "42"},
    {"empty text", ""},
    {"only white space", " \n "},
};

class JsonArrayReadingTest : public ::testing::TestWithParam<int>
{
};

TEST_P(JsonArrayReadingTest, EveryTextReadsAsOnePassReadsIt)
{
    const int threads = GetParam();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const Json expected = onePass(c.text);
        const Json actual = JsonArrayReading::parse(c.text, threads);
        EXPECT_EQ(actual.is_discarded(), expected.is_discarded());
        if (!expected.is_discarded()) {
            EXPECT_EQ(actual, expected);
            EXPECT_EQ(actual.dump(), expected.dump()); // key order and number forms too
        }
    }
}

TEST_P(JsonArrayReadingTest, AListOfManyRowsKeepsItsOrderAcrossTheThreads)
{
    QByteArray text = "[";
    for (int i = 0; i < 5000; ++i)
        text += R"({"id":)" + QByteArray::number(i) + R"(,"name":"Pflanze, [)" + QByteArray::number(i) + R"(]"},)";
    text.back() = ']';
    const Json read = JsonArrayReading::parse(text, GetParam());
    ASSERT_TRUE(read.is_array());
    ASSERT_EQ(read.size(), 5000u);
    EXPECT_EQ(read, onePass(text));
    // One broken row anywhere fails the whole list.
    text.replace(QByteArray(R"("id":4321,)"), QByteArray(R"("id":43 21,)"));
    EXPECT_TRUE(JsonArrayReading::parse(text, GetParam()).is_discarded());
}

INSTANTIATE_TEST_SUITE_P(Threads, JsonArrayReadingTest, ::testing::Values(1, 2, 3, 8));

TEST(JsonArrayReadingPiecesTest, PiecesAreTheTopLevelElementsWithTheirWhiteSpace)
{
    const QByteArray text = R"( [ 1 , "a,b" ,{"c":[2,3]} ] )";
    const auto pieces = JsonArrayReading::topLevelElements(text);
    ASSERT_TRUE(pieces);
    QList<QByteArray> texts;
    for (const auto &[begin, end] : *pieces)
        texts << text.sliced(begin, end - begin);
    EXPECT_EQ(texts, (QList<QByteArray>{" 1 ", R"( "a,b" )", R"({"c":[2,3]} )"}));
    EXPECT_TRUE(JsonArrayReading::topLevelElements("[ ]")->empty());
    EXPECT_FALSE(JsonArrayReading::topLevelElements(R"({"a":1})"));
}

// The splitter's answer for `text` arriving in the pieces that start at `cuts`.
std::optional<JsonArrayReading::Pieces> splitAt(const QByteArray &text, const std::vector<qsizetype> &cuts)
{
    JsonListSplitter splitter;
    JsonArrayReading::Pieces pieces;
    qsizetype from = 0;
    for (qsizetype cut : cuts) {
        splitter.read(QByteArrayView(text).sliced(from, cut - from), pieces);
        from = cut;
    }
    splitter.read(QByteArrayView(text).sliced(from), pieces);
    if (!splitter.finish())
        return std::nullopt;
    return pieces;
}

} // namespace

TEST(JsonListSplitterTest, ATextArrivingInPiecesIsSplitAsTheWholeTextIs)
{
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const auto whole = JsonArrayReading::topLevelElements(c.text);
        // Cut once at every place (inside escapes, strings, brackets and white
        // space), then into single bytes.
        const qsizetype size = c.text.size();
        for (qsizetype cut = 0; cut <= size; cut += size < 2000 ? 1 : 997)
            ASSERT_EQ(splitAt(c.text, {cut}), whole) << "cut at " << cut;
        std::vector<qsizetype> bytes;
        for (qsizetype at = 1; at < size; ++at)
            bytes.push_back(at);
        EXPECT_EQ(splitAt(c.text, bytes), whole) << "byte by byte";
    }
}
