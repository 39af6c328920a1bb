// The cloud plant search's parameters, in the order the service receives them.
#include "infrastructure/repositories/plant/plant_remote_filter_query.h"

#include "infrastructure/cloud/rest_syntax.h"

#include <limits>

namespace hortana::infrastructure {

using domain::SearchFilterPlants;

namespace {

// Stands in for a missing maximum, so that a range without one can still be sent as a pair of
// bounds.
constexpr qint64 NoUpperLimit = std::numeric_limits<qint64>::max();

// An or-expression value: quoted where a character would end or split the item.
QString orValue(const QString &value)
{
    // "%" is not in this set: "%A%" goes out bare, while "5,%" is quoted because its comma would
    // otherwise split the or-expression.
    static const QString syntax = u",.:()\""_qs;
    for (const QChar c : value) {
        if (syntax.contains(c))
            return RestSyntax::quoted(value);
    }
    return value;
}

// An empty letter gives "%%", which matches any text. The unset flags below rely on this: their
// condition is still sent but lets every non-null value through.
QString contained(const QString &letter)
{
    return u'%' + letter + u'%';
}

QList<FilterValue> truthValues(const QList<bool> &values)
{
    // Sent as quoted texts, as the contains syntax writes non-numbers.
    QList<FilterValue> out;
    for (bool value : values)
        out.append(FilterValue(value ? u"true"_qs : u"false"_qs));
    return out;
}

QList<FilterValue> textValues(const QStringList &values)
{
    QList<FilterValue> out;
    for (const QString &value : values)
        out.append(FilterValue(value));
    return out;
}

// The values stay numbers here, unlike the truth values, which are turned into texts first.
QList<FilterValue> numberValues(const QList<int> &values)
{
    QList<FilterValue> out;
    for (int value : values)
        out.append(FilterValue(value));
    return out;
}

template<class Range>
qint64 upperMaximum(const Range &range)
{
    return range.upperMaximum().value_or(NoUpperLimit);
}

// Both bounds are inclusive and both are sent in every case. A height range from 2 without a
// maximum becomes height >= 2 and height <= 9223372036854775807; a row whose column is null passes
// neither.
template<class Range>
void between(CloudQuery &query, const QString &column, const Range &range)
{
    query.gte(column, FilterValue(range.lower()));
    query.lte(column, FilterValue(upperMaximum(range)));
}

} // namespace

// The column holds months as a comma-separated text, so a plain "%1%" would also find 10, 11 and
// 12. The four alternatives are the month alone, first, in the middle and last: for month 1,
// "10,1" matches through "%,1" and "11,12" matches none. They expect no spaces after the commas.
QStringList buildMonthMatch(const QString &column, int month)
{
    const QString m = QString::number(month);
    return {column + u".eq."_qs + m, column + u".ilike."_qs + orValue(m + u",%"_qs),
            column + u".ilike."_qs + orValue(u"%,"_qs + m + u",%"_qs), column + u".ilike."_qs + orValue(u"%,"_qs + m)};
}

// Each call on the query adds a condition that must hold as well; alternatives exist only inside
// one orFilter. A new criterion that should widen the result therefore belongs in an existing
// or-expression.
CloudQuery buildFilteredQuery(const SearchFilterPlants &f)
{
    CloudQuery query = CloudQuery::from(u"plants"_qs);
    query.select(u"*"_qs);

    // Quoted whatever it contains, since a typed comma or bracket would break the or-expression.
    // An empty name becomes "%%".
    const QString name = RestSyntax::quoted(u'%' + f.plantname + u'%');
    query.orFilter(u"name_common.ilike."_qs + name + u",name_latin.ilike."_qs + name);

    QStringList zones;
    for (const auto &zone : {f.climateZoneRange.R(), f.climateZoneRange.M(), f.climateZoneRange.W(),
                             f.climateZoneRange.S(), f.climateZoneRange.T()}) {
        if (zone)
            zones.append(u"climatezone.ilike."_qs + orValue(contained(*zone)));
    }
    // No zone in range sends an empty or, which the service rejects.
    query.orFilter(zones.join(u','));

    // The plant's own span must lie inside the chosen range, overlapping is not enough: with 3 to
    // 8 chosen, a plant of 4 to 7 passes and one of 2 to 5 does not. Water and pH below work the
    // same way.
    query.gte(u"frostresistance_min"_qs, FilterValue(f.frostResistanceRange.lower()));
    query.lte(u"frostresistance_max"_qs, FilterValue(f.frostResistanceRange.upper()));

    const domain::SpecialtyList &s = f.specialtyList;
    query.contains(u"evergreen"_qs, truthValues(s.evergreenValues()));
    query.contains(u"leafs"_qs, truthValues(s.leafsValues()));
    query.contains(u"hedge"_qs, truthValues(s.hedgeValues()));
    query.contains(u"spikes"_qs, truthValues(s.spikesValues()));
    query.contains(u"groundcoverer"_qs, truthValues(s.groundcovererValues()));
    query.contains(u"lopping"_qs, truthValues(s.coppicingValues()));
    query.contains(u"scented"_qs, truthValues(s.scentedValues()));
    // Without the flag the pattern is "%%", so switching it off does not exclude plants with
    // runners.
    query.ilike(u"roottype"_qs, contained(s.runners ? u"A"_qs : QString()));

    QStringList soils;
    for (const auto &soil : {f.soiltype_light(), f.soiltype_medium(), f.soiltype_heavy(), f.soiltype_clay()}) {
        if (soil)
            soils.append(u"soiltype.ilike."_qs + orValue(contained(*soil)));
    }
    // One matching soil is enough. With none selected the condition is left out, as the service
    // rejects an empty or.
    if (!soils.isEmpty())
        query.orFilter(soils.join(u','));

    // The two halves differ in case handling: like finds only a capital "A", ilike finds "L" and
    // "l". The wind condition below is built the same way.
    query.orFilter(u"nitrogenbinder.like."_qs + contained(s.nitrogenbinding ? u"A"_qs : QString())
                   + u",nitrogenbinder.ilike."_qs + contained(s.nitrogenbinding ? u"L"_qs : QString()));
    query.orFilter(u"marinewind.like."_qs + contained(s.wind ? u"W"_qs : QString()) + u",marinewind.ilike."_qs
                   + contained(s.wind ? u"M"_qs : QString()));
    query.ilike(u"slope"_qs, contained(s.slope ? u"H"_qs : QString()));
    query.ilike(u"pioneer"_qs, contained(s.pioneer ? u"P"_qs : QString()));
    query.ilike(u"dynacc"_qs, contained(s.nutripump ? u"D"_qs : QString()));

    between(query, u"height"_qs, f.heightRange);
    between(query, u"age_max"_qs, f.ageRange);
    between(query, u"edibility_rating_zd"_qs, f.edibleRatingRange);
    between(query, u"medicine_rating_zd"_qs, f.medicinalRatingRange);
    between(query, u"otheruse_rating_zd"_qs, f.otherUsageRatingRange);
    between(query, u"overall_rating_zd"_qs, f.overallRatingRange);
    between(query, u"nectar"_qs, f.nectarRatingRange);
    between(query, u"pollen"_qs, f.pollenRatingRange);

    const domain::BiomeList &b = f.biomeList;
    query.contains(u"forest"_qs, truthValues(b.forestValues()));
    query.contains(u"steppe"_qs, truthValues(b.steppeValues()));
    query.contains(u"montan"_qs, truthValues(b.montanValues()));
    query.contains(u"openland"_qs, truthValues(b.openlandValues()));
    query.contains(u"wetland"_qs, truthValues(b.wetlandValues()));
    query.contains(u"edge"_qs, truthValues(b.edgeValues()));
    query.contains(u"urban"_qs, truthValues(b.urbanValues()));
    query.contains(u"culture"_qs, truthValues(b.cultureValues()));
    query.contains(u"coast"_qs, truthValues(b.coastValues()));

    query.gte(u"moisttolerance_min"_qs, FilterValue(f.waterRange.lower()));
    query.lte(u"moisttolerance_max"_qs, FilterValue(f.waterRange.upper()));
    query.gte(u"phvalue_min"_qs, FilterValue(f.pHRange.lower()));
    query.lte(u"phvalue_max"_qs, FilterValue(f.pHRange.upper()));

    // Each letter is a condition of its own on the same column, so a plant must carry all the
    // chosen ones, whereas the soils above are alternatives.
    for (const QString &letter : {f.lime_stone_tolerant_stone(), f.lime_stone_tolerant_salt(),
                                  f.lime_stone_tolerant_pollution(), f.lime_stone_tolerant_lime()})
        query.ilike(u"lime_stone_tolerant"_qs, contained(letter));

    // Contains asks for all the chosen values in the column, not just one of them. An empty choice
    // adds no condition, here and for the three lists that follow.
    if (const QStringList forms = f.appearanceList.asList(); !forms.isEmpty())
        query.contains(u"growtype"_qs, textValues(forms));
    if (!f.growrate.isEmpty())
        query.contains(u"growrate"_qs, numberValues(f.growrate));
    if (const QStringList colours = f.blossomColorList.asList(); !colours.isEmpty())
        query.contains(u"blossom_color"_qs, textValues(colours));
    if (!f.shadowTolerance.isEmpty())
        query.contains(u"shadowtolerance"_qs, numberValues(f.shadowTolerance));

    // All chosen months share one or-expression: April and May give eight alternatives, and a
    // plant with either month passes. Returning early on an empty choice avoids sending an empty
    // or.
    const auto months = [&query](const QString &column, const QList<int> &selected) {
        if (selected.isEmpty())
            return;
        QStringList any;
        for (int month : selected)
            any.append(buildMonthMatch(column, month));
        query.orFilter(any.join(u','));
    };
    // Two separate conditions: when both lists are filled, a plant must match a blossom month and
    // a fruit month.
    months(u"blossom_months"_qs, f.blossom_months);
    months(u"harvestmonth_fruit"_qs, f.fruitTimeList);
    return query;
}

} // namespace hortana::infrastructure
