// The conditions of the local plant search, one per filter criterion.
#include "infrastructure/repositories/plant/plant_filter_builder.h"

namespace hortana::infrastructure {

using db::SqlValue;
using domain::SearchFilterPlants;

namespace {

// Collects the WHERE clause and its bound values side by side. param() stores a value and returns
// its placeholder, the text helpers build a condition around it, add() files the finished
// condition, and query() joins them. A placeholder must end up in a condition of the same object,
// since its number is a position in m_args.
class Conditions
{
public:
    // Numbered, so a placeholder names its own value whatever order the
    // operands of the building expression are evaluated in.
    QString param(SqlValue value)
    {
        // The value is stored first, so the new size is its number counted from 1: the third value
        // becomes "?3".
        m_args.push_back(std::move(value));
        return u"?"_qs + QString::number(m_args.size());
    }
    // The brackets keep an OR inside its own condition. AND binds tighter, so "a OR b AND c"
    // without them would let rows through on a alone.
    void add(const QString &condition) { m_terms.append(u'(' + condition + u')'); }
    // A typed "%" or "_" is a character to find, not a wildcard.
    QString contains(const QString &column, const QString &value)
    {
        // The column name goes into the SQL text itself and must be a name written in the code;
        // only the value is bound. ESCAPE names the backslash that likeEscaped puts before special
        // characters.
        return column + u" LIKE "_qs + param(u'%' + PlantFilterBuilder::likeEscaped(value) + u'%') + u" ESCAPE '\\'"_qs;
    }
    // Lowers both sides, the column in SQL and the value in Qt, so "Apple" is searched as
    // "%apple%" in the lowered column.
    QString loweredContains(const QString &column, const QString &value)
    {
        return u"LOWER("_qs + column + u") LIKE "_qs + param(u'%' + PlantFilterBuilder::likeEscaped(value.toLower()) + u'%')
               + u" ESCAPE '\\'"_qs;
    }
    // Each value gets its own placeholder, for example "growrate IN (?4, ?5)". An empty list would
    // give "IN ()", so the callers check for that first.
    QString oneOf(const QString &column, const QList<SqlValue> &values)
    {
        QStringList marks;
        for (const SqlValue &value : values)
            marks.append(param(value));
        return column + u" IN ("_qs + marks.join(u", "_qs) + u')';
    }
    // The month as a whole element of a comma-separated list without blanks.
    QString monthMatch(const QString &column, int month)
    {
        // Four patterns cover the month alone, first, in the middle and last. For month 1 they are
        // "1", "1,%", "%,1,%" and "%,1", so "1,2" and "12,1" match while "10,11" does not. A plain
        // search for "1" would find all of these.
        const QString m = QString::number(month);
        return column + u" = "_qs + param(m) + u" OR "_qs + column + u" LIKE "_qs + param(m + u",%"_qs) + u" OR "_qs
               + column + u" LIKE "_qs + param(u"%,"_qs + m + u",%"_qs) + u" OR "_qs + column + u" LIKE "_qs
               + param(u"%,"_qs + m);
    }
    // A rating between lower and the upper bound plus one; an open upper end is no bound.
    void between(const QString &column, SqlValue lower, std::optional<SqlValue> upper)
    {
        // BETWEEN includes both ends. The callers have already widened the upper value, so nothing
        // is added here.
        if (upper)
            add(column + u" BETWEEN "_qs + param(std::move(lower)) + u" AND "_qs + param(std::move(*upper)));
        else
            add(column + u" >= "_qs + param(std::move(lower)));
    }
    // An unset flag adds no condition; it does not ask for rows that lack the property.
    void flag(const QString &column, bool set)
    {
        if (set)
            add(column + u" = 1"_qs);
    }

    // Joins the conditions with AND and copies the values in placeholder order. build() always
    // adds the name condition, so its WHERE text is never empty.
    [[nodiscard]] db::SelectQuery query() const
    {
        db::SelectQuery query;
        query.where = m_terms.join(u" AND "_qs);
        query.args = m_args;
        query.orderBy = u"name_common ASC"_qs;
        return query;
    }

private:
    QStringList m_terms;
    std::vector<SqlValue> m_args;
};

template<class Range>
std::optional<SqlValue> realUpper(const Range &range)
{
    const auto upper = range.upperMaximum();
    if (!upper)
        return std::nullopt;
    return SqlValue(double(*upper) + 1.0);
}

// Same rule as realUpper but bound as an integer, for the age, nectar and pollen columns: 5
// becomes 6.
template<class Range>
std::optional<SqlValue> integerUpper(const Range &range)
{
    const auto upper = range.upperMaximum();
    if (!upper)
        return std::nullopt;
    return SqlValue(qint64(*upper + 1));
}

QList<SqlValue> texts(const QStringList &values)
{
    QList<SqlValue> out;
    for (const QString &value : values)
        out.append(value);
    return out;
}

// Widens each int to qint64, the integer type that is bound elsewhere in these conditions.
QList<SqlValue> integers(const QList<int> &values)
{
    QList<SqlValue> out;
    for (int value : values)
        out.append(qint64(value));
    return out;
}

} // namespace

// The backslash must be doubled first. Done last, it would also double the ones just put before
// "%" and "_". For example, 50%_a becomes 50\%\_a.
QString PlantFilterBuilder::likeEscaped(QString value)
{
    value.replace(u'\\', u"\\\\"_qs);
    value.replace(u'%', u"\\%"_qs);
    value.replace(u'_', u"\\_"_qs);
    return value;
}

// Turns the filter into one SELECT description. Each criterion adds its own condition and a row
// must meet all of them; choices inside one criterion are mostly joined with OR. A range at its
// full width adds nothing, which also keeps rows whose column is NULL, as a comparison would drop
// them.
db::SelectQuery PlantFilterBuilder::build(const SearchFilterPlants &f)
{
    Conditions c;
    // A row counts as a full profile when read_permission is exactly P or S, or contains AI or
    // USER.
    if (f.onlyFullProfiles) {
        c.add(u"read_permission = "_qs + c.param(u"P"_qs) + u" OR read_permission = "_qs + c.param(u"S"_qs)
              + u" OR read_permission LIKE "_qs + c.param(u"%AI%"_qs) + u" OR read_permission LIKE "_qs
              + c.param(u"%USER%"_qs));
    }
    // Always added. An empty name gives the pattern "%%", which accepts each row that has a common
    // or a Latin name.
    c.add(c.loweredContains(u"name_common"_qs, f.plantname) + u" OR "_qs
          + c.loweredContains(u"name_latin"_qs, f.plantname));

    if (!(f.climateZoneRange.first() <= 1 && f.climateZoneRange.second() >= 5)) {
        QStringList zones;
        for (const auto &zone : {f.climateZoneRange.R(), f.climateZoneRange.M(), f.climateZoneRange.W(),
                                 f.climateZoneRange.S(), f.climateZoneRange.T()}) {
            if (zone)
                zones.append(c.loweredContains(u"climatezone"_qs, *zone));
        }
        // No zone inside the range gives the condition "0", which is false for every row, so the
        // search finds nothing. An empty join would leave "()", which is not valid SQL.
        c.add(zones.isEmpty() ? u"0"_qs : zones.join(u" OR "_qs));
    }
    if (!(f.frostResistanceRange.first() <= 1 && f.frostResistanceRange.second() >= 13)) {
        // Keeps rows whose own span overlaps the chosen one. With lower() 4 and upper() 6, a plant
        // with 6 to 9 stays and one with 7 to 9 goes.
        c.add(u"frostresistance_min <= "_qs + c.param(f.frostResistanceRange.upper()) + u" AND frostresistance_max >= "_qs
              + c.param(f.frostResistanceRange.lower()));
    }
    const domain::SpecialtyList &s = f.specialtyList;
    c.flag(u"evergreen"_qs, s.evergreen);
    c.flag(u"leafs"_qs, s.leafs);
    c.flag(u"hedge"_qs, s.hedge);
    c.flag(u"spikes"_qs, s.spikes);
    c.flag(u"groundcoverer"_qs, s.groundcoverer);
    // The filter's coppicing flag is looked up in the column named lopping.
    c.flag(u"lopping"_qs, s.coppicing);
    c.flag(u"scented"_qs, s.scented);
    if (s.runners)
        c.add(c.loweredContains(u"roottype"_qs, u"A"_qs));

    QStringList soils;
    // A soil that is not chosen yields no value and is skipped. The chosen ones are joined with
    // OR, so one matching soil is enough.
    for (const auto &soil : {f.soiltype_light(), f.soiltype_medium(), f.soiltype_heavy(), f.soiltype_clay()}) {
        if (soil)
            soils.append(c.loweredContains(u"soiltype"_qs, *soil));
    }
    if (!soils.isEmpty())
        c.add(soils.join(u" OR "_qs));
    // Either letter, A or L, in the column is enough.
    if (s.nitrogenbinding) {
        c.add(c.contains(u"nitrogenbinder"_qs, u"A"_qs) + u" OR "_qs
              + c.loweredContains(u"nitrogenbinder"_qs, u"L"_qs));
    }

    // The lower bound is reduced by one and the upper raised by one. With lower() 3 and
    // upperMaximum() 5, the height must lie between 2.0 and 6.0.
    if (!(f.heightRange.first() <= 0 && f.heightRange.second() >= 21))
        c.between(u"height"_qs, double(f.heightRange.lower()) - 1.0, realUpper(f.heightRange));
    // Widened like the height but bound as integers: a lower() of 10 searches from 9.
    if (!(f.ageRange.first() <= 0 && f.ageRange.second() >= 501))
        c.between(u"age_max"_qs, qint64(f.ageRange.lower() - 1), integerUpper(f.ageRange));
    // The four real-valued ratings differ only in openFrom, the upper end from which a range
    // starting at 0 counts as unrestricted. The lower bound is not reduced here: 3 to 5 gives 3.0
    // to 6.0.
    const auto rating = [&c](const QString &column, const auto &range, double openFrom) {
        if (range.first() <= 0 && range.second() >= openFrom)
            return;
        c.between(column, double(range.lower()), realUpper(range));
    };
    rating(u"edibility_rating_zd"_qs, f.edibleRatingRange, 9.0);
    rating(u"medicine_rating_zd"_qs, f.medicinalRatingRange, 9.0);
    rating(u"otheruse_rating_zd"_qs, f.otherUsageRatingRange, 9.0);
    rating(u"overall_rating_zd"_qs, f.overallRatingRange, 33.0);
    // Nectar and pollen get a helper of their own because their bounds are bound as integers and
    // their range is already full at 5.
    const auto beeRating = [&c](const QString &column, const domain::RatingRangeNectarPollen &range) {
        if (range.first() <= 0 && range.second() >= 5)
            return;
        c.between(column, qint64(range.lower()), integerUpper(range));
    };
    beeRating(u"nectar"_qs, f.nectarRatingRange);
    beeRating(u"pollen"_qs, f.pollenRatingRange);

    const domain::BiomeList &b = f.biomeList;
    c.flag(u"forest"_qs, b.forest);
    c.flag(u"steppe"_qs, b.steppe);
    c.flag(u"montan"_qs, b.montan);
    c.flag(u"openland"_qs, b.openland);
    c.flag(u"wetland"_qs, b.wetland);
    c.flag(u"edge"_qs, b.edge);
    c.flag(u"urban"_qs, b.urban);
    c.flag(u"culture"_qs, b.culture);
    c.flag(u"coast"_qs, b.coast);

    // The plant must tolerate the whole chosen span, not just part of it. For 3 to 5, a plant with
    // 2 to 6 stays and one with 4 to 6 goes. This is stricter than the overlap used for frost.
    if (!(f.waterRange.lower() == 1 && f.waterRange.upper() == 9)) {
        c.add(u"moisttolerance_min <= "_qs + c.param(f.waterRange.lower()) + u" AND moisttolerance_max >= "_qs
              + c.param(f.waterRange.upper()));
    }
    // Also asks for the whole span: for 6.0 to 7.0 a plant with 5.5 to 7.5 stays and one with 6.5
    // to 7.5 goes.
    if (!(f.pHRange.first() == 3.0 && f.pHRange.second() == 9.5)) {
        c.add(u"phvalue_min <= "_qs + c.param(f.pHRange.first()) + u" AND phvalue_max >= "_qs
              + c.param(f.pHRange.second()));
    }
    const QString stone = f.lime_stone_tolerant_stone();
    const QString lime = f.lime_stone_tolerant_lime();
    const QString salt = f.lime_stone_tolerant_salt();
    const QString pollution = f.lime_stone_tolerant_pollution();
    // Skipped when none of the four is chosen, so that rows with a NULL column stay in the result.
    if (!(stone.isEmpty() && lime.isEmpty() && salt.isEmpty() && pollution.isEmpty())) {
        QStringList letters;
        // Joined with AND, so a plant must have each chosen letter. One that is not chosen is
        // empty and becomes "%%", which any text matches, so it restricts nothing.
        for (const QString &letter : {stone, lime, salt, pollution})
            letters.append(c.loweredContains(u"lime_stone_tolerant"_qs, letter));
        c.add(letters.join(u" AND "_qs));
    }
    // Wind accepts W or M, while marine below accepts M only. With both set, a plant that has just
    // W is dropped.
    if (s.wind)
        c.add(c.loweredContains(u"marinewind"_qs, u"W"_qs) + u" OR "_qs + c.loweredContains(u"marinewind"_qs, u"M"_qs));
    if (s.marine)
        c.add(c.loweredContains(u"marinewind"_qs, u"M"_qs));
    if (s.pioneer)
        c.add(c.loweredContains(u"pioneer"_qs, u"P"_qs));
    if (s.slope)
        c.add(c.loweredContains(u"slope"_qs, u"H"_qs));
    if (s.nutripump)
        c.add(c.loweredContains(u"dynacc"_qs, u"D"_qs));

    if (const QStringList colours = f.blossomColorList.asList(); !colours.isEmpty())
        c.add(c.oneOf(u"blossom_color"_qs, texts(colours)));

    static const QStringList parts{u"Fruit"_qs, u"Seed"_qs, u"Sap"_qs, u"Bark"_qs, u"Leaves"_qs, u"Flower"_qs, u"Root"_qs};
    static const QStringList uses{u"Juice"_qs, u"Flour"_qs, u"Oil"_qs, u"Nuts"_qs,
                                  u"Storage"_qs, u"Spices"_qs, u"Sugar"_qs, u"Stimulants"_qs};
    // Each selected value is sorted into its column by the two lists above and adds its own
    // condition, so a plant must have all of them. A value in neither list, other than Raw, is
    // ignored.
    for (const QString &value : f.ediblePartsSelected) {
        if (parts.contains(value))
            c.add(c.contains(u"edible_parts"_qs, value));
        else if (uses.contains(value))
            c.add(c.contains(u"edible_use"_qs, value));
        else if (value == u"Raw"_qs)
            c.add(u"edible_raw = "_qs + c.param(u"TRUE"_qs));
    }
    for (const QString &value : f.medicinalUsesSelected)
        c.add(c.loweredContains(u"medicine_use"_qs, value));
    for (const QString &value : f.otherUsesSelected)
        c.add(c.loweredContains(u"specificuse"_qs, value));

    // Several months are joined with OR: a plant that blossoms in any selected month stays. No
    // selection means no condition.
    const auto months = [&c](const QString &column, const QList<int> &selected) {
        if (selected.isEmpty())
            return;
        QStringList any;
        for (int month : selected)
            any.append(c.monthMatch(column, month));
        c.add(any.join(u" OR "_qs));
    };
    months(u"blossom_months"_qs, f.blossom_months);
    months(u"harvestmonth_fruit"_qs, f.fruitTimeList);

    // The types are joined into one pattern, so they must all occur in the column and in the order
    // of the list: A and B give "%a%b%".
    if (const QStringList types = f.gardentypeList.asList(); !types.isEmpty())
        c.add(u"LOWER(garden_type) LIKE "_qs + c.param(u'%' + types.join(u'%').toLower() + u'%'));

    const QStringList forms = f.appearanceList.asList();
    // Growth forms and the staple crop flag share one condition joined with OR, so a staple crop
    // is found even when its growth form is not selected.
    if (!forms.isEmpty() || f.appearanceList.stapleCrop) {
        QStringList either;
        if (!forms.isEmpty())
            either.append(c.oneOf(u"growtype"_qs, texts(forms)));
        if (f.appearanceList.stapleCrop)
            either.append(u"staple_crop = "_qs + c.param(u"true"_qs));
        c.add(either.join(u" OR "_qs));
    }
    if (!f.growrate.isEmpty())
        c.add(c.oneOf(u"growrate"_qs, integers(f.growrate)));
    if (!f.shadowTolerance.isEmpty())
        c.add(c.oneOf(u"shadowtolerance"_qs, integers(f.shadowTolerance)));
    // Each root type is a separate condition, so all selected ones must occur, unlike growrate and
    // shadowtolerance above, where one match is enough.
    for (const QString &value : f.roottype)
        c.add(c.loweredContains(u"roottype"_qs, value));
    return c.query();
}

} // namespace hortana::infrastructure
