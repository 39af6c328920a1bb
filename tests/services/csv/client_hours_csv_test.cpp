// The hours CSV and the number forms of a client's hours: the typed numbers the hours
// tab takes, two decimals on the exact binary value, the quoting of fields, the sample
// file byte for byte and the file name.
#include "services/csv/client_hours_csv.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using hortana::domain::ClientTimeEntry;
using namespace hortana::services;

namespace {

ClientTimeEntry entry(QDate day, double hours, std::optional<double> rate, std::optional<QString> description)
{
    ClientTimeEntry e;
    e.id = u"e"_qs;
    e.date = day;
    e.hours = hours;
    e.hourlyRate = rate;
    e.description = std::move(description);
    return e;
}

} // namespace

TEST(SvcClientHoursCsvTest, TypedNumbersAreReadStrictly)
{
    struct Case
    {
        const char *typed;
        std::optional<double> value;
    };
    const Case cases[] = {
        {"1,5", 1.5},        {"1.5", 1.5},        {" 2 ", 2.0},        {"+3", 3.0},
        {"-2", -2.0},        {"0", 0.0},          {".5", 0.5},         {"2.", 2.0},
        {"1e3", 1000.0},     {"1,5E-1", 0.15},    {"-5", -5.0},        {"Infinity", INFINITY},
        {"-Infinity", -INFINITY}, {"1e999", INFINITY},
        {"1.234,5", std::nullopt}, {"", std::nullopt}, {"   ", std::nullopt}, {"0x10", std::nullopt},
        {"inf", std::nullopt}, {"infinity", std::nullopt}, {"nan", std::nullopt}, {"1 5", std::nullopt},
        {"e5", std::nullopt}, {".", std::nullopt}, {"1e", std::nullopt}, {"--1", std::nullopt},
        {"１", std::nullopt}, // a full-width digit is no ASCII digit
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        const std::optional<double> read = parseTypedNumber(QString::fromUtf8(c.typed));
        ASSERT_EQ(read.has_value(), c.value.has_value());
        if (read) {
            EXPECT_EQ(*read, *c.value);
        }
    }
    const std::optional<double> nan = parseTypedNumber(u" NaN "_qs);
    ASSERT_TRUE(nan.has_value());
    EXPECT_TRUE(std::isnan(*nan));
}

TEST(SvcClientHoursCsvTest, TwoDecimalsFollowTheExactBinaryValue)
{
    struct Case
    {
        double value;
        const char *text;
    };
    const Case cases[] = {
        {0.125, "0.13"},  {1.005, "1.00"},   {2.675, "2.67"},   {-0.125, "-0.13"}, {2.5, "2.50"},
        {100.0, "100.00"}, {0.375, "0.38"},  {-0.0, "0.00"},    {0.0, "0.00"},     {1234567.891, "1234567.89"},
        {-0.001, "-0.00"}, {0.005, "0.01"},  {1e21, "1e+21"},   {-1e21, "-1e+21"}, {9.99e20, "999000000000000000000.00"},
        {std::numeric_limits<double>::quiet_NaN(), "NaN"}, {INFINITY, "Infinity"}, {-INFINITY, "-Infinity"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(fixedTwoDecimals(c.value), QString::fromLatin1(c.text));
    }
    EXPECT_EQ(hoursText(1.5), u"1.50 h"_qs);
}

TEST(SvcClientHoursCsvTest, TheSampleFileByteForByte)
{
    const QList<ClientTimeEntry> entries{entry(QDate(2026, 3, 14), 2.5, 40.0, u"Pruning\napple trees"_qs)};
    const QString text = encodeHoursCsv(hoursCsvRows(entries, u"Anna"_qs));
    EXPECT_EQ(text.toUtf8(), QByteArray("Datum;Stunden;Stundensatz;Betrag;Beschreibung;Kunde\r\n"
                                        "2026-03-14;2.50;40.00;100.00;Pruning apple trees;Anna"));
}

TEST(SvcClientHoursCsvTest, FieldsAreEnclosedOnlyWhereTheyMustBe)
{
    struct Case
    {
        QString description;
        QString client;
        QString row;
    };
    const Case cases[] = {
        {u"a;b"_qs, u"Anna"_qs, u"2026-03-14;1.00;;0.00;\"a;b\";Anna"_qs},
        {u"sagte \"ja\""_qs, u"Anna"_qs, u"2026-03-14;1.00;;0.00;\"sagte \"\"ja\"\"\";Anna"_qs},
        {u"eins\rzwei"_qs, u"Anna"_qs, u"2026-03-14;1.00;;0.00;\"eins\rzwei\";Anna"_qs},
        {u"eins\nzwei\n"_qs, u"Anna"_qs, u"2026-03-14;1.00;;0.00;\"eins zwei \";Anna"_qs},
        {u" vorne"_qs, u"Anna "_qs, u"2026-03-14;1.00;;0.00;\" vorne\";\"Anna \""_qs},
        {u""_qs, u"Anna"_qs, u"2026-03-14;1.00;;0.00;;Anna"_qs},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.row.toStdString());
        const QList<QStringList> rows =
            hoursCsvRows({entry(QDate(2026, 3, 14), 1.0, std::nullopt, c.description)}, c.client);
        ASSERT_EQ(rows.size(), 2);
        EXPECT_EQ(encodeHoursCsv({rows[1]}), c.row);
    }
    // Without a description the field is empty too.
    EXPECT_EQ(encodeHoursCsv({hoursCsvRows({entry(QDate(2026, 3, 1), 2.0, -5.0, std::nullopt)}, u"B"_qs)[1]}),
              u"2026-03-01;2.00;-5.00;-10.00;;B"_qs);
}

TEST(SvcClientHoursCsvTest, RowsKeepTheListsOrder)
{
    const QList<ClientTimeEntry> entries{entry(QDate(2026, 3, 14), 1.0, std::nullopt, std::nullopt),
                                         entry(QDate(2026, 3, 1), 2.0, std::nullopt, std::nullopt)};
    const QString text = encodeHoursCsv(hoursCsvRows(entries, u"A"_qs));
    EXPECT_EQ(text.split(u"\r\n"_qs).size(), 3);
    EXPECT_TRUE(text.split(u"\r\n"_qs)[1].startsWith(u"2026-03-14"_qs));
    EXPECT_FALSE(text.endsWith(u"\n"_qs));
}

TEST(SvcClientHoursCsvTest, FileNamesKeepOnlyPlainLetters)
{
    struct Case
    {
        QString client;
        QString file;
    };
    const Case cases[] = {
        {u"Anna Maria Groß-Berg"_qs, u"Anna_Maria_Gro-Berg_stunden_20260314.csv"_qs},
        {u"Müller & Söhne"_qs, u"Mller_Shne_stunden_20260314.csv"_qs},
        {u"ÄÖÜ"_qs, u"_stunden_20260314.csv"_qs},
        {u"  a\tb_c  "_qs, u"a_b_c_stunden_20260314.csv"_qs},
        {u"../../etc/passwd"_qs, u"etcpasswd_stunden_20260314.csv"_qs},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.client.toStdString());
        EXPECT_EQ(hoursCsvFileName(c.client, QDate(2026, 3, 14)), c.file);
    }
}
