// A JSON list read while its answer arrives gives what reading the whole answer
// at its end gives: the same rows for a catalogue however its bytes are split,
// the whole text back for a text that is no well-formed list, and the
// inflater's own faults for a compressed body that is cut off or damaged; its
// rows handed on stretch by stretch are the whole answer's in their order, and a
// text found to be no list after some of them went on fails.
#include "infrastructure/cloud/arriving_json_list.h"
#include "infrastructure/cloud/gzip_body.h"
#include "infrastructure/cloud/json_array_reading.h"
#include "support/await_task.h"
#include "support/gzip_member.h"

#include <gtest/gtest.h>

#include <QTest>

#include <algorithm>
#include <atomic>
#include <optional>
#include <stdexcept>
#include <string>

using hortana::infrastructure::ArrivingJsonList;
using hortana::infrastructure::JsonArrayReading;
using hortana::test::gzipMemberOf;
using Json = nlohmann::ordered_json;

namespace {

constexpr qint64 noLimit = qint64(1) << 31;

// A catalogue answer of `count` rows shaped as the cloud sends them: unicode
// names, null columns, a long text now and then, numbers at the limits of
// their kinds, and reals that must stay reals.
QByteArray catalogueRows(int count)
{
    QByteArray text = "[";
    for (int i = 0; i < count; ++i) {
        const QByteArray n = QByteArray::number(i);
        text += R"({"id":)" + n + R"(,"name_latin":"Malus domestica )" + n
                + R"(","name_common":"Kultur-Apfel ü \"Gute Luise\" 🌳 日本 )" + n
                + R"(","localized_name_common":"Яблоня \u00fc\ud83c\udf33","height":)"
                + (i % 3 == 0 ? QByteArray("null") : QByteArray::number(i % 40) + ".0")
                + R"(,"width":2.5,"ph_min":-0,"seeds":18446744073709551615,"stamp":-9223372036854775808,)"
                + R"("tiny":5e-324,"huge":1.7976931348623157e308,"edible":)" + (i % 2 ? "true" : "false")
                + R"(,"image_card":null,"otheruse":null,"months":[1,2,[3,{"x":"],["}]],"cultivation_text":")"
                + (i % 997 == 0 ? QByteArray(70000, 'w') : QByteArray("Sonnig, \\\\ feucht\\n[Rand]"))
                + R"(","metadata":{"k,]":"v[,","empty":{},"list":[]}})" + (i + 1 < count ? "," : "");
        if (i % 50 == 0)
            text += "\n  ";
    }
    return text + "]\n";
}

// `body` handed over in pieces of `piece` bytes, then read.
ArrivingJsonList::Read readArriving(const QByteArray &body, bool gzip, qsizetype piece, qint64 limit = noLimit)
{
    ArrivingJsonList list(gzip, limit);
    for (qsizetype at = 0; at < body.size(); at += piece)
        list.add(body.mid(at, piece));
    return hortana::test::awaitTask(list.finish());
}

std::string faultOf(const QByteArray &body, qsizetype piece, qint64 limit = noLimit)
{
    try {
        (void)readArriving(body, true, piece, limit);
    } catch (const std::runtime_error &error) {
        return error.what();
    }
    return {};
}

std::string inflateFault(const QByteArray &body, qint64 limit = noLimit)
{
    try {
        (void)hortana::infrastructure::inflatedGzip(body, limit);
    } catch (const std::runtime_error &error) {
        return error.what();
    }
    return {};
}

// What a reading that hands its stretches on gives: the stretches' rows joined, or its fault.
struct HandedOn
{
    std::optional<ArrivingJsonList::Read> read;
    Json rows = Json::array();
    std::atomic<int> stretches = 0;
    std::string fault;
};

// With `firstPart`, the rest of the body is given once a stretch of those bytes went on.
void readHandingOn(HandedOn &handed, const QByteArray &body, bool gzip, qsizetype piece, qint64 limit = noLimit,
                   qsizetype firstPart = 0)
{
    // Called one at a time, each call done before finish() ends.
    ArrivingJsonList list(gzip, limit, [&handed](ArrivingJsonList::Stretch rows) {
        for (Json &row : rows)
            handed.rows.push_back(std::move(row));
        ++handed.stretches;
    });
    for (qsizetype at = 0; at < body.size(); at += piece) {
        if (firstPart > 0 && at >= firstPart && at - piece < firstPart) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return handed.stretches > 0; }, 60000)) << "nothing went on";
        }
        list.add(body.mid(at, piece));
    }
    try {
        handed.read = hortana::test::awaitTask(list.finish());
    } catch (const std::runtime_error &error) {
        handed.fault = error.what();
    }
}

const QByteArray &catalogue()
{
    static const QByteArray text = catalogueRows(30000);
    return text;
}

const QByteArray &catalogueGzip()
{
    static const QByteArray gzip = gzipMemberOf(catalogue());
    return gzip;
}

} // namespace

TEST(ArrivingJsonListTest, ACatalogueReadWhileItArrivesHasTheRowsOfTheWholeAnswer)
{
    const Json whole = Json::parse(catalogue());
    ASSERT_TRUE(whole.is_array());
    ASSERT_EQ(whole.size(), 30000u);
    const std::string wholeText = whole.dump();
    const struct
    {
        const char *name;
        bool gzip;
        qsizetype piece;
    } cases[] = {
        {"compressed, network-sized pieces", true, 16 * 1024},
        {"compressed, pieces of odd size", true, 4099},
        {"compressed, at once", true, qsizetype(1) << 30},
        {"plain, pieces of odd size", false, 65537},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const ArrivingJsonList::Read read = readArriving(c.gzip ? catalogueGzip() : catalogue(), c.gzip, c.piece);
        ASSERT_TRUE(read.list);
        EXPECT_EQ(*read.list, whole);
        EXPECT_EQ(read.list->dump(), wholeText) << "key order and number forms";
    }
}

TEST(ArrivingJsonListTest, ATextThatIsNoWellFormedListComesBackWholeForOneReading)
{
    QByteArray brokenEarly = catalogue();
    brokenEarly.replace(QByteArray(R"({"id":1234,)"), QByteArray(R"({"id":12 34,)"));
    QByteArray brokenLate = catalogue();
    brokenLate.replace(QByteArray(R"({"id":29990,)"), QByteArray(R"({"id":,)"));
    const struct
    {
        const char *name;
        QByteArray text;
    } cases[] = {
        {"a malformed row in an early stretch", brokenEarly},
        {"a malformed row in the last stretch", brokenLate},
        {"cut inside its last row", catalogue().left(catalogue().size() - 300)},
        {"cut after a comma", catalogue().left(catalogue().indexOf(R"({"id":20000,)"))},
        {"text after the list", catalogue() + "x"},
        {"a zero byte inside", catalogue().left(500000) + QByteArray(1, '\0') + catalogue().mid(500000)},
        {"an object", R"({"rows":[1,2,3]})"},
        {"nothing at all", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const ArrivingJsonList::Read read = readArriving(gzipMemberOf(c.text), true, 32 * 1024);
        EXPECT_FALSE(read.list);
        EXPECT_TRUE(read.text == c.text) << read.text.size() << " of " << c.text.size() << " bytes";
    }
    const ArrivingJsonList::Read empty = readArriving(gzipMemberOf(" [ ] "), true, 1);
    ASSERT_TRUE(empty.list) << "an empty list is a list";
    EXPECT_EQ(*empty.list, Json::array());
}

TEST(ArrivingJsonListTest, ACompressedBodyThatIsCutOffOrDamagedFailsAsInflatingItWholeDoes)
{
    // The catalogue's own bytes, so a cut or a damage falls inside an element and
    // after stretches of them were read already.
    for (const auto &c : hortana::test::brokenGzipBodiesOf(catalogue())) {
        SCOPED_TRACE(c.name);
        const std::string whole = inflateFault(c.body, c.limit);
        EXPECT_NE(whole.find(c.says), std::string::npos) << whole;
        for (const qsizetype piece : {qsizetype(1000), qsizetype(64 * 1024)})
            EXPECT_EQ(faultOf(c.body, piece, c.limit), whole) << "pieces of " << piece;
    }
    EXPECT_EQ(faultOf(catalogueGzip(), 64 * 1024, catalogue().size()), "") << "a limit of exactly its size";
}

TEST(ArrivingJsonListTest, AnAnswerAbandonedWhileItsRowsAreReadEndsQuietly)
{
    for (const qsizetype given : {qsizetype(0), catalogueGzip().size() / 4, catalogueGzip().size()}) {
        ArrivingJsonList list(true, noLimit);
        for (qsizetype at = 0; at < given; at += 16 * 1024)
            list.add(catalogueGzip().mid(at, std::min<qsizetype>(16 * 1024, given - at)));
    }
    // The work left behind still ends: a full reading after it is as before.
    const ArrivingJsonList::Read read = readArriving(catalogueGzip(), true, 1 << 20);
    ASSERT_TRUE(read.list);
    EXPECT_EQ(read.list->size(), 30000u);
}

TEST(ArrivingJsonListTest, RowsHandedOnStretchByStretchAreTheWholeAnswersAndATextFoundToBeNoListAfterThemFails)
{
    const Json whole = Json::parse(catalogue());
    for (const bool gzip : {true, false}) {
        SCOPED_TRACE(gzip ? "compressed" : "plain");
        HandedOn handed;
        readHandingOn(handed, gzip ? catalogueGzip() : catalogue(), gzip, 16 * 1024);
        ASSERT_TRUE(handed.read) << handed.fault;
        ASSERT_TRUE(handed.read->list);
        EXPECT_EQ(*handed.read->list, Json::array()) << "every row went on";
        EXPECT_GT(handed.stretches, 10);
        EXPECT_EQ(handed.rows.dump(), whole.dump()) << "the rows, their order, key order and number forms";
    }

    // Once a stretch went on, the rows taken are not to be read again whole: the reading fails.
    QByteArray brokenEarly = catalogue();
    brokenEarly.replace(QByteArray(R"({"id":3,)"), QByteArray(R"({"id":3 3,)"));
    QByteArray brokenLate = catalogue();
    brokenLate.replace(QByteArray(R"({"id":29990,)"), QByteArray(R"({"id":,)"));
    const struct
    {
        const char *name;
        QByteArray text;
        bool handedOnFirst;
    } cases[] = {
        {"a malformed row in the first stretch", brokenEarly, false},
        {"an object", R"({"rows":[1,2,3]})", false},
        {"a malformed row in the last stretch", brokenLate, true},
        {"cut inside its last row", catalogue().left(catalogue().size() - 300), true},
        {"text after the list", catalogue() + "x", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A text whose fault comes late is given that far once a stretch before it went on:
        // a fault read first would stop the readings of the stretches before it.
        const QByteArray body = gzipMemberOf(c.text);
        HandedOn handed;
        readHandingOn(handed, body, true, 32 * 1024, noLimit, c.handedOnFirst ? body.size() * 9 / 10 : 0);
        if (!c.handedOnFirst) {
            EXPECT_EQ(handed.stretches, 0);
            ASSERT_TRUE(handed.read) << handed.fault;
            EXPECT_FALSE(handed.read->list);
            EXPECT_TRUE(handed.read->text == c.text) << "given back whole for one reading";
            continue;
        }
        EXPECT_GT(handed.stretches, 0);
        EXPECT_FALSE(handed.read);
        EXPECT_EQ(handed.fault, "the answer is no JSON list of rows past its first ones");
    }

    // A compressed body cut off or damaged fails as inflating it whole does, whatever went on before.
    for (const auto &c : hortana::test::brokenGzipBodiesOf(catalogue())) {
        SCOPED_TRACE(c.name);
        HandedOn handed;
        readHandingOn(handed, c.body, true, 64 * 1024, c.limit);
        EXPECT_FALSE(handed.read);
        EXPECT_EQ(handed.fault, inflateFault(c.body, c.limit));
    }
}
