// Region codes by an exact table, free descriptions by keyword tests.
#include "presentation/plant_details/region_mapper.h"

#include "presentation/core/language_bound.h"
#include "presentation/statistics/award_progress.h"

#include <QHash>

#include <algorithm>

namespace hortana::presentation {

namespace {

using C = Continent;

// Turns a region text into continents and a label. The text is first tested for cultivated and
// unknown origins, then looked up as a code in a fixed table, and only then searched for keywords.
// A table hit carries a translation key, while a searched text keeps its own wording as the label.
// The results are plain values, and the one thing a mapper object stores is the callable behind
// its label property.
const QHash<QString, RegionMapping> &exactCodes()
{
    // Built on the first call and shared afterwards. The keys must be upper case, because map()
    // looks them up with the upper-cased text; a lower-case key would never be found.
    static const QHash<QString, RegionMapping> table = [] {
        struct Row
        {
            const char16_t *code;
            QList<Continent> continents;
            const char16_t *key;
        };
        const Row rows[] = {
            {u"WNA", {C::wna}, u"tREGION_WNA"},
            {u"ENA", {C::ena}, u"tREGION_ENA"},
            {u"NAM", {C::wna, C::ena, C::mam}, u"tREGION_NAM"},
            {u"MAM", {C::mam}, u"tREGION_MAM"},
            {u"KARI", {C::mam}, u"tREGION_KARI"},
            {u"MEXIKO", {C::mam}, u"tREGION_MEXICO"},
            {u"MEXICO", {C::mam}, u"tREGION_MEXICO"},
            {u"SAM", {C::sam}, u"tREGION_SAM"},
            {u"CHILE", {C::sam}, u"tREGION_CHILE"},
            {u"EUR", {C::eur}, u"tREGION_EUR"},
            {u"WEUR", {C::eur}, u"tREGION_WEUR"},
            {u"SEUR", {C::eur}, u"tREGION_SEUR"},
            {u"S.EUR", {C::eur}, u"tREGION_SEUR"},
            {u"EURA", {C::eur, C::asia}, u"tREGION_EURA"},
            {u"SEURA", {C::eur, C::asia}, u"tREGION_SEURA"},
            {u"ASIA", {C::asia}, u"tREGION_ASIA"},
            {u"ASIA.", {C::asia}, u"tREGION_ASIA"},
            {u"EASIA", {C::asia}, u"tREGION_EASIA"},
            {u"SASIA", {C::asia}, u"tREGION_SASIA"},
            {u"CHINA", {C::asia}, u"tREGION_CHINA"},
            {u"INDIEN", {C::asia}, u"tREGION_INDIA"},
            {u"INDIA", {C::asia}, u"tREGION_INDIA"},
            {u"HIMALAYA", {C::asia}, u"tREGION_HIMALAYA"},
            {u"AFR", {C::afr}, u"tREGION_AFR"},
            {u"NAFR", {C::afr}, u"tREGION_NAFR"},
            {u"NAFRA", {C::afr}, u"tREGION_NAFR"},
            {u"SAFR", {C::afr}, u"tREGION_SAFR"},
            {u"SEURAF", {C::eur, C::afr}, u"tREGION_SEURAF"},
            {u"ARAB", {C::asia}, u"tREGION_ARAB"},
            {u"AUST", {C::oze}, u"tREGION_AUST"},
            {u"AUS", {C::oze}, u"tREGION_AUST"},
            {u"OZA", {C::oze}, u"tREGION_OZE"},
            {u"OZEA", {C::oze}, u"tREGION_OZE"},
            {u"NZ", {C::oze}, u"tREGION_NZ"},
        };
        QHash<QString, RegionMapping> built;
        // Several spellings may lead to the same label: MEXIKO and MEXICO are separate rows with
        // one key.
        for (const Row &row : rows)
            built.insert(QString::fromUtf16(row.code), RegionMapping{row.continents, QString::fromUtf16(row.key)});
        return built;
    }();
    return table;
}

struct KeywordTest
{
    QStringList keywords;
    QList<Continent> adds;
};

// Plain substring tests on the lower-case text, in this order. "tropics" is the only
// tropical keyword ("tropical" does not match), and North America adds only the east.
const QList<KeywordTest> &keywordTests()
{
    // The order of the tests decides the order of the continents found. Within one test the order
    // of keywords does not matter, since a single hit is enough and adds the same continents.
    static const QList<KeywordTest> tests{
        {{u"w. asia"_qs, u"western asia"_qs, u"e. asia"_qs, u"eastern asia"_qs, u"c. asia"_qs, u"central asia"_qs,
          u"s. asia"_qs, u"southern asia"_qs, u"asia"_qs, u"china"_qs, u"japan"_qs, u"korea"_qs, u"siberia"_qs,
          u"caucasus"_qs, u"himalaya"_qs},
         {C::asia}},
        {{u"europe"_qs, u"britain"_qs, u"scandanavia"_qs, u"scandinavia"_qs, u"spain"_qs, u"sicily"_qs, u"greece"_qs,
          u"france"_qs, u"mediterranean"_qs},
         {C::eur}},
        {{u"n. africa"_qs, u"north africa"_qs, u"africa"_qs}, {C::afr}},
        {{u"n. america"_qs, u"north america"_qs, u"nova scotia"_qs, u"greenland"_qs, u"new york"_qs, u"florida"_qs,
          u"texas"_qs, u"alabama"_qs, u"georgia"_qs},
         {C::ena}},
        {{u"s. america"_qs, u"south america"_qs, u"peru"_qs, u"chile"_qs}, {C::sam}},
        {{u"mexico"_qs, u"mexiko"_qs}, {C::mam}},
        {{u"new zealand"_qs, u"australia"_qs}, {C::oze}},
        {{u"tropics"_qs}, {C::afr, C::sam, C::asia}},
    };
    return tests;
}

RegionMapping unspecified()
{
    RegionMapping mapping;
    mapping.unspecified = true;
    return mapping;
}

} // namespace

// The flags are asked first, so they win over a key or raw text that is also set. The last line
// serves a mapping in which nothing is set, such as a default-constructed one.
QString RegionMapping::label(const domain::TextLookup &lookup) const
{
    if (cultivated)
        return lookup(u"tREGION_CULTIVATED"_qs, {});
    if (unspecified)
        return lookup(u"tREGION_UNKNOWN"_qs, {});
    if (!labelKey.isEmpty())
        return lookup(labelKey, {});
    if (rawLabel)
        return *rawLabel;
    return lookup(u"tREGION_UNKNOWN"_qs, {});
}

RegionMapper *RegionMapper::create(QQmlEngine *, QJSEngine *engine)
{
    auto *mapper = new RegionMapper();
    // Filled before the mapper is handed out, because the label property merely returns this value
    // and would otherwise give undefined.
    mapper->m_label = languageFollowingMethod(engine, mapper, u"labelText"_qs);
    return mapper;
}

QList<Continent> RegionMapper::heuristic(const QString &trimmed)
{
    const QString lower = trimmed.toLower();
    // This word stands for all eight continents and ends the search, so further place names in the
    // text change nothing.
    if (lower.contains(u"cosmopolitan"_qs))
        return {C::wna, C::ena, C::mam, C::sam, C::eur, C::afr, C::asia, C::oze};
    QList<Continent> found;
    // Every test runs, as one text can name several continents. "Europe to W. Asia" hits the Asian
    // test first and the European one second, which gives asia, eur although the text names Europe
    // first.
    for (const KeywordTest &test : keywordTests()) {
        const bool hit = std::any_of(test.keywords.cbegin(), test.keywords.cend(),
                                     [&lower](const QString &keyword) { return lower.contains(keyword); });
        if (!hit)
            continue;
        for (Continent continent : test.adds)
            if (!found.contains(continent))
                found.append(continent);
    }
    return found;
}

// Goes from the strictest test to the loosest. "SEURAF" ends at the table with eur and afr, while
// "Europe to W. Asia" is in no row and goes on to the keywords.
RegionMapping RegionMapper::map(const QString &region)
{
    const QString trimmed = region.trimmed();
    if (trimmed.isEmpty())
        return unspecified();
    // Only for comparing: the label of a described region is taken from the trimmed text, so its
    // capitals survive.
    const QString upper = trimmed.toUpper();
    // CULT must be the whole text, but "garden origin" may stand anywhere in it, as in "Of garden
    // origin, Europe". Such a text highlights no continent, because this test returns before the
    // keyword search.
    if (upper == u"CULT"_qs || upper.contains(u"GARDEN ORIGIN"_qs)) {
        RegionMapping cultivated;
        cultivated.cultivated = true;
        return cultivated;
    }
    // These must match the whole text. A longer one such as "Unknown, perhaps China" goes on to
    // the keyword search and highlights asia.
    if (upper == u"U"_qs || upper == u"UNKNOWN"_qs)
        return unspecified();
    if (const auto exact = exactCodes().constFind(upper); exact != exactCodes().cend())
        return *exact;
    RegionMapping described;
    // May find nothing; the region then has no continents but still shows its own text.
    described.continents = heuristic(trimmed);
    described.rawLabel = trimmed;
    return described;
}

QString RegionMapper::continentName(Continent continent)
{
    // The position of a name is the value of its enum entry, so both lists must change together.
    // These names are also what the map painter compares its highlight list with.
    static const QStringList names{u"wna"_qs, u"ena"_qs, u"mam"_qs, u"sam"_qs,
                                   u"eur"_qs, u"afr"_qs, u"asia"_qs, u"oze"_qs};
    // value() gives an empty string for a number outside the list, where indexing would not be
    // allowed.
    return names.value(static_cast<int>(continent));
}

QStringList RegionMapper::continentNames(const QList<Continent> &continents)
{
    QStringList names;
    for (Continent continent : continents)
        names.append(continentName(continent));
    return names;
}

QVariantMap RegionMapper::mapping(const QString &region) const
{
    const RegionMapping m = map(region);
    return {{u"continents"_qs, continentNames(m.continents)},
            {u"labelKey"_qs, m.labelKey},
            {u"rawLabel"_qs, m.rawLabel ? QVariant(*m.rawLabel) : QVariant()},
            {u"unspecified"_qs, m.unspecified},
            {u"cultivated"_qs, m.cultivated}};
}

QString RegionMapper::labelText(const QString &region) const
{
    return map(region).label(appTexts());
}

} // namespace hortana::presentation
