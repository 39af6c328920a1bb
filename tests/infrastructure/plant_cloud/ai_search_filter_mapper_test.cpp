// The AI search's filters as a search filter: presence-tested list and flag
// keys, ordered and clamped range ends, the synonym words, and the one value
// that fails the whole mapping.
#include "infrastructure/mappers/ai_search/ai_search_filter_mapper.h"

#include <gtest/gtest.h>

using hortana::domain::Json;
using hortana::domain::RangeObject;
using hortana::domain::SearchFilterPlants;
using hortana::infrastructure::AiSearchFilterMapper;

namespace {

// Lets exceptions of the mapper pass through, which the plant name test relies on.
SearchFilterPlants mapped(const char *json)
{
    return AiSearchFilterMapper::fromAiFilters(Json::parse(json));
}

// Writes both ends as one text, so a failed case prints the range it got. Whole ends appear
// without decimals, as in [5.5, 8].
QString range(const RangeObject &r)
{
    return u"[%1, %2]"_qs.arg(r.first()).arg(r.second());
}

// Joins the numbers with commas, so that order, count and values are compared in one text.
QString ints(const QList<int> &list)
{
    QStringList parts;
    for (const int value : list)
        parts << QString::number(value);
    return parts.join(u',');
}

} // namespace

TEST(AiSearchFilterMapperTest, AnEmptyMapIsTheDefaultFilterWithoutFullProfiles)
{
    SearchFilterPlants expected = SearchFilterPlants::init();
    // The mapper turns this off even for an empty map, so the plain default filter would not be
    // equal to its result.
    expected.onlyFullProfiles = false;
    EXPECT_EQ(mapped("{}"), expected);
    // Unknown keys change nothing either.
    EXPECT_EQ(mapped(R"({"interpretation": "x", "color": ["red"], "min": 1})"), expected);
}

TEST(AiSearchFilterMapperTest, RangeEndsAreOrderedAndClampedIntoTheirBounds)
{
    struct Case
    {
        const char *filters;
        // Picks the range a case is about. It returns a reference into the filter it is given, so
        // that filter has to live until the range has been read.
        std::function<const RangeObject &(const SearchFilterPlants &)> field;
        QString expected;
    };
    // The return type is spelled out because a lambda without it would return a copy, and the
    // reference handed on by std::function would then point to a destroyed object.
    const auto height = [](const SearchFilterPlants &f) -> const RangeObject & { return f.heightRange; };
    const auto ph = [](const SearchFilterPlants &f) -> const RangeObject & { return f.pHRange; };
    const auto age = [](const SearchFilterPlants &f) -> const RangeObject & { return f.ageRange; };
    const auto climate = [](const SearchFilterPlants &f) -> const RangeObject & { return f.climateZoneRange; };
    const auto overall = [](const SearchFilterPlants &f) -> const RangeObject & { return f.overallRatingRange; };
    const auto nectar = [](const SearchFilterPlants &f) -> const RangeObject & { return f.nectarRatingRange; };
    // Ends are sorted and then clamped: [30, 2] becomes [2, 30] and, with the top at 21, [2, 21].
    // If both ends lie below the bounds they meet at the lower one, so pH [1, 2] gives [3, 3].
    // Texts count as numbers after trimming, and elements after the second are ignored. One
    // unreadable end, such as "2,5" with a comma, discards the pair, including its good end.
    const QList<Case> cases{
        {R"({"heightRange": [30, 2]})", height, u"[2, 21]"_qs},
        {R"({"pHRange": ["5.5", 8]})", ph, u"[5.5, 8]"_qs},
        {R"({"pHRange": [1, 2]})", ph, u"[3, 3]"_qs},
        {R"({"ageRange": [5, 5]})", age, u"[5, 5]"_qs},
        {R"({"ageRange": [" 7 ", "600", 1]})", age, u"[7, 501]"_qs},
        {R"({"climateZoneRange": [0, 9]})", climate, u"[1, 5]"_qs},
        {R"({"overallRating": [40, -3]})", overall, u"[0, 33]"_qs},
        {R"({"nectarRating": [3, 9]})", nectar, u"[3, 5]"_qs},
        // No pair: the default stays.
        {R"({"heightRange": [4]})", height, u"[0, 21]"_qs},
        {R"({"heightRange": {"min": 1, "max": 4}})", height, u"[0, 21]"_qs},
        {R"({"heightRange": ["tall", 4]})", height, u"[0, 21]"_qs},
        {R"({"heightRange": [1, "2,5"]})", height, u"[0, 21]"_qs},
        {R"({"heightRange": null})", height, u"[0, 21]"_qs},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.filters);
        const SearchFilterPlants filter = mapped(c.filters);
        EXPECT_EQ(range(c.field(filter)), c.expected);
    }
    // The range keeps its own kind, so the search reads its open end.
    EXPECT_EQ(mapped(R"({"heightRange": [1, 30]})").heightRange, hortana::domain::HeightRange(1, 21));
    // Equal ends are a valid range of a single zone and are not widened.
    EXPECT_EQ(mapped(R"({"climateZoneRange": [2, 2]})").climateZoneRange, hortana::domain::ClimatezoneRange(2, 2));
}

TEST(AiSearchFilterMapperTest, ListKeysReplaceTheSelectionWhenPresent)
{
    // Fractions are cut toward zero, so 5.9 gives 5 and -1.5 gives -1. A text must be a whole
    // number: "4" is read, while "4.0" is dropped like "x" and null.
    EXPECT_EQ(ints(mapped(R"({"blossomTime": [3, "4", 5.9, "x", null, "4.0", -1.5]})").blossom_months), u"3,4,5,-1"_qs);
    // A present key that holds no list empties the selection; the single text is not taken as a
    // list of one.
    EXPECT_EQ(mapped(R"({"soiltype": "L"})").soiltype, QStringList());
    // Texts are trimmed and empty ones dropped. Other values are turned into text, so null stays
    // as the word "null" here, although the number lists drop it.
    EXPECT_EQ(mapped(R"({"soiltype": [" L ", "", 7, null]})").soiltype, QStringList({u"L"_qs, u"7"_qs, u"null"_qs}));
    // Repeated entries are kept as they come.
    EXPECT_EQ(mapped(R"({"roottype": ["H", "H"]})").roottype, QStringList({u"H"_qs, u"H"_qs}));
    // Neighbouring number lists are sent together to show that each key fills its own field.
    EXPECT_EQ(ints(mapped(R"({"shadowTolerance": [1, 2], "growrate": [3], "fruitTime": [8, 9]})").shadowTolerance),
              u"1,2"_qs);
    EXPECT_EQ(mapped(R"({"medicinalUses": ["heart"], "otherUses": ["wood"], "ediblePartsSelected": ["Fruit"]})")
                  .otherUsesSelected,
              QStringList({u"wood"_qs}));

    // The lime-tolerance default is one empty text; a present key replaces it.
    EXPECT_EQ(mapped("{}").lime_stone_tolerant, QStringList({QString()}));
    EXPECT_EQ(mapped(R"({"limeStoneTolerant": []})").lime_stone_tolerant, QStringList());
    // Null also counts as present and clears the list, unlike a range key, where null keeps the
    // default.
    EXPECT_EQ(mapped(R"({"limeStoneTolerant": null})").lime_stone_tolerant, QStringList());
    EXPECT_EQ(mapped(R"({"limeStoneTolerant": ["K"]})").lime_stone_tolerant, QStringList({u"K"_qs}));
}

TEST(AiSearchFilterMapperTest, FlagWordsSetExactlyTheirFlags)
{
    // One word can set several flags: "plant" stands for perennial and herb together.
    const auto appearance = mapped(R"({"appearance": ["plant"]})").appearanceList;
    hortana::domain::AppearanceList perennialHerb;
    perennialHerb.perennial = true;
    perennialHerb.herb = true;
    EXPECT_EQ(appearance, perennialHerb);

    hortana::domain::AppearanceList crop;
    crop.stapleCrop = true;
    EXPECT_EQ(mapped(R"({"appearance": ["crop"]})").appearanceList, crop);
    // Words are compared with their case, so "Tree" sets no flag.
    EXPECT_EQ(mapped(R"({"appearance": ["Tree"]})").appearanceList, hortana::domain::AppearanceList());
    EXPECT_EQ(mapped(R"({"appearance": []})").appearanceList, hortana::domain::AppearanceList());
    EXPECT_EQ(mapped(R"({"appearance": null})").appearanceList, hortana::domain::AppearanceList());

    hortana::domain::SpecialtyList hedge;
    hedge.hedge = true;
    // Words without a matching flag are passed over, and the known word beside them still counts.
    EXPECT_EQ(mapped(R"({"specialty": ["hedge", "cuttings", "flying"]})").specialtyList, hedge);

    hortana::domain::GardenTypeList gardens;
    gardens.gardentype_agroforst = true;
    gardens.gardentype_roof = true;
    EXPECT_EQ(mapped(R"({"gardentype": ["agroforst", "roof", "Roof"]})").gardentypeList, gardens);

    hortana::domain::BiomeList biome;
    biome.wetland = true;
    biome.coast = true;
    EXPECT_EQ(mapped(R"({"biome": ["wetland", "coast"]})").biomeList, biome);

    hortana::domain::BlossomColorList colours;
    colours.lightYellow = true;
    colours.orange = true;
    // A word has to match as a whole: "yellowish" sets no colour flag.
    EXPECT_EQ(mapped(R"({"blossomColor": ["lightYellow", "orange", "yellowish"]})").blossomColorList, colours);
}

TEST(AiSearchFilterMapperTest, ThePlantNameIsTrimmedAndANonTextNameFailsTheMapping)
{
    EXPECT_EQ(mapped(R"({"plantname": "  Hasel "})").plantname, u"Hasel"_qs);
    // A name of blanks ends up empty, just like a null name.
    EXPECT_EQ(mapped(R"({"plantname": "   "})").plantname, QString());
    EXPECT_EQ(mapped(R"({"plantname": null})").plantname, QString());
    // The last text also carries a valid height range, which shows that a bad name gives up the
    // entire mapping and no partly filled filter comes back.
    for (const char *json : {R"({"plantname": 5})", R"({"plantname": ["Hasel"]})", R"({"plantname": {"a": 1}})",
                             R"({"plantname": true, "heightRange": [1, 2]})"}) {
        SCOPED_TRACE(json);
        EXPECT_THROW((void)mapped(json), std::invalid_argument);
    }
}
