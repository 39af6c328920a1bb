// The search filter as QML reads and replaces it, criterion by criterion.
#include "presentation/search/search_filter_model.h"

#include "presentation/core/app_state_access.h"

#include <array>
#include <utility>

namespace hortana::presentation {

namespace {

using domain::SearchFilterPlants;

// The function-local static is built on the first call, and the returned reference lets install()
// assign through it. QPointer does not own the cubit and turns null when the cubit is destroyed,
// so models built after that fall back to the app's cubit.
QPointer<application::SearchFilterCubit> &installedFilterCubit()
{
    static QPointer<application::SearchFilterCubit> cubit;
    return cubit;
}

// Pairs a QML-side name with a pointer to a bool member, so one lookup serves every flag group and
// the name need not equal the member's.
template <class Group>
using FlagTable = std::initializer_list<std::pair<const char *, bool Group::*>>;

// Scans the table in order and compares case-sensitively. The result points into `group`, so it is
// valid only while that object lives and can be used to write the flag as well as read it.
template <class Group>
bool *flagIn(Group &group, const QString &name, FlagTable<Group> table)
{
    for (const auto &[flagName, member] : table) {
        if (name == QLatin1String(flagName))
            return &(group.*member);
    }
    return nullptr;
}

// The flag `name` of `group` inside `filter`, or null.
bool *flagOf(SearchFilterPlants &filter, const QString &group, const QString &name)
{
    using domain::AppearanceList;
    using domain::BiomeList;
    using domain::BlossomColorList;
    using domain::GardenTypeList;
    using domain::SpecialtyList;
    // The group is chosen before the flag because names repeat across groups: "forest" is a garden
    // type and also a biome. A flag missing from its table can be neither read nor toggled from
    // QML.
    if (group == u"appearanceList")
        return flagIn<AppearanceList>(filter.appearanceList, name,
                                      {{"tree", &AppearanceList::tree},
                                       {"bush", &AppearanceList::bush},
                                       {"vine", &AppearanceList::vine},
                                       {"perennial", &AppearanceList::perennial},
                                       {"herb", &AppearanceList::herb},
                                       {"waterplant", &AppearanceList::waterplant},
                                       {"stapleCrop", &AppearanceList::stapleCrop}});
    if (group == u"blossomColorList")
        return flagIn<BlossomColorList>(filter.blossomColorList, name,
                                        {{"blue", &BlossomColorList::blue},
                                         {"brown", &BlossomColorList::brown},
                                         {"yellow", &BlossomColorList::yellow},
                                         {"green", &BlossomColorList::green},
                                         {"lightYellow", &BlossomColorList::lightYellow},
                                         {"purple", &BlossomColorList::purple},
                                         {"pink", &BlossomColorList::pink},
                                         {"rose", &BlossomColorList::rose},
                                         {"red", &BlossomColorList::red},
                                         {"white", &BlossomColorList::white},
                                         {"orange", &BlossomColorList::orange}});
    // These names drop the members' prefix: flag("gardentypeList", "snack") reads
    // gardentype_snack, while "gardentype_snack" itself finds nothing.
    if (group == u"gardentypeList")
        return flagIn<GardenTypeList>(filter.gardentypeList, name,
                                      {{"snack", &GardenTypeList::gardentype_snack},
                                       {"house", &GardenTypeList::gardentype_house},
                                       {"forestgarden", &GardenTypeList::gardentype_forestgarden},
                                       {"forest", &GardenTypeList::gardentype_forest},
                                       {"agroforst", &GardenTypeList::gardentype_agroforst},
                                       {"wintergarden", &GardenTypeList::gardentype_wintergarden},
                                       {"indoor", &GardenTypeList::gardentype_indoor},
                                       {"roof", &GardenTypeList::gardentype_roof}});
    if (group == u"specialtyList")
        return flagIn<SpecialtyList>(filter.specialtyList, name,
                                     {{"evergreen", &SpecialtyList::evergreen},
                                      {"leafs", &SpecialtyList::leafs},
                                      {"spikes", &SpecialtyList::spikes},
                                      {"hedge", &SpecialtyList::hedge},
                                      {"coppicing", &SpecialtyList::coppicing},
                                      {"groundcoverer", &SpecialtyList::groundcoverer},
                                      {"runners", &SpecialtyList::runners},
                                      {"nitrogenbinding", &SpecialtyList::nitrogenbinding},
                                      {"nutripump", &SpecialtyList::nutripump},
                                      {"pioneer", &SpecialtyList::pioneer},
                                      {"scented", &SpecialtyList::scented},
                                      {"wind", &SpecialtyList::wind},
                                      {"marine", &SpecialtyList::marine},
                                      {"slope", &SpecialtyList::slope}});
    if (group == u"biomeList")
        return flagIn<BiomeList>(filter.biomeList, name,
                                 {{"forest", &BiomeList::forest},
                                  {"steppe", &BiomeList::steppe},
                                  {"montan", &BiomeList::montan},
                                  {"openland", &BiomeList::openland},
                                  {"wetland", &BiomeList::wetland},
                                  {"edge", &BiomeList::edge},
                                  {"urban", &BiomeList::urban},
                                  {"culture", &BiomeList::culture},
                                  {"coast", &BiomeList::coast}});
    return nullptr;
}

// The range field `field` of `filter`, or null.
const domain::RangeObject *rangeOf(const SearchFilterPlants &f, const QString &field)
{
    // The table is rebuilt on each call because it holds addresses inside this particular `f`. The
    // result points into `f` too, so the caller must keep the filter alive while using it.
    // Pointing at the common RangeObject lets ranges of different types be read in one way.
    const std::array<std::pair<const char *, const domain::RangeObject *>, 12> fields{{
        {"climateZoneRange", &f.climateZoneRange},
        {"frostResistanceRange", &f.frostResistanceRange},
        {"heightRange", &f.heightRange},
        {"ageRange", &f.ageRange},
        {"waterRange", &f.waterRange},
        {"pHRange", &f.pHRange},
        {"nectarRatingRange", &f.nectarRatingRange},
        {"pollenRatingRange", &f.pollenRatingRange},
        {"edibleRatingRange", &f.edibleRatingRange},
        {"medicinalRatingRange", &f.medicinalRatingRange},
        {"otherUsageRatingRange", &f.otherUsageRatingRange},
        {"overallRatingRange", &f.overallRatingRange},
    }};
    for (const auto &[name, range] : fields) {
        if (field == QLatin1String(name))
            return range;
    }
    return nullptr;
}

// The changes that put a range of the field's own type into the filter.
std::optional<SearchFilterPlants::Changes> rangeChange(const QString &field, double a, double b)
{
    // Only the named field is set here. The others stay unset, which copyWith takes as "keep the
    // current value": "heightRange" with 1 and 5 yields a change holding HeightRange{1, 5} and
    // nothing else. The twelve names are the same as in rangeOf, so a new range field has to be
    // added in both places to be readable and settable.
    SearchFilterPlants::Changes c;
    if (field == u"climateZoneRange")
        c.climateZoneRange = domain::ClimatezoneRange{a, b};
    else if (field == u"frostResistanceRange")
        c.frostResistanceRange = domain::RangeObject{a, b};
    else if (field == u"heightRange")
        c.heightRange = domain::HeightRange{a, b};
    else if (field == u"ageRange")
        c.ageRange = domain::AgeRange{a, b};
    else if (field == u"waterRange")
        c.waterRange = domain::RangeObject{a, b};
    else if (field == u"pHRange")
        c.pHRange = domain::RangeObject{a, b};
    else if (field == u"nectarRatingRange")
        c.nectarRatingRange = domain::RatingRangeNectarPollen{a, b};
    else if (field == u"pollenRatingRange")
        c.pollenRatingRange = domain::RatingRangeNectarPollen{a, b};
    else if (field == u"edibleRatingRange")
        c.edibleRatingRange = domain::UsageRatingRange{a, b};
    else if (field == u"medicinalRatingRange")
        c.medicinalRatingRange = domain::UsageRatingRange{a, b};
    else if (field == u"otherUsageRatingRange")
        c.otherUsageRatingRange = domain::UsageRatingRange{a, b};
    else if (field == u"overallRatingRange")
        c.overallRatingRange = domain::OverallRatingRange{a, b};
    else
        return std::nullopt;
    return c;
}

using IntListField = QList<int> SearchFilterPlants::*;
using TextListField = QStringList SearchFilterPlants::*;

// Returns a pointer to the member rather than to a list, so list() can apply it to a const filter
// and setList() to a copy it changes. Null means the field is not a list of numbers, and the
// callers then try textListField.
IntListField intListField(const QString &field)
{
    if (field == u"growrate")
        return &SearchFilterPlants::growrate;
    if (field == u"shadowTolerance")
        return &SearchFilterPlants::shadowTolerance;
    if (field == u"blossom_months")
        return &SearchFilterPlants::blossom_months;
    if (field == u"fruitTimeList")
        return &SearchFilterPlants::fruitTimeList;
    return nullptr;
}

// The counterpart of intListField for lists of texts. No name occurs in both functions, so the
// order in which callers ask them does not affect the result. Null from both means an unknown
// field.
TextListField textListField(const QString &field)
{
    if (field == u"roottype")
        return &SearchFilterPlants::roottype;
    if (field == u"soiltype")
        return &SearchFilterPlants::soiltype;
    if (field == u"lime_stone_tolerant")
        return &SearchFilterPlants::lime_stone_tolerant;
    if (field == u"ediblePartsSelected")
        return &SearchFilterPlants::ediblePartsSelected;
    if (field == u"medicinalUsesSelected")
        return &SearchFilterPlants::medicinalUsesSelected;
    if (field == u"otherUsesSelected")
        return &SearchFilterPlants::otherUsesSelected;
    return nullptr;
}

// Keeps the order and any duplicates. toInt gives 0 for a value that cannot be converted, so the
// texts "3" and "x" become 3 and 0; no entry is dropped.
QList<int> intsOf(const QVariantList &values)
{
    QList<int> out;
    for (const QVariant &v : values)
        out.append(v.toInt());
    return out;
}

} // namespace

// The cubit is chosen once, here: a later install() does not move a model that already exists to
// another cubit.
SearchFilterModel::SearchFilterModel(QObject *parent) : QObject(parent)
{
    m_cubit = installedFilterCubit();
    // With nothing installed the model shares ownership of the app's cubit, so the cubit lives at
    // least as long as the model. An installed cubit is only watched, and its installer keeps it
    // alive.
    if (!m_cubit) {
        m_keepAlive = appService<application::SearchFilterCubit>();
        m_cubit = m_keepAlive.get();
    }
    if (m_cubit) {
        // The counter goes up before the signal, so a binding that runs on filterChanged already
        // reads the new number. flag(), range() and list() are plain calls without a notify signal
        // of their own; a binding that uses them re-evaluates because it also reads `revision`.
        m_cubit->listen(this, [this](const SearchFilterPlants &) {
            ++m_revision;
            emit filterChanged();
        });
    }
}

// Takes effect for models constructed afterwards and for appCubit(). Ownership stays with the
// caller.
void SearchFilterModel::install(application::SearchFilterCubit *cubit)
{
    installedFilterCubit() = cubit;
}

// Prefers the installed cubit as the constructor does, but decides anew at each call, so a changed
// installation shows here at once.
application::SearchFilterCubit *SearchFilterModel::appCubit()
{
    if (installedFilterCubit())
        return installedFilterCubit();
    return appService<application::SearchFilterCubit>().get();
}

// Returns a copy that callers may change freely before publishing it. With no cubit, or after it
// has been destroyed, this is the default filter, so the readers still work and isDefault() is
// true.
SearchFilterPlants SearchFilterModel::filter() const
{
    return m_cubit ? m_cubit->state() : SearchFilterPlants::init();
}

QString SearchFilterModel::plantname() const
{
    return filter().plantname;
}

bool SearchFilterModel::onlyFullProfiles() const
{
    return filter().onlyFullProfiles;
}

// Compares values, not whether something was ever changed: a flag toggled on and off again leaves
// the filter at its defaults.
bool SearchFilterModel::isDefault() const
{
    return filter() == SearchFilterPlants::init();
}

// The setters and toggleFlag() end here. It does not emit filterChanged itself: the signal comes
// back through the listener set in the constructor, so changes made elsewhere through the same
// cubit arrive by the same path. Without a cubit the new filter is dropped.
void SearchFilterModel::publish(const SearchFilterPlants &next)
{
    if (m_cubit)
        m_cubit->filterChanged(next);
}

bool SearchFilterModel::flag(const QString &group, const QString &name) const
{
    // A named local copy is needed because flagOf takes a mutable filter and its result points
    // into it; the copy lives until the value has been read.
    SearchFilterPlants current = filter();
    const bool *value = flagOf(current, group, name);
    return value && *value;
}

bool SearchFilterModel::toggleFlag(const QString &group, const QString &name)
{
    // The flag is negated in a copy, so the cubit's own state changes only when the whole filter
    // is published.
    SearchFilterPlants next = filter();
    bool *value = flagOf(next, group, name);
    // An unknown group or flag publishes nothing and returns false, the same value as for a flag
    // that was just switched off.
    if (!value)
        return false;
    *value = !*value;
    // The returned value is taken from the local copy, not read back from the cubit.
    const bool now = *value;
    publish(next);
    return now;
}

QVariantList SearchFilterModel::range(const QString &field) const
{
    const SearchFilterPlants current = filter();
    // `r` points into `current`, which is why the filter is held in a local and not passed as a
    // temporary.
    const domain::RangeObject *r = rangeOf(current, field);
    return r ? QVariantList{r->first(), r->second()} : QVariantList{};
}

void SearchFilterModel::setRange(const QString &field, double first, double second)
{
    // An unknown field gives no changes and so no publication. The bounds are passed on in the
    // given order; they are neither sorted nor limited here.
    if (const auto changes = rangeChange(field, first, second))
        publish(filter().copyWith(*changes));
}

QVariantList SearchFilterModel::list(const QString &field) const
{
    const SearchFilterPlants current = filter();
    QVariantList out;
    // Numbers are tried first, then texts. A field in neither table falls through both branches
    // and yields an empty list, which looks the same as a known field with nothing selected.
    if (const IntListField ints = intListField(field)) {
        for (int v : current.*ints)
            out.append(v);
    } else if (const TextListField texts = textListField(field)) {
        for (const QString &v : current.*texts)
            out.append(v);
    }
    return out;
}

void SearchFilterModel::setList(const QString &field, const QVariantList &values)
{
    // Starting from the full current filter keeps the other criteria; only the list found below is
    // replaced, and an empty `values` clears it.
    SearchFilterPlants next = filter();
    if (const IntListField ints = intListField(field)) {
        next.*ints = intsOf(values);
    } else if (const TextListField texts = textListField(field)) {
        QStringList list;
        for (const QVariant &v : values)
            list.append(v.toString());
        next.*texts = list;
    } else {
        // Leaving before publish() spares the listeners a notification, and the searches that
        // follow it, when nothing has changed.
        return;
    }
    publish(next);
}

void SearchFilterModel::setSeasons(const QVariantList &blossom, const QVariantList &fruit)
{
    // Two setList() calls would publish twice, and the search page starts a garden search for each
    // published filter. One set of changes carrying both lists publishes once.
    SearchFilterPlants::Changes c;
    c.blossom_months = intsOf(blossom);
    c.fruitTimeList = intsOf(fruit);
    publish(filter().copyWith(c));
}

// The text is stored as given, without trimming. Every call publishes, so a text field calling
// this per keystroke causes a filter change per keystroke.
void SearchFilterModel::setPlantname(const QString &name)
{
    SearchFilterPlants::Changes c;
    c.plantname = name;
    publish(filter().copyWith(c));
}

void SearchFilterModel::setOnlyFullProfiles(bool only)
{
    SearchFilterPlants::Changes c;
    c.onlyFullProfiles = only;
    publish(filter().copyWith(c));
}

// Bypasses publish() because the cubit provides the reset itself; the model hears of the result
// through its listener, as with any other change.
void SearchFilterModel::resetFilter()
{
    if (m_cubit)
        m_cubit->resetFilter();
}

} // namespace hortana::presentation
