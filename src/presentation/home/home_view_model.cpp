// The home page's state: garden content and its rebuild rule, user, plant of the day,
// season lists.
#include "presentation/home/home_view_model.h"

#include "app/startup/app_startup.h"
#include "application/garden/garden_bloc.h"
#include "application/preferences/user_preferences.h"
#include "application/search/result_cubit.h"
#include "domain/core/logger.h"
#include "presentation/core/navigation_destinations.h"
#include "presentation/home/home_season_lists.h"
#include "presentation/statistics/award_progress.h"
#include "services/statistics/plant_name.h"
#include "services/statistics/season_slots.h"
#include "services/statistics/user_rank_progress.h"

#include <QColor>
#include <QJsonDocument>

namespace hortana::presentation {

using application::GardenState;
using domain::Garden;
using domain::GardenPlant;
using domain::Plant;
using services::SeasonSlots;

namespace {

// Turns the app's garden, user, plant of the day and auth states into values the home page can
// bind to. The sources are copied once, when the view model is constructed: the installed ones if
// there are some, else those of the running app, so an install has to come first. Garden changes
// pass through homeBuildWhen, and those it accepts refill the list of active gardens that the
// season lists and the main garden are computed from on each read. The quick actions' garden takes
// a separate path, straight from the current garden state, and signals when its value differs.
// User and plant of the day values are read from their holders on demand.
std::optional<HomeViewModel::Sources> &installedHomeSources()
{
    static std::optional<HomeViewModel::Sources> sources;
    return sources;
}

// Gives null for an unregistered type, which the view model takes as an absent source. The raw
// pointer does not keep the object alive; that is up to its other owners.
template <class T>
const T *registered(app::ServiceLocator &services)
{
    return services.isRegistered<T>() ? services.get<T>().get() : nullptr;
}

// Without a running startup the sources stay empty, and the view model checks for each before
// using it. `now` is left unset here, which makes the view model use the system clock.
HomeViewModel::Sources homeAppSources()
{
    HomeViewModel::Sources sources;
    app::AppStartup *startup = app::AppStartup::instance();
    if (!startup)
        return sources;
    auto &services = startup->services();
    sources.gardens = registered<application::GardenBloc>(services);
    sources.users = registered<application::UserCubit>(services);
    sources.dayPlant = registered<application::DayPlantCubit>(services);
    sources.auth = registered<application::AuthBloc>(services);
    // The callbacks below capture shared pointers by value, so the preferences and the result
    // cubit live at least as long as the callbacks. A null capture is handled inside each
    // callback: no main garden, no Latin names, no selection.
    std::shared_ptr<application::UserPreferences> preferences;
    if (services.isRegistered<application::UserPreferences>())
        preferences = services.get<application::UserPreferences>();
    sources.mainGardenId = [preferences]() -> std::optional<QString> {
        return preferences ? preferences->getMainGardenId() : std::nullopt;
    };
    sources.preferLatinName = [preferences] { return preferences && preferences->getPreferLatinName(); };
    std::shared_ptr<application::ResultCubit> results;
    if (services.isRegistered<application::ResultCubit>())
        results = services.get<application::ResultCubit>();
    sources.selectPlant = [results](const Plant &plant) {
        if (results)
            results->selectPlant(plant);
    };
    // Held weakly, unlike the preferences, so this callback doesn't prolong the life of the auth
    // bloc. Once the bloc is gone, signing out does nothing.
    std::weak_ptr<application::AuthBloc> auth;
    if (services.isRegistered<application::AuthBloc>())
        auth = services.get<application::AuthBloc>();
    sources.signOut = [auth] {
        if (const auto bloc = auth.lock())
            bloc->add(application::SignOutPressedEvent{});
    };
    return sources;
}

// Decides whether two versions of a garden look alike to the home page. Plants and awards are
// compared by count: going from 5 plants to 6 is a difference, an edit within one plant is not. A
// further field that should trigger a rebuild has to be added here.
bool sameForHome(const Garden &a, const Garden &b)
{
    const auto &x = a.fields();
    const auto &y = b.fields();
    return x.id == y.id && x.name == y.name && x.gardenPlants.size() == y.gardenPlants.size() &&
           x.isActive == y.isActive && x.hardinessZone == y.hardinessZone && x.gardenType == y.gardenType &&
           x.unlockedAwards.size() == y.unlockedAwards.size();
}

// Goes through JSON text because the two libraries share no value type. Objects come out as
// QVariantMap and arrays as QVariantList, which QML can read directly.
QVariant jsonVariant(const nlohmann::ordered_json &json)
{
    return QJsonDocument::fromJson(QByteArray::fromStdString(json.dump())).toVariant();
}

// fromRgba keeps the alpha byte, so 0x80FF0000 is a half-transparent red; the QColor constructor
// taking a QRgb would make it opaque.
QColor argb(quint32 value)
{
    return QColor::fromRgba(value);
}

} // namespace

// Without a garden source the content stays "loading". The first rebuild is called directly, past
// homeBuildWhen, which would turn a failure away.
HomeViewModel::HomeViewModel(QObject *parent) : QObject(parent), m_sources(installedHomeSources() ? *installedHomeSources() : homeAppSources())
{
    if (m_sources.gardens) {
        connect(m_sources.gardens, &application::StateHolder::stateChanged, this, &HomeViewModel::gardenStateChanged);
        // A page built while the state is a failure shows the failure.
        rebuild(m_sources.gardens->state());
        // Remembered so that the first change is compared with the state just shown.
        m_previous = m_sources.gardens->state();
        // Set without a signal, since nothing can be connected to an object still under
        // construction.
        m_actionGarden = actionGardenNow();
    }
    if (m_sources.users)
        connect(m_sources.users, &application::StateHolder::stateChanged, this, &HomeViewModel::userChanged);
    if (m_sources.dayPlant)
        connect(m_sources.dayPlant, &application::StateHolder::stateChanged, this, &HomeViewModel::dayPlantChanged);
    if (m_sources.auth)
        connect(m_sources.auth, &application::StateHolder::stateChanged, this, &HomeViewModel::authStateChanged);
}

HomeViewModel::~HomeViewModel() = default;

// Takes effect for view models constructed afterwards; existing ones keep their copy. Passing
// nullopt brings back the app's own sources.
void HomeViewModel::install(std::optional<Sources> sources)
{
    installedHomeSources() = std::move(sources);
}

// These three states leave the page's content standing, whatever came before. The caller still
// records them as the previous state, so going from a loaded list to "plant added" gives false,
// and from there back to a loaded list gives true, because the alternatives differ.
bool HomeViewModel::homeBuildWhen(const GardenState &previous, const GardenState &next)
{
    if (std::holds_alternative<application::GardenPlantAddedSuccessfully>(next) ||
        std::holds_alternative<application::GardenFailure>(next) ||
        std::holds_alternative<application::GardenCreatedSuccessfully>(next))
        return false;
    if (previous.index() != next.index())
        return true;
    // Here both states hold the same alternative. Two loaded lists can be compared garden by
    // garden; another repeated state counts as a change.
    const auto *before = std::get_if<application::GardenListLoaded>(&previous);
    const auto *after = std::get_if<application::GardenListLoaded>(&next);
    if (!before || !after)
        return true;
    if (before->gardens.size() != after->gardens.size())
        return true;
    // Compares by position, so the same gardens in a new order also cause a rebuild. The size
    // check above keeps the index valid for both lists.
    for (qsizetype i = 0; i < before->gardens.size(); ++i)
        if (!sameForHome(before->gardens[i], after->gardens[i]))
            return true;
    return false;
}

// With gardens 3 and 8, a stored "8" gives garden 8, while a stored "5" or no stored id gives
// garden 3. Ids are compared as text, so "08" does not match 8. A garden without an id can't be
// matched but can still be the first.
std::optional<Garden> HomeViewModel::resolveGarden(const QList<Garden> &gardens, const std::optional<QString> &storedId)
{
    if (gardens.isEmpty())
        return std::nullopt;
    if (storedId)
        for (const Garden &garden : gardens)
            if (garden.id() && QString::number(*garden.id()) == *storedId)
                return garden;
    return gardens.first();
}

void HomeViewModel::gardenStateChanged()
{
    const GardenState &next = m_sources.gardens->state();
    const bool build = !m_previous || homeBuildWhen(*m_previous, next);
    // Updated even when no rebuild follows, so the next comparison is with the latest state and
    // not with the one last shown.
    m_previous = next;
    if (build)
        rebuild(next);
    // The quick actions follow every garden state.
    updateActionGarden();
}

void HomeViewModel::rebuild(const GardenState &state)
{
    // Cleared for every state, so a loading or failure state leaves no gardens from an earlier
    // list behind.
    m_gardens.clear();
    m_failureText.clear();
    if (const auto *loaded = std::get_if<application::GardenListLoaded>(&state)) {
        m_content = u"body"_qs;
        // A garden whose active flag is missing counts as inactive and is left out.
        for (const Garden &garden : loaded->gardens)
            if (garden.fields().isActive.value_or(false))
                m_gardens.append(garden);
    } else if (std::holds_alternative<application::GardenListEmpty>(state)) {
        // An empty list shows the same body as a loaded one, just with no gardens in it.
        m_content = u"body"_qs;
    } else if (std::holds_alternative<application::GardenInitial>(state) ||
               std::holds_alternative<application::NewGardenLoading>(state)) {
        m_content = u"loading"_qs;
    } else if (const auto *failure = std::get_if<application::GardenFailure>(&state)) {
        m_content = u"failure"_qs;
        m_failureText = failure->failure ? failure->failure->toString() : QString();
    } else {
        m_content = u"fallback"_qs;
    }
    // Must come after the fields are filled: bindings may read them again while the signal is
    // being emitted.
    ++m_revision;
    emit contentChanged();
}

void HomeViewModel::signOut()
{
    if (m_sources.signOut)
        m_sources.signOut();
}

// Hears changes only, so a session that had already ended at construction emits nothing. signOut()
// relies on this handler to report the result.
void HomeViewModel::authStateChanged()
{
    if (std::holds_alternative<application::AuthStateUnauthenticated>(m_sources.auth->state()))
        emit signedOut();
}

QVariantList HomeViewModel::gardens() const
{
    QVariantList list;
    // Read once, so the phases of all gardens refer to the same moment even if the clock passes a
    // phase boundary during the loop.
    const QDateTime at = now();
    for (const Garden &garden : m_gardens) {
        const int phase = SeasonSlots::phaseForDate(garden, at);
        list.append(QVariantMap{{u"id"_qs, QVariant::fromValue(garden.id().value_or(0))},
                                {u"name"_qs, garden.name()},
                                {u"phase"_qs, phase},
                                {u"phaseColor"_qs, argb(SeasonSlots::phaseColor(phase))},
                                {u"plantCount"_qs, int(garden.gardenPlants().size())}});
    }
    return list;
}

// Chooses among the active gardens, whereas actionGardenNow() chooses among all loaded ones, so
// the two can name different gardens.
QVariantMap HomeViewModel::mainGarden() const
{
    const auto stored = m_sources.mainGardenId ? m_sources.mainGardenId() : std::nullopt;
    const auto garden = resolveGarden(m_gardens, stored);
    if (!garden)
        return {};
    const int phase = SeasonSlots::phaseForDate(*garden, now());
    return {{u"id"_qs, QVariant::fromValue(garden->id().value_or(0))},
            {u"name"_qs, garden->name()},
            {u"phase"_qs, phase},
            {u"phaseColor"_qs, argb(SeasonSlots::phaseColor(phase))}};
}

QVariantMap HomeViewModel::actionGarden() const
{
    return m_actionGarden;
}

// Runs on every garden state but signals only a real difference, which spares the bindings a
// refresh when the id and name are unchanged.
void HomeViewModel::updateActionGarden()
{
    QVariantMap next = actionGardenNow();
    if (next == m_actionGarden)
        return;
    m_actionGarden = std::move(next);
    emit actionGardenChanged();
}

// Looks at the current state and not at m_gardens, since that list can lag behind when
// homeBuildWhen turns a state away. The result is empty unless a list is loaded and a main garden
// id is stored.
QVariantMap HomeViewModel::actionGardenNow() const
{
    if (!m_sources.gardens)
        return {};
    const auto *loaded = std::get_if<application::GardenListLoaded>(&m_sources.gardens->state());
    const auto stored = m_sources.mainGardenId ? m_sources.mainGardenId() : std::nullopt;
    if (!loaded || !stored)
        return {};
    // Only the success flag matters, as resolveGarden compares the text itself. A stored "abc", or
    // a number too large for 64 bits, is logged and gives no garden; a readable id that matches
    // nothing falls back to the first garden.
    bool readable = false;
    (void)stored->toLongLong(&readable);
    if (!readable) {
        domain::logger.error(u"Invalid mainGardenId parsing failed"_qs);
        return {};
    }
    // One garden for both the name and the id, so a photo note is filed under the garden shown.
    const auto garden = resolveGarden(loaded->gardens, stored);
    if (!garden || !garden->id())
        return {};
    return {{u"id"_qs, QVariant::fromValue(*garden->id())}, {u"name"_qs, garden->name()}};
}

std::optional<domain::CustomUser> HomeViewModel::user() const
{
    return m_sources.users ? m_sources.users->state().user : std::nullopt;
}

// The match is exact and case-sensitive, and without a user the answer is false.
bool HomeViewModel::isAdmin() const
{
    const auto current = user();
    return current && current->role == u"admin";
}

// Taken from the user state itself and not from its optional user record, so it doesn't depend on
// that record being present.
QString HomeViewModel::userId() const
{
    return m_sources.users ? m_sources.users->state().id : QString();
}

QString HomeViewModel::userRole() const
{
    const auto current = user();
    return current ? current->role : QString();
}

QString HomeViewModel::avatarUrl() const
{
    const auto current = user();
    return current ? current->avatarUrl.value_or(QString()) : QString();
}

// Transparent without a user, so no rank colour shows.
QColor HomeViewModel::rankColor() const
{
    const auto current = user();
    return current ? argb(services::getUserRankColor(current->usageTime)) : QColor(Qt::transparent);
}

bool HomeViewModel::rankGlow() const
{
    const auto current = user();
    return current && services::rankHasGlow(current->usageTime);
}

int HomeViewModel::balance() const
{
    const auto current = user();
    return current ? int(current->mossbits) : 0;
}

// "name" is the built plant name and "shortName" the single Latin or common one. "plant" carries
// the whole plant as plain values, in the same form openDayPlant() passes to the details route.
QVariantMap HomeViewModel::plantCardValues(const Plant &plant, bool preferLatin)
{
    QVariantList climate;
    for (const auto colour : plant.getClimatezoneColorRange())
        climate.append(argb(colour));
    return {{u"plantId"_qs, QVariant::fromValue(plant.plantId())},
            {u"imageUrl"_qs, plant.getPriorityImageUrl()},
            {u"name"_qs, services::buildPlantNameString(plant, preferLatin)},
            {u"shortName"_qs, preferLatin ? plant.name_latin() : plant.name_common()},
            {u"evergreen"_qs, plant.evergreen()},
            {u"hedge"_qs, plant.hedge()},
            {u"edible"_qs, plant.getEdibleRating()},
            {u"medicinal"_qs, plant.getMedicinalRating()},
            {u"otheruse"_qs, plant.getOtheruseRating()},
            {u"shadowImg"_qs, plant.getShadowToleranceImg()},
            {u"pollinationImg"_qs, plant.getPollinationImg()},
            {u"overall"_qs, plant.getOverallRating()},
            {u"growRateImg"_qs, plant.getGrowRateImg()},
            {u"age"_qs, plant.getAgeTxt()},
            {u"growTypeImg"_qs, plant.getGrowTypeImg()},
            {u"height"_qs, plant.getHeightTxt()},
            {u"climateColors"_qs, climate},
            {u"plant"_qs, jsonVariant(plant.toMap())}};
}

// The name preference is asked for on each read, so a value read later follows the setting of that
// time.
QVariantMap HomeViewModel::dayPlant() const
{
    if (!m_sources.dayPlant || !m_sources.dayPlant->state().dayPlant)
        return {};
    const bool latin = m_sources.preferLatinName && m_sources.preferLatinName();
    return plantCardValues(m_sources.dayPlant->state().dayPlant->plant(), latin);
}

void HomeViewModel::openDayPlant()
{
    if (!m_sources.dayPlant || !m_sources.dayPlant->state().dayPlant)
        return;
    const Plant &plant = m_sources.dayPlant->state().dayPlant->plant();
    // Selected before navigating, so the selection is already in place when the details route is
    // activated.
    if (m_sources.selectPlant)
        m_sources.selectPlant(plant);
    NavigationDestinations::activate({{u"verb"_qs, u"plant"_qs},
                                      {u"route"_qs, u"DetailsRouteWithRouteView"_qs},
                                      {u"args"_qs, QVariantMap{{u"plants"_qs, QVariantList{jsonVariant(plant.toMap())}},
                                                               {u"currentPlantIndex"_qs, 0},
                                                               {u"scrollToComments"_qs, false}}}});
}

// Every phase in this class is computed from this clock, so a source with a fixed time settles
// them all.
QDateTime HomeViewModel::now() const
{
    return m_sources.now ? m_sources.now() : QDateTime::currentDateTime();
}

// Looks through the active gardens only; an unknown id gives an invalid QColor. A garden without
// an id equals no number and is passed over.
QColor HomeViewModel::gardenPhaseColor(qint64 gardenId) const
{
    for (const Garden &garden : m_gardens)
        if (garden.id() == gardenId)
            return argb(SeasonSlots::phaseColor(SeasonSlots::phaseForDate(garden, now())));
    return {};
}

// The keys differ from those of plantCardValues(): here "name" is the single Latin or common name
// and "fullName" the built one. An entry without an id gets 0 as its gardenPlantId.
QVariantMap HomeViewModel::cardOf(const GardenPlant &plant) const
{
    const bool latin = m_sources.preferLatinName && m_sources.preferLatinName();
    const Plant &p = plant.plant();
    return {{u"gardenPlantId"_qs, QVariant::fromValue(plant.id().value_or(0))},
            {u"gardenId"_qs, QVariant::fromValue(plant.gardenId())},
            {u"plantId"_qs, QVariant::fromValue(p.plantId())},
            {u"imageUrl"_qs, p.getPriorityImageUrl()},
            {u"name"_qs, latin ? p.name_latin() : p.name_common()},
            {u"fullName"_qs, services::buildPlantNameString(p, latin)},
            {u"evergreen"_qs, p.evergreen()},
            {u"hedge"_qs, p.hedge()}};
}

QVariantMap HomeViewModel::quickOverview(qint64 gardenId, int offset) const
{
    for (const Garden &garden : m_gardens) {
        if (garden.id() != gardenId)
            continue;
        // The offset counts backwards and wraps: with today's phase 3, offset 1 shows phase 2 and
        // offset 4 shows phase 9. The phase key, colour and strips below all use this shifted
        // phase.
        const int phase = displayedSeasonPhase(SeasonSlots::phaseForDate(garden, now()), offset);
        QVariantList strips;
        for (const SeasonStrip &strip : quickOverviewStrips(garden, phase)) {
            QVariantList cards;
            for (const GardenPlant &plant : strip.plants)
                cards.append(cardOf(plant));
            strips.append(QVariantMap{{u"kind"_qs, strip.kind}, {u"cards"_qs, cards}});
        }
        return {{u"phase"_qs, phase},
                {u"phaseKey"_qs, SeasonSlots::phaseKey(phase)},
                {u"phaseColor"_qs, argb(SeasonSlots::phaseColor(phase))},
                {u"strips"_qs, strips}};
    }
    return {};
}

QVariantList HomeViewModel::seasonTiles() const
{
    QVariantList tiles;
    // The namespace is needed because this member function hides the free function of the same
    // name.
    for (const SeasonTile &tile : presentation::seasonTiles(m_gardens, now())) {
        QVariantList groups;
        for (const SeasonTileGroup &group : tile.groups) {
            QVariantList cards;
            for (const SeasonTileCard &card : group.cards) {
                // The tint is added to a fresh map for each card, so a plant listed in several
                // tiles can have a different colour in each.
                QVariantMap values = cardOf(card.plant);
                values.insert(u"tint"_qs, argb(card.tint));
                cards.append(values);
            }
            groups.append(QVariantMap{{u"gardenId"_qs, QVariant::fromValue(group.gardenId)},
                                      {u"gardenName"_qs, group.gardenName},
                                      {u"color"_qs, argb(group.color)},
                                      {u"cards"_qs, cards}});
        }
        tiles.append(QVariantMap{{u"titleKey"_qs, tile.titleKey},
                                 {u"kind"_qs, tile.kind},
                                 {u"count"_qs, int(tile.count)},
                                 {u"gardenCount"_qs, int(tile.gardenCount)},
                                 {u"groups"_qs, groups}});
    }
    return tiles;
}

} // namespace hortana::presentation
