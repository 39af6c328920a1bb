// Pasted plant tables: cells split at tabs or runs of spaces, the header row
// found by its words, columns inferred from each row without one, at most
// thirty rows, and the names of rows without a plant collected.
#include "plant_catalogue_fixture.h"

#include "services/add_plants/plant_table_parser.h"

#include <gtest/gtest.h>

namespace hortana::test {
namespace {

using domain::GardenPlant;
using services::PlantTableParser;
using services::TableParseResult;

// «Apfel x3 5y 2.5m», with the further information's JSON when there is any.
QString describeTableEntry(const GardenPlant &entry)
{
    const auto &f = entry.fields();
    QString text = u"%1 x%2 %3y %4m"_qs.arg(f.plant.name_common())
                       .arg(f.copies)
                       .arg(ageOf(entry).value_or(-1))
                       .arg(f.diameter.value_or(-1));
    if (f.moreInfo)
        text += u' ' + QString::fromStdString(f.moreInfo->dump());
    return text;
}

TableParseResult parseTable(const QString &text)
{
    return PlantTableParser(addPlantsCatalogue(), parserYear).parse(text, 42);
}

struct TableCase
{
    const char *name;
    const char *input;
    QStringList entries;
    QStringList unknownNames;
};

class PlantTableCaseTest : public ::testing::TestWithParam<TableCase>
{
};

TEST_P(PlantTableCaseTest, ReadsRowsIntoEntriesAndUnknownNames)
{
    const TableCase &c = GetParam();
    const TableParseResult result = parseTable(QString::fromUtf8(c.input));
    QStringList entries;
    for (const GardenPlant &entry : result.entries)
        entries << describeTableEntry(entry);
    EXPECT_EQ(entries, c.entries);
    EXPECT_EQ(result.unknownNames, c.unknownNames);
    EXPECT_EQ(result.entryCount, result.entries.size());
    EXPECT_FALSE(result.truncated);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlantTableCaseTest,
    ::testing::Values(
        // "Notiz" holds an "n", so it is a second count column: a number in it
        // replaces the count, a note without digits leaves it.
        TableCase{"HeaderWithNoteColumn",
                  "Pflanze\tAnzahl\tAlter\tBreite\tNotiz\nApfel\t3\t5\t2,5\tgut gießen\nBirne\t2\t\t\t4 Stück",
                  {u"Apfel x3 5y 2.5m"_qs, u"Birne x4 50y 4m"_qs},
                  {}},
        TableCase{"HeaderWithExtraColumn",
                  "Pflanze\tFarbe\tAnzahl\nApfel\trot\t2\nBirne\t\t3",
                  {u"Apfel x2 50y 4m {\"Farbe\":\"rot\"}"_qs, u"Birne x3 50y 4m"_qs},
                  {}},
        // The later name cell is looked up; a row without a plant is named by its first name column.
        TableCase{"TwoNameColumns", "Pflanze\tSorte\nApfel\tBoskoop\nBirne\tGute Luise",
                  {u"Boskoop x1 50y 4m"_qs}, {u"Birne"_qs}},
        // No name column: the first line is a data row of its own.
        TableCase{"HeaderWithoutNameIsData", "Anzahl\tAlter\nApfel\t3", {u"Apfel x3 50y 4m"_qs}, {u"Anzahl"_qs}},
        TableCase{"CountZeroOrTextKeepsOne", "Pflanze\tAnzahl\nApfel\t0\nBirne\tabc",
                  {u"Apfel x1 50y 4m"_qs, u"Birne x1 50y 4m"_qs}, {}},
        TableCase{"AgeFromDigits", "Pflanze\tAlter\nApfel\tca. 5 Jahre", {u"Apfel x1 5y 4m"_qs}, {}},
        TableCase{"WidthWithUnitIsNoWidth", "Pflanze\tBreite\nApfel\t2,5 m\nBirne\t3.5",
                  {u"Apfel x1 50y 4m"_qs, u"Birne x1 50y 3.5m"_qs}, {}},
        TableCase{"AgeHeldBetweenOneAndThousandYears", "Pflanze\tAlter\nApfel\t0\nBirne\t5000",
                  {u"Apfel x1 1y 4m"_qs, u"Birne x1 1000y 4m"_qs}, {}},
        // Without a header: count, age and width after the name, in that order.
        TableCase{"AlignedBySpaces", "Apfel  3  5  2,5", {u"Apfel x3 5y 2.5m"_qs}, {}},
        TableCase{"FirstNumberIsTheCount", "Apfel\t2,5", {u"Apfel x25 50y 4m"_qs}, {}},
        TableCase{"NumbersBeforeTheNameIgnored", "3\tApfel\t2", {u"Apfel x2 50y 4m"_qs}, {}},
        TableCase{"FurtherCellsAreNumberedColumns", "Apfel  3  5  2,5  rot  7",
                  {u"Apfel x3 5y 2.5m {\"col_5\":\"rot\",\"col_6\":\"7\"}"_qs}, {}},
        TableCase{"SingleSpaceIsOneCell", "Apfel 3", {}, {u"Apfel 3"_qs}},
        TableCase{"OnlyNumbersNameTheFirstCell", "3  4", {}, {u"3"_qs}},
        // An empty first cell is the name column: no entry, no unknown name.
        TableCase{"RowStartingWithTab", "\tApfel", {}, {}},
        // Names in any case, Latin names and synonyms, the earlier plant first.
        TableCase{"NamesMatchLikeTheTextParser", "APFEL\nMalus domestica\nKulturapfel\nhasel",
                  {u"Apfel x1 50y 4m"_qs, u"Apfel x1 50y 4m"_qs, u"Apfel x1 50y 4m"_qs, u"Haselnuss x1 50y 4m"_qs},
                  {}},
        TableCase{"LineEndingsAndBlankLines", "Pflanze\tAnzahl\r\nApfel\t2\r\r\n   \nBirne\t3  \n",
                  {u"Apfel x2 50y 4m"_qs, u"Birne x3 50y 4m"_qs}, {}},
        TableCase{"Nothing", " \n\t\n", {}, {}}),
    [](const ::testing::TestParamInfo<TableCase> &info) { return std::string(info.param.name); });

TEST(PlantTableParserTest, HeaderWordsGiveColumnKindsByContainment)
{
    // Every header word with an "n" and no name word counts plants ("Bemerkung",
    // "Kronendurchmesser"); a word of no list is an extra column.
    const TableParseResult result = parseTable(
        u"Plant name\tBemerkung\tKronendurchmesser\tDurchmesser\tFarbe\nApfel\t2\t3\t1,5\tgrün"_qs);
    ASSERT_EQ(result.entries.size(), 1);
    EXPECT_EQ(describeTableEntry(result.entries.first()), u"Apfel x3 50y 1.5m {\"Farbe\":\"grün\"}"_qs);
}

TEST(PlantTableParserTest, CountsRowsAndReadsAtMostThirty)
{
    QStringList rows{u"Pflanze\tAnzahl"_qs};
    for (int i = 1; i <= 31; ++i)
        rows << u"Apfel\t%1"_qs.arg(i);
    const TableParseResult result = parseTable(rows.join(u'\n'));
    EXPECT_EQ(result.rowCount, 31);
    EXPECT_EQ(result.entryCount, 30);
    ASSERT_EQ(result.entries.size(), 30);
    EXPECT_TRUE(result.truncated);
    EXPECT_EQ(result.entries.last().fields().copies, 30);

    rows.removeLast();
    const TableParseResult full = parseTable(rows.join(u'\n'));
    EXPECT_EQ(full.rowCount, 30);
    EXPECT_EQ(full.entryCount, 30);
    EXPECT_FALSE(full.truncated);
}

TEST(PlantTableParserTest, EntriesAreNewPlantedPlantsWithLayerGWhenTheCategoryHasNoLetter)
{
    const TableParseResult result = parseTable(u"Haselnuss\nMoos\nOhnelage"_qs);
    ASSERT_EQ(result.entries.size(), 3);
    EXPECT_EQ(result.entries.at(0).fields().layer, domain::PlantLayer::D);
    EXPECT_EQ(result.entries.at(1).fields().layer, domain::PlantLayer::G);
    EXPECT_EQ(result.entries.at(2).fields().layer, domain::PlantLayer::G);
    const auto &f = result.entries.first().fields();
    EXPECT_FALSE(f.id.has_value());
    EXPECT_EQ(f.gardenId, 42);
    EXPECT_TRUE(f.isPlanted);
    EXPECT_FALSE(f.isHedge);
    EXPECT_EQ(f.plantStatus, domain::PlantStatus::planted);
    EXPECT_FALSE(f.variant.has_value());
    EXPECT_FALSE(f.moreInfo.has_value());
    EXPECT_EQ(f.quantityInCache, 1);
    EXPECT_TRUE(f.addedOn.has_value());
}

TEST(PlantTableParserTest, EmptyTextGivesTheEmptyResult)
{
    const TableParseResult result = parseTable(QString());
    EXPECT_TRUE(result.entries.isEmpty());
    EXPECT_TRUE(result.unknownNames.isEmpty());
    EXPECT_EQ(result.rowCount, 0);
    EXPECT_EQ(result.entryCount, 0);
    EXPECT_FALSE(result.truncated);
}

} // namespace
} // namespace hortana::test
