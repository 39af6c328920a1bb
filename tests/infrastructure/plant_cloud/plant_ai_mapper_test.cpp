// The resolver's plant object as a catalogue plant: each coercion rule on the
// values a language model sends, the fixed fields, and the fallback plant when
// a value cannot be coerced.
#include "infrastructure/mappers/plant_ai/plant_ai_mapper.h"

#include "domain/core/logger.h"

#include <gtest/gtest.h>

using hortana::domain::Json;
using hortana::domain::Number;
using hortana::domain::Plant;
using hortana::infrastructure::PlantAIMapper;

namespace {

Plant mapped(const char *json)
{
    return PlantAIMapper::mapToPlant(Json::parse(json));
}

QString text(const std::optional<QString> &value)
{
    return value.value_or(u"<none>"_qs);
}

} // namespace

TEST(PlantAIMapperTest, EachRuleCoercesTheValuesItMeets)
{
    struct Case
    {
        const char *plant;
        // Turns the field of a case into text, which lets flags, numbers and optional values share
        // one table.
        std::function<QString(const Plant &)> field;
        QString expected;
    };
    const auto ediblRaw = [](const Plant &p) { return text(p.edible_raw()); };
    const auto frostMin = [](const Plant &p) { return QString::number(p.frostresistance_min()); };
    const auto height = [](const Plant &p) { return p.height().toText(); };
    const auto growrate = [](const Plant &p) { return QString::number(p.growrate()); };
    // Adds whether the number is held as whole or real, because the mapper keeps that difference
    // and the digits alone would not prove it.
    const auto phMin = [](const Plant &p) {
        return p.phvalue_min().toText() + (p.phvalue_min().isInteger() ? u" whole"_qs : u" real"_qs);
    };
    const auto poison = [](const Plant &p) { return text(p.poison_parts()); };
    const auto latin = [](const Plant &p) { return p.name_latin(); };
    const auto lopping = [](const Plant &p) { return p.lopping() ? u"true"_qs : u"false"_qs; };
    const auto sunlover = [](const Plant &p) { return p.sunlover() ? QString::number(*p.sunlover()) : u"<none>"_qs; };
    // Flags accept 1 and "1", but not 2, "yes" or "TRUE". Frost resistance takes whole numbers,
    // also as text with blanks, a sign or a hex prefix, so "0x1F" is 31, while the real number
    // -15.0 gives 0. The grow rate accepts fractions and cuts them toward zero: 2.9 gives 2 and
    // "-2.5" gives -2. Missing values become 0, false or an empty text, and even the optional
    // poison parts and sunlover read as 0 then.
    const QList<Case> cases{
        {R"({"edible_raw": 1})", ediblRaw, u"true"_qs},
        {R"({"edible_raw": "1"})", ediblRaw, u"true"_qs},
        {R"({"edible_raw": "yes"})", ediblRaw, u"false"_qs},
        {R"({"edible_raw": "TRUE"})", ediblRaw, u"false"_qs},
        {R"({})", ediblRaw, u"false"_qs},
        {R"({"lopping": true})", lopping, u"true"_qs},
        {R"({"lopping": 2})", lopping, u"false"_qs},
        {R"({"frostresistance_min": -15})", frostMin, u"-15"_qs},
        {R"({"frostresistance_min": "-15"})", frostMin, u"-15"_qs},
        {R"({"frostresistance_min": " +7 "})", frostMin, u"7"_qs},
        {R"({"frostresistance_min": "0x1F"})", frostMin, u"31"_qs},
        {R"({"frostresistance_min": -15.0})", frostMin, u"0"_qs},
        {R"({"frostresistance_min": "five"})", frostMin, u"0"_qs},
        {R"({"height": "2,5"})", height, u"0.0"_qs},
        {R"({"height": "2.5"})", height, u"2.5"_qs},
        {R"({"height": 3})", height, u"3.0"_qs},
        {R"({})", height, u"0.0"_qs},
        {R"({"growrate": 2.9})", growrate, u"2"_qs},
        {R"({"growrate": "-2.5"})", growrate, u"-2"_qs},
        {R"({"growrate": "x"})", growrate, u"0"_qs},
        {R"({"phvalue_min": "6.5"})", phMin, u"6.5 real"_qs},
        {R"({"phvalue_min": 6})", phMin, u"6 whole"_qs},
        {R"({})", phMin, u"0 whole"_qs},
        {R"({"poison_parts": 2})", poison, u"2"_qs},
        {R"({"poison_parts": 1.5})", poison, u"1.5"_qs},
        {R"({})", poison, u"0"_qs},
        {R"({"name_latin": 123})", latin, u"123"_qs},
        {R"({"name_latin": null})", latin, u""_qs},
        {R"({"sunlover": 3.7})", sunlover, u"3"_qs},
        {R"({})", sunlover, u"0"_qs},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.plant);
        EXPECT_EQ(c.field(mapped(c.plant)), c.expected);
    }
}

TEST(PlantAIMapperTest, AResolvedPlantIsANewUserPlantWithTheGivenFields)
{
    // The object also carries an id, a read permission and an unknown key. None of them may reach
    // the plant: the next two expectations want id 0 and USER in spite of 77 and ALL.
    const Plant plant = mapped(R"({"name_common": "Eberesche", "name_latin": "Sorbus aucuparia", "family": "Rosaceae",
        "growtype": "B", "frostresistance_max": "9", "evergreen": "true", "hedge": 1, "coast": false,
        "blossom_color": "weiß", "unknown_key": 5, "plant_id": 77, "read_permission": "ALL"})");
    EXPECT_EQ(plant.plantId(), 0);
    EXPECT_EQ(plant.read_permission(), u"USER"_qs);
    EXPECT_EQ(plant.name_common(), u"Eberesche"_qs);
    EXPECT_EQ(plant.name_latin(), u"Sorbus aucuparia"_qs);
    EXPECT_EQ(plant.family(), u"Rosaceae"_qs);
    EXPECT_EQ(plant.growtype(), u"B"_qs);
    // Numbers and flags may be mixed with texts in one object: "9", "true" and 1 are all coerced.
    EXPECT_EQ(plant.frostresistance_max(), 9);
    EXPECT_TRUE(plant.evergreen());
    EXPECT_TRUE(plant.hedge());
    EXPECT_FALSE(plant.coast());
    EXPECT_EQ(text(plant.blossom_color()), u"weiß"_qs);
    // A field outside the key table keeps the constructor default.
    const Plant defaults(0, QString(), QString());
    EXPECT_EQ(plant.growsize(), defaults.growsize());
    EXPECT_EQ(plant.climatezone(), defaults.climatezone());
}

TEST(PlantAIMapperTest, AValueThatCannotBeCutGivesTheUnknownPlantAndALogLine)
{
    QStringList lines;
    // The sink is shared by the whole program, so the previous one is kept and put back at the
    // end.
    const auto previous = hortana::domain::setLogSink(
        [&lines](const QString &, const QString &message, const QString &, const QString &) { lines << message; });
    // Both texts are readable as numbers but have no whole part to cut to. That fails the mapping,
    // while a plain word such as "x" falls back to 0.
    for (const char *json : {R"({"name_latin": "Malus", "sunlover": "NaN"})", R"({"name_latin": "Malus", "nectar": "Infinity"})"}) {
        SCOPED_TRACE(json);
        const Plant plant = mapped(json);
        EXPECT_EQ(plant.plantId(), 0);
        EXPECT_EQ(plant.name_common(), u"Unknown"_qs);
        // The given name Malus is gone as well: the failure replaces the whole plant and not just
        // the bad field.
        EXPECT_EQ(plant.name_latin(), u"unknown"_qs);
        EXPECT_EQ(plant.read_permission(), u"USER"_qs);
        EXPECT_EQ(plant.height(), Plant(0, QString(), QString()).height());
    }
    // Must happen before the test ends, because the sink writes into the local list. The checks in
    // the loop are EXPECTs, which do not return early, so this line is still reached after one
    // fails.
    hortana::domain::setLogSink(previous);
    // One line for each failed plant, so two after the loop.
    EXPECT_EQ(lines, QStringList({u"Plant mapping failed"_qs, u"Plant mapping failed"_qs}));
}
