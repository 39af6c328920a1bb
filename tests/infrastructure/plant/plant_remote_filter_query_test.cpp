// The cloud plant search's request: every parameter of the default filter in
// order, and the parameters that the edge filters change.
#include "infrastructure/repositories/plant/plant_remote_filter_query.h"

#include <gtest/gtest.h>

using hortana::domain::SearchFilterPlants;
using hortana::infrastructure::buildFilteredQuery;
using Params = QList<std::pair<QString, QString>>;

namespace {

// Keeps the parameters as a list of pairs instead of a map, because keys such as "or" and "height"
// occur more than once in one request and their order is part of what the tests compare.
Params paramsOf(const SearchFilterPlants &filter)
{
    return buildFilteredQuery(filter).parameters();
}

// Collects the values of one key in the order they are sent. A key that is absent gives an empty
// list, which is how the cases for no grow rate and no soil check that nothing was sent.
QStringList valuesOf(const Params &params, const QString &key)
{
    QStringList values;
    for (const auto &[name, value] : params) {
        if (name == key)
            values.append(value);
    }
    return values;
}

// Value of a yes/no column whose flag is not set: it admits both answers, so it does not narrow
// the search. Setting the flag shortens it to cs.{"true"}.
const QString Both = u"cs.{\"true\",\"false\"}"_qs;
// Largest signed 64-bit number. It stands as the upper bound of a range that is open at the top,
// so the parameter is still sent but excludes nothing.
const QString Max = u"9223372036854775807"_qs;

} // namespace

TEST(PlantRemoteFilterQueryTest, DefaultFilterSendsEveryAlwaysSentParameterInOrder)
{
    // The order and the repeats are both checked. A range gives two entries, under one key as with
    // height or under a _min and a _max key as with frost resistance, and the lime tolerance
    // column gives four entries even when nothing is chosen.
    const Params expected{
        {u"select"_qs, u"*"_qs},
        {u"or"_qs, u"(name_common.ilike.\"%%\",name_latin.ilike.\"%%\")"_qs},
        {u"or"_qs, u"(climatezone.ilike.%R%,climatezone.ilike.%M%,climatezone.ilike.%W%,climatezone.ilike.%S%,"
                   "climatezone.ilike.%T%)"_qs},
        {u"frostresistance_min"_qs, u"gte.1"_qs},
        {u"frostresistance_max"_qs, u"lte.13"_qs},
        {u"evergreen"_qs, Both},
        {u"leafs"_qs, Both},
        {u"hedge"_qs, Both},
        {u"spikes"_qs, Both},
        {u"groundcoverer"_qs, Both},
        {u"lopping"_qs, Both},
        {u"scented"_qs, Both},
        {u"roottype"_qs, u"ilike.%%"_qs},
        {u"or"_qs, u"(nitrogenbinder.like.%%,nitrogenbinder.ilike.%%)"_qs},
        {u"or"_qs, u"(marinewind.like.%%,marinewind.ilike.%%)"_qs},
        {u"slope"_qs, u"ilike.%%"_qs},
        {u"pioneer"_qs, u"ilike.%%"_qs},
        {u"dynacc"_qs, u"ilike.%%"_qs},
        {u"height"_qs, u"gte.0"_qs},
        {u"height"_qs, u"lte."_qs + Max},
        {u"age_max"_qs, u"gte.0"_qs},
        {u"age_max"_qs, u"lte.100000000"_qs},
        {u"edibility_rating_zd"_qs, u"gte.0"_qs},
        {u"edibility_rating_zd"_qs, u"lte."_qs + Max},
        {u"medicine_rating_zd"_qs, u"gte.0"_qs},
        {u"medicine_rating_zd"_qs, u"lte."_qs + Max},
        {u"otheruse_rating_zd"_qs, u"gte.0"_qs},
        {u"otheruse_rating_zd"_qs, u"lte."_qs + Max},
        {u"overall_rating_zd"_qs, u"gte.0"_qs},
        {u"overall_rating_zd"_qs, u"lte."_qs + Max},
        // Bee ratings open only beyond their scale: 5 still bounds.
        {u"nectar"_qs, u"gte.0"_qs},
        {u"nectar"_qs, u"lte.5"_qs},
        {u"pollen"_qs, u"gte.0"_qs},
        {u"pollen"_qs, u"lte.5"_qs},
        {u"forest"_qs, Both},
        {u"steppe"_qs, Both},
        {u"montan"_qs, Both},
        {u"openland"_qs, Both},
        {u"wetland"_qs, Both},
        {u"edge"_qs, Both},
        {u"urban"_qs, Both},
        {u"culture"_qs, Both},
        {u"coast"_qs, Both},
        {u"moisttolerance_min"_qs, u"gte.1"_qs},
        {u"moisttolerance_max"_qs, u"lte.9"_qs},
        // [3.0, 9.5] rounds half away from zero.
        {u"phvalue_min"_qs, u"gte.3"_qs},
        {u"phvalue_max"_qs, u"lte.10"_qs},
        {u"lime_stone_tolerant"_qs, u"ilike.%%"_qs},
        {u"lime_stone_tolerant"_qs, u"ilike.%%"_qs},
        {u"lime_stone_tolerant"_qs, u"ilike.%%"_qs},
        {u"lime_stone_tolerant"_qs, u"ilike.%%"_qs},
    };
    EXPECT_EQ(paramsOf(SearchFilterPlants::init()), expected);
}

TEST(PlantRemoteFilterQueryTest, EdgeFiltersChangeTheirParameters)
{
    using hortana::domain::AppearanceList;
    using hortana::domain::ClimatezoneRange;
    using hortana::domain::RangeObject;
    using hortana::domain::SpecialtyList;
    // Each case looks at a single key of one filter, so a change to another parameter does not
    // disturb it.
    struct Case
    {
        const char *name;
        SearchFilterPlants filter;
        QString key;
        // All values sent under the key, not just the changed one. For "or" this means that the
        // unchanged groups are listed too, and an empty list means the key must be missing.
        QStringList values;
    };
    // Cases copy this filter and replace one field, so any difference from the default request
    // comes from that field alone.
    const SearchFilterPlants base = SearchFilterPlants::init();
    // One set of flags serves several cases, each reading another key: runners shows up in
    // roottype, slope in slope, pioneer in pioneer and nutripump in dynacc. Setting marine adds no
    // "or" group, so the count stays at the four of the default filter.
    SpecialtyList flags;
    flags.evergreen = true;
    flags.runners = true;
    flags.nitrogenbinding = true;
    flags.wind = true;
    flags.slope = true;
    flags.pioneer = true;
    flags.nutripump = true;
    flags.marine = true;
    // Two growth forms are set but one code is expected: the tree gives "B", and the staple crop
    // adds nothing to growtype.
    AppearanceList forms;
    forms.tree = true;
    forms.stapleCrop = true;
    // Worked values: pH 4.5 is sent as 5, since halves round away from zero. Zones 2 to 3 keep the
    // second and third of R, M, W, S, T, so M and W. A height top of 21 counts as open and sends
    // the maximum, while 8.4 is sent as 8. Soils chosen as T, L go out as L, T. The lime tolerance
    // has four fixed places, so choosing K, R and P leaves the salt place, the second, at %%.
    const std::vector<Case> cases{
        {"frost range within 5..7", base.copyWith({.frostResistanceRange = RangeObject(5.0, 7.0)}),
         u"frostresistance_min"_qs, {u"gte.5"_qs}},
        {"frost upper end", base.copyWith({.frostResistanceRange = RangeObject(5.0, 7.0)}), u"frostresistance_max"_qs,
         {u"lte.7"_qs}},
        {"pH rounded", base.copyWith({.pHRange = RangeObject(4.5, 6.4)}), u"phvalue_min"_qs, {u"gte.5"_qs}},
        {"zones 2..3 only", base.copyWith({.climateZoneRange = ClimatezoneRange(2.0, 3.0)}), u"or"_qs,
         {u"(name_common.ilike.\"%%\",name_latin.ilike.\"%%\")"_qs,
          u"(climatezone.ilike.%M%,climatezone.ilike.%W%)"_qs, u"(nitrogenbinder.like.%%,nitrogenbinder.ilike.%%)"_qs,
          u"(marinewind.like.%%,marinewind.ilike.%%)"_qs}},
        {"soil L and T, in code order", base.copyWith({.soiltype = QStringList{u"T"_qs, u"L"_qs}}), u"or"_qs,
         {u"(name_common.ilike.\"%%\",name_latin.ilike.\"%%\")"_qs,
          u"(climatezone.ilike.%R%,climatezone.ilike.%M%,climatezone.ilike.%W%,climatezone.ilike.%S%,"
          "climatezone.ilike.%T%)"_qs,
          u"(soiltype.ilike.%L%,soiltype.ilike.%T%)"_qs, u"(nitrogenbinder.like.%%,nitrogenbinder.ilike.%%)"_qs,
          u"(marinewind.like.%%,marinewind.ilike.%%)"_qs}},
        {"set flags", base.copyWith({.specialtyList = flags}), u"evergreen"_qs, {u"cs.{\"true\"}"_qs}},
        {"runners", base.copyWith({.specialtyList = flags}), u"roottype"_qs, {u"ilike.%A%"_qs}},
        {"slope", base.copyWith({.specialtyList = flags}), u"slope"_qs, {u"ilike.%H%"_qs}},
        {"pioneer", base.copyWith({.specialtyList = flags}), u"pioneer"_qs, {u"ilike.%P%"_qs}},
        {"nutrient pump", base.copyWith({.specialtyList = flags}), u"dynacc"_qs, {u"ilike.%D%"_qs}},
        {"nitrogen and wind set; marine not sent", base.copyWith({.specialtyList = flags}), u"or"_qs,
         {u"(name_common.ilike.\"%%\",name_latin.ilike.\"%%\")"_qs,
          u"(climatezone.ilike.%R%,climatezone.ilike.%M%,climatezone.ilike.%W%,climatezone.ilike.%S%,"
          "climatezone.ilike.%T%)"_qs,
          u"(nitrogenbinder.like.%A%,nitrogenbinder.ilike.%L%)"_qs, u"(marinewind.like.%W%,marinewind.ilike.%M%)"_qs}},
        {"stone, salt, pollution, lime in that order",
         base.copyWith({.lime_stone_tolerant = QStringList{u"K"_qs, u"R"_qs, u"P"_qs}}), u"lime_stone_tolerant"_qs,
         {u"ilike.%R%"_qs, u"ilike.%%"_qs, u"ilike.%P%"_qs, u"ilike.%K%"_qs}},
        {"open height top", base.copyWith({.heightRange = hortana::domain::HeightRange(2.0, 21.0)}), u"height"_qs,
         {u"gte.2"_qs, u"lte."_qs + Max}},
        {"closed height top", base.copyWith({.heightRange = hortana::domain::HeightRange(2.0, 8.4)}), u"height"_qs,
         {u"gte.2"_qs, u"lte.8"_qs}},
        {"growth forms without the staple crop", base.copyWith({.appearanceList = forms}), u"growtype"_qs,
         {u"cs.{\"B\"}"_qs}},
        {"grow rates as numbers", base.copyWith({.growrate = QList<int>{2, 5}}), u"growrate"_qs, {u"cs.{2,5}"_qs}},
        {"no grow rate, no parameter", base, u"growrate"_qs, {}},
        {"no soil, no soil parameter", base, u"soiltype"_qs, {}},
    };
    for (const Case &c : cases) {
        // Every case fails at the same expectation, so the name is what tells them apart in the
        // output.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(valuesOf(paramsOf(c.filter), c.key), c.values);
    }
}

TEST(PlantRemoteFilterQueryTest, MonthsAreOneOrOfWholeListElements)
{
    // The column is matched as a comma-separated text, so each month needs four patterns: the
    // whole text, the first, a middle and the last element. With the text "3,11", month 3 matches
    // "3,%" and month 11 matches "%,11", while a text "13" matches neither.
    const auto filter = SearchFilterPlants::init().copyWith({.blossom_months = QList<int>{3, 11}});
    const QStringList ors = valuesOf(paramsOf(filter), u"or"_qs);
    // Four groups belong to the default filter (names, climate zones, nitrogen, wind) and the
    // fifth holds the months. The size is asserted first because back() needs a list that is not
    // empty.
    ASSERT_EQ(ors.size(), 5);
    // Both months share one group, so a plant that flowers in either of them is found. Two
    // separate groups would demand both.
    EXPECT_EQ(ors.back(), u"(blossom_months.eq.3,blossom_months.ilike.\"3,%\",blossom_months.ilike.\"%,3,%\","
                          "blossom_months.ilike.\"%,3\",blossom_months.eq.11,blossom_months.ilike.\"11,%\","
                          "blossom_months.ilike.\"%,11,%\",blossom_months.ilike.\"%,11\")"_qs);
    // Month 1 shows why the commas belong to the patterns: a bare "%1%" would also find 10, 11 and
    // 12.
    const auto fruit = SearchFilterPlants::init().copyWith({.fruitTimeList = QList<int>{1}});
    EXPECT_EQ(valuesOf(paramsOf(fruit), u"or"_qs).back(),
              u"(harvestmonth_fruit.eq.1,harvestmonth_fruit.ilike.\"1,%\",harvestmonth_fruit.ilike.\"%,1,%\","
              "harvestmonth_fruit.ilike.\"%,1\")"_qs);
}

TEST(PlantRemoteFilterQueryTest, NameTextStaysOneQuotedValue)
{
    struct Case
    {
        QString text;
        // The quoted pattern as it must stand in the request, used unchanged for both the common
        // and the Latin name.
        QString pattern;
    };
    // Commas and parentheses structure an "or" group, so the text is put in double quotes to keep
    // them as plain characters. Quotes and backslashes inside it then need a backslash of their
    // own: say "hi" becomes "%say \"hi\"%", and one backslash becomes two.
    const std::vector<Case> cases{
        {u"a,b"_qs, u"\"%a,b%\""_qs},
        {u"x),id.eq.1"_qs, u"\"%x),id.eq.1%\""_qs},
        {u"say \"hi\""_qs, u"\"%say \\\"hi\\\"%\""_qs},
        {u"back\\slash"_qs, u"\"%back\\\\slash%\""_qs},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const Params params = paramsOf(SearchFilterPlants::init().copyWith({.plantname = c.text}));
        // Index 1 is the name group, directly after select. The whole pair is compared, so a text
        // that closed the group early would show up here.
        EXPECT_EQ(params.at(1), (std::pair(u"or"_qs, u"(name_common.ilike."_qs + c.pattern + u",name_latin.ilike."_qs
                                                         + c.pattern + u')')));
        // The name adds no parameter of its own.
        EXPECT_EQ(params.size(), paramsOf(SearchFilterPlants::init()).size());
    }
}
