// The free-text plant list: counts with "x" and "*", status marks, attributes
// with the locale's labels, and names matched against the catalogue, with one
// not-found message per name that gives no entry.
#include "plant_catalogue_fixture.h"

#include "services/add_plants/plant_input_parser.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

namespace hortana::test {
namespace {

using domain::GardenPlant;
using domain::PlantStatus;
using services::PlantInputParser;

struct Parsed
{
    QStringList entries;
    QStringList messages;
};

// «Apfel x3», with the status when it is not "planted" and "?" when not planted yet.
QString describeTextEntry(const GardenPlant &entry)
{
    const auto &f = entry.fields();
    QString text = u"%1 x%2"_qs.arg(f.plant.name_common()).arg(f.copies);
    if (f.plantStatus != PlantStatus::planted)
        text += u' ' + domain::PlantStatusExtension::name(f.plantStatus);
    if (!f.isPlanted)
        text += u" ?"_qs;
    return text;
}

Parsed parseGerman(const QString &text, QList<GardenPlant> *entries = nullptr)
{
    const PlantInputParser parser(addPlantsCatalogue(), germanLabels(), parserYear);
    Parsed parsed;
    const QList<GardenPlant> result =
        parser.parse(text, 42, [&parsed](const QString &message) { parsed.messages << message; });
    for (const GardenPlant &entry : result)
        parsed.entries << describeTextEntry(entry);
    if (entries)
        *entries = result;
    return parsed;
}

struct GrammarCase
{
    const char *input;
    QStringList entries;
    QStringList messages;
};

class PlantInputGrammarTest : public ::testing::TestWithParam<GrammarCase>
{
};

TEST_P(PlantInputGrammarTest, ReadsEntriesAndReportsUnknownNames)
{
    const GrammarCase &c = GetParam();
    const Parsed parsed = parseGerman(QString::fromUtf8(c.input));
    EXPECT_EQ(parsed.entries, c.entries) << c.input;
    EXPECT_EQ(parsed.messages, c.messages) << c.input;
}

const QString apfel = u"Apfel x1"_qs;

INSTANTIATE_TEST_SUITE_P(
    Cases, PlantInputGrammarTest,
    ::testing::Values(
        // Counts: "x" gives one entry of N copies (0 included), "*" one to four entries.
        GrammarCase{"3x Apfel", {u"Apfel x3"_qs}, {}}, GrammarCase{"3X Apfel", {u"Apfel x3"_qs}, {}},
        GrammarCase{"0x Apfel", {u"Apfel x0"_qs}, {}}, GrammarCase{"3*Apfel", {apfel, apfel, apfel}, {}},
        GrammarCase{"9*Apfel", {apfel, apfel, apfel, apfel}, {}}, GrammarCase{"0*Apfel", {apfel}, {}},
        GrammarCase{"99999999999999999999x Apfel", {apfel}, {}},
        // A count without multiplier is part of the name.
        GrammarCase{"3 Apfel", {}, {u"❌ Nicht gefunden: 3 Apfel"_qs}},
        // Marks, with space allowed before the status mark and the parenthesis.
        GrammarCase{"Apfel+", {u"Apfel x1 idea"_qs}, {}},
        GrammarCase{"Apfel-", {u"Apfel x1 idea_of_removal"_qs}, {}},
        GrammarCase{"Apfel?", {u"Apfel x1 ?"_qs}, {}},
        GrammarCase{"Apfel-?", {u"Apfel x1 idea_of_removal ?"_qs}, {}},
        GrammarCase{"Apfel -", {u"Apfel x1 idea_of_removal"_qs}, {}},
        GrammarCase{"Apfel+ (Alter: 3)", {u"Apfel x1 idea"_qs}, {}},
        GrammarCase{"Apfel?-", {}, {}}, GrammarCase{"Apfel- ?", {}, {}},
        // Only commas separate entries; a hyphen ends a name.
        GrammarCase{"Kiwi-Beere", {u"Beere x1"_qs}, {}},
        GrammarCase{"Apfel\nBirne", {}, {u"❌ Nicht gefunden: Apfel\nBirne"_qs}},
        GrammarCase{"Haselnuss, , Birne", {u"Haselnuss x1"_qs, u"Birne x1"_qs}, {}},
        GrammarCase{"  Haselnuss  ,Birne ", {u"Haselnuss x1"_qs, u"Birne x1"_qs}, {}},
        GrammarCase{"", {}, {}}, GrammarCase{" , ,", {}, {}},
        // Names: case does not matter; common, Latin and synonym names; the
        // earlier plant's synonym beats the later plant's common name.
        GrammarCase{"APFEL, apfel", {apfel, apfel}, {}},
        GrammarCase{"Malus domestica, hasel", {apfel, u"Haselnuss x1"_qs}, {}},
        GrammarCase{"Kulturapfel", {apfel}, {}},
        // Unknown names and plants without a layer letter: one message per
        // match, also for several copies, and the rest is still read.
        GrammarCase{"2*Apfel, Haselnuss, Xyz", {apfel, apfel, u"Haselnuss x1"_qs}, {u"❌ Nicht gefunden: Xyz"_qs}},
        GrammarCase{"3*Xyz, Birne", {u"Birne x1"_qs}, {u"❌ Nicht gefunden: Xyz"_qs}},
        GrammarCase{"Ohnelage, Moos",
                    {},
                    {u"❌ Nicht gefunden: Ohnelage"_qs, u"❌ Nicht gefunden: Moos"_qs}}));

TEST(PlantInputParserTest, EntriesAreNewPlantsOfTheGardenWithTheCatalogueDefaults)
{
    QList<GardenPlant> entries;
    parseGerman(u"Apfel, Haselnuss"_qs, &entries);
    ASSERT_EQ(entries.size(), 2);
    const auto &apple = entries.at(0).fields();
    EXPECT_FALSE(apple.id.has_value());
    EXPECT_EQ(apple.gardenId, 42);
    EXPECT_EQ(apple.plant.plantId(), 1);
    EXPECT_EQ(apple.layer, domain::PlantLayer::B);
    EXPECT_EQ(entries.at(1).fields().layer, domain::PlantLayer::D);
    // Half of "age_max" 101, truncated, and half of "width" 8.
    EXPECT_EQ(ageOf(entries.at(0)), 50);
    EXPECT_EQ(apple.diameter, 4.0);
    EXPECT_FALSE(apple.variant.has_value());
    EXPECT_FALSE(apple.isHedge);
    EXPECT_FALSE(apple.hedgeLength.has_value());
    EXPECT_FALSE(apple.geoData.has_value());
    EXPECT_FALSE(apple.moreInfo.has_value());
    EXPECT_EQ(apple.quantityInCache, 1);
    EXPECT_TRUE(apple.addedOn.has_value());
    EXPECT_EQ(apple.addedOn, apple.lastEditOn);
}

struct AttributeCase
{
    const char *input;
    std::optional<qint64> age;
    double diameter;
    std::optional<QString> variant;
    std::optional<double> hedgeLength;
};

class PlantInputAttributesTest : public ::testing::TestWithParam<AttributeCase>
{
};

TEST_P(PlantInputAttributesTest, ReadsTheLabelledValues)
{
    const AttributeCase &c = GetParam();
    QList<GardenPlant> entries;
    parseGerman(QString::fromUtf8(c.input), &entries);
    ASSERT_EQ(entries.size(), 1) << c.input;
    const auto &f = entries.first().fields();
    EXPECT_EQ(ageOf(entries.first()), c.age) << c.input;
    EXPECT_DOUBLE_EQ(*f.diameter, c.diameter) << c.input;
    EXPECT_EQ(f.variant, c.variant) << c.input;
    EXPECT_EQ(f.hedgeLength, c.hedgeLength) << c.input;
    EXPECT_EQ(f.isHedge, c.hedgeLength.has_value()) << c.input;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlantInputAttributesTest,
    ::testing::Values(
        AttributeCase{"Apfel (Alter: 5, Breite: 2,5)", 5, 2.5, {}, {}},
        AttributeCase{"Apfel (Breite:3.25)", 50, 3.25, {}, {}},
        // Labels are case-sensitive and the colon follows them directly.
        AttributeCase{"Apfel (alter: 5)", 50, 4.0, {}, {}}, AttributeCase{"Apfel (Alter : 5)", 50, 4.0, {}, {}},
        // The age is held between one and a thousand years; digits that are
        // no integer count as no age.
        AttributeCase{"Apfel (Alter: 0)", 1, 4.0, {}, {}}, AttributeCase{"Apfel (Alter: 5000)", 1000, 4.0, {}, {}},
        AttributeCase{"Apfel (Alter: 99999999999999999999)", 50, 4.0, {}, {}},
        // The variety runs to the next comma, spaces at its end kept.
        AttributeCase{"Apfel (Sorte: Boskoop , Hecke: 12,5)", 50, 4.0, u"Boskoop "_qs, 12.5},
        AttributeCase{"3x Apfel? (Hecke: 4)", 50, 4.0, {}, 4.0}));

// A translated label is matched as the text it is: "(" and "." in it are no
// pattern syntax (an unbalanced "(" would otherwise make every pattern fail,
// a "." match any character).
TEST(PlantInputParserTest, LabelsWithPatternCharactersMatchLiterally)
{
    const PlantInputParser parser(addPlantsCatalogue(),
                                  lookupOf({{u"Age"_qs, u"Alter (J"_qs}, {u"tWIDTH"_qs, u"Br."_qs}}), parserYear);
    const QList<GardenPlant> entries = parser.parse(u"Apfel (Alter (J: 7, Br.: 3), Birne (Brx: 2)"_qs, 0, {});
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(ageOf(entries.at(0)), 7);
    EXPECT_EQ(entries.at(0).fields().diameter, 3.0);
    EXPECT_EQ(entries.at(1).fields().diameter, 4.0);
    EXPECT_EQ(entries.at(0).fields().gardenId, 0);
}

// The shipped labels of the grammar exist in English and German and hold no
// colon, which would end the label early in a typed list.
TEST(PlantInputParserTest, ShippedLabelsAreUsableInTheGrammar)
{
    for (const char *locale : {"en", "de"}) {
        QFile file(QStringLiteral(HORTANA_SOURCE_ASSETS "/i18n/%1.json").arg(QLatin1String(locale)));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << locale;
        const QJsonObject texts = QJsonDocument::fromJson(file.readAll()).object();
        for (const char *key : {"Age", "tWIDTH", "Variety", "Hedge", "tNOT_FOUND"}) {
            const QString label = texts.value(QLatin1String(key)).toString();
            EXPECT_FALSE(label.isEmpty()) << locale << " " << key;
            EXPECT_FALSE(label.contains(u':')) << locale << " " << key;
        }
    }
}

} // namespace
} // namespace hortana::test
