// The garden map page's state.
#include "presentation/garden_map/garden_map_page_state.h"

#include "app/i18n/localization.h"
#include "app/i18n/translations.h"
#include "presentation/core/app_state_access.h"
#include "presentation/core/future_mode_provider.h"
#include "presentation/garden/garden_detail_page_state.h"
#include "presentation/garden_map/garden_map_filters.h"
#include "presentation/garden_map/garden_plants_map_state.h"
#include "services/garden/same_garden_plant.h"

#include <algorithm>

namespace hortana::presentation {

using domain::Garden;
using domain::GardenPlant;

namespace {

// The function-local static is created on first use and shared by every page. While it is empty,
// lookupGarden reads the app's own garden state.
std::optional<GardenMapPageState::GardenLookup> &installedLookup()
{
    static std::optional<GardenMapPageState::GardenLookup> lookup;
    return lookup;
}

std::optional<domain::TextLookup> &installedTexts()
{
    static std::optional<domain::TextLookup> texts;
    return texts;
}

std::optional<GardenMapPageState::GardenChanges> &installedChanges()
{
    static std::optional<GardenMapPageState::GardenChanges> changes;
    return changes;
}

// An installed lookup replaces the app's state entirely: when it finds nothing, the app's gardens
// are not tried.
std::optional<Garden> lookupGarden(qint64 id)
{
    if (installedLookup())
        return (*installedLookup())(id);
    // Held in a local so that the state outlives the pointer looked up in it; the garden is copied
    // out before returning.
    const application::GardenState state = appGardenBloc().state();
    if (const Garden *g = gardenOfState(state, id))
        return *g;
    return std::nullopt;
}

// With a lookup installed but no change source, nothing is followed, since the app's garden state
// does not speak for the installed lookup's gardens.
void followGardens(QObject *context, std::function<void()> changed)
{
    if (installedChanges()) {
        (*installedChanges())(context, std::move(changed));
    } else if (!installedLookup()) {
        if (const GardenBlocAccess bloc = appGardenBloc(); bloc.onState)
            (void)bloc.onState(context, std::move(changed));
    }
}

domain::TextLookup texts()
{
    if (installedTexts())
        return *installedTexts();
    // The localization is fetched on each call rather than captured, so a text follows whichever
    // instance exists then; without one the key itself is returned.
    return [](const QString &key, const QVariantMap &args) {
        app::Localization *localization = app::Localization::instance();
        return localization ? localization->translations().text(key, args) : key;
    };
}

} // namespace

GardenMapPageState::GardenMapPageState(QObject *parent)
    : QObject(parent)
    , m_handle(new GardenHandle(Garden(Garden::Fields{}), this))
{
    // Connected before anyone outside can connect, so the handle already holds the new garden when
    // later listeners of gardenChanged run.
    connect(this, &GardenMapPageState::gardenChanged, this, [this] {
        if (m_current)
            m_handle->setGarden(*m_current);
    });
}

GardenMapPageState::~GardenMapPageState()
{
    dispose();
}

// Sets all three sources at once: an omitted argument clears its source, so passing only
// std::nullopt returns to the app's own. A page that already follows its gardens keeps that
// subscription.
void GardenMapPageState::install(std::optional<GardenLookup> lookup, std::optional<domain::TextLookup> lookupTexts,
                                 std::optional<GardenChanges> changes)
{
    installedLookup() = std::move(lookup);
    installedTexts() = std::move(lookupTexts);
    installedChanges() = std::move(changes);
}

// An id that is not found still stores the argument and signals, but leaves the page without a
// garden, so a later argument is looked up again.
void GardenMapPageState::setGardenArgument(const QVariantMap &garden)
{
    // A page rebuilt by its host with another garden object keeps the garden it shows.
    if (m_current || garden.isEmpty())
        return;
    m_argument = garden;
    bool ok = false;
    const qint64 id = garden.value(u"id"_qs).toLongLong(&ok);
    if (!ok)
        return;
    const std::optional<Garden> found = lookupGarden(id);
    if (found)
        setGarden(*found);
    else
        emit gardenChanged();
}

void GardenMapPageState::setGarden(const Garden &garden)
{
    m_current = garden;
    rememberPlants(garden);
    // Subscribes once per page, however often a garden is set. The plants are remembered
    // beforehand, so a change reported right away does not take them for new ones.
    if (!m_following && garden.id()) {
        m_following = true;
        followGardens(this, [this] { takeNewPlants(); });
    }
    emit gardenChanged();
    pushToMap();
}

void GardenMapPageState::rememberPlants(const Garden &garden)
{
    for (const GardenPlant &plant : garden.gardenPlants()) {
        if (plant.id())
            m_knownPlantIds.insert(*plant.id());
    }
}

// Compares the looked-up garden with the ids ever held, not with the current plants. With 1 and 2
// known and 2 removed on the map, a lookup giving 1, 2 and 3 adds only 3. Changes to known plants
// are not taken over.
void GardenMapPageState::takeNewPlants()
{
    if (m_disposed || !m_current || !m_current->id())
        return;
    const std::optional<Garden> latest = lookupGarden(*m_current->id());
    if (!latest)
        return;
    QList<GardenPlant> arrived;
    for (const GardenPlant &plant : latest->gardenPlants()) {
        if (plant.id() && !m_knownPlantIds.contains(*plant.id()))
            arrived.append(plant);
    }
    if (arrived.isEmpty())
        return;
    // Must come after the comparison above, or no plant would count as new.
    rememberPlants(*latest);
    Garden::Changes changes;
    changes.gardenPlants = services::SameGardenPlant::merged(m_current->gardenPlants(), arrived);
    m_current = m_current->copyWith(changes);
    emit gardenChanged();
    // A filtered or simulated garden is derived anew; otherwise the map's working copy, with
    // whatever it changed, gains the plants.
    if (derived())
        pushToMap();
    else if (m_map)
        m_map->addPlants(arrived);
    emit displayedChanged();
}

// When true, the map holds a filtered or simulated garden, so its working copy can neither be
// extended directly nor replace the page's garden as a whole.
bool GardenMapPageState::derived() const
{
    return !m_filters.isEmpty() || (m_future && m_future->isFutureMode());
}

QString GardenMapPageState::gardenName() const
{
    return m_current ? m_current->name() : QString();
}

void GardenMapPageState::setMap(GardenPlantsMapState *map)
{
    if (map == m_map)
        return;
    m_map = map;
    if (m_map) {
        QPointer<GardenMapPageState> self = this;
        m_map->setOnGardenUpdated([self](const Garden &garden) {
            if (self)
                self->updateGarden(garden);
        });
        // Hands out the page's full garden, not the filtered or simulated one the map displays.
        m_map->setStoredGarden([self]() -> std::optional<Garden> { return self ? self->m_current : std::nullopt; });
    }
    emit mapChanged();
    pushToMap();
}

void GardenMapPageState::setFutureMode(FutureModeProvider *provider)
{
    if (provider == m_future)
        return;
    if (m_future)
        disconnect(m_future, nullptr, this, nullptr);
    m_future = provider;
    if (m_future) {
        connect(m_future, &FutureModeProvider::changed, this, [this] {
            emit futureChanged();
            pushToMap();
        });
    }
    emit futureChanged();
    pushToMap();
}

void GardenMapPageState::setFilters(const QVariantMap &filters)
{
    if (filters == m_filters)
        return;
    m_filters = filters;
    emit filtersChanged();
    pushToMap();
}

int GardenMapPageState::toolbarHeight() const
{
    if (!m_toolbarExpanded)
        return 0;
    return m_showSelfSufficiency ? 170 : 60;
}

int GardenMapPageState::shownYears() const
{
    // Clamped for display: 72 years ahead shows as 50, and no provider as 0.
    return m_future ? std::clamp(m_future->yearsAhead(), 0, 50) : 0;
}

int GardenMapPageState::displayedPlantCount() const
{
    return m_current ? int(gardenToDisplay().gardenPlants().size()) : 0;
}

// Derives from the full garden each time, so filters never build on an earlier filtered result and
// clearing them brings all plants back.
Garden GardenMapPageState::gardenToDisplay() const
{
    if (!m_current)
        return Garden(Garden::Fields{});
    const bool future = m_future && m_future->isFutureMode();
    return GardenMapFilters::gardenToDisplay(*m_current, future, future ? m_future->yearsAhead() : 0, m_filters, texts());
}

// Signals even without a map, because the displayed plant count depends on the same derived
// garden.
void GardenMapPageState::pushToMap()
{
    if (m_disposed || !m_current)
        return;
    if (m_map)
        m_map->setGarden(gardenToDisplay());
    emit displayedChanged();
}

void GardenMapPageState::updateGarden(const Garden &garden)
{
    if (!m_current)
        return;
    // Plants added on the map become known here, so takeNewPlants does not add them again when the
    // lookup reports them.
    rememberPlants(garden);
    if (!derived()) {
        m_current = garden;
    } else {
        // The map showed a filtered or simulated garden: take its positions, new plants,
        // boundary, size and layers, keep every plant (filtered out or not) as it is otherwise.
        QList<GardenPlant> plants = m_current->gardenPlants();
        // With plants 1, 2 and 3 stored and 2 filtered out, a report of 1, a moved 3 and a new 4
        // gives 1, 2, the moved 3 and 4.
        for (const GardenPlant &shown : garden.gardenPlants()) {
            const auto same = std::find_if(plants.begin(), plants.end(), [&shown](const GardenPlant &p) {
                return p.id() && shown.id() && *p.id() == *shown.id();
            });
            if (same == plants.end()) {
                plants.append(shown);
                continue;
            }
            // The change is an optional within an optional: emplace sets the outer one around an
            // empty value, meaning the position is cleared, whereas assigning std::nullopt would
            // mean it is unchanged.
            GardenPlant::Changes changes;
            if (shown.fields().geoData)
                changes.geoData = *shown.fields().geoData;
            else
                changes.geoData.emplace(std::nullopt);
            *same = same->copyWith(changes);
        }
        Garden::Changes changes;
        changes.gardenPlants = std::move(plants);
        // Boundary, size and layers are taken only when the report has them; otherwise the stored
        // values stay.
        if (garden.fields().geoData)
            changes.geoData = garden.fields().geoData;
        if (garden.fields().size)
            changes.size = garden.fields().size;
        if (garden.fields().layers)
            changes.layers = garden.fields().layers;
        m_current = m_current->copyWith(changes);
    }
    emit gardenChanged();
    pushToMap();
}

// Opening and closing both switch future mode off, so the toolbar always starts from the present
// garden. A refusal changes nothing.
bool GardenMapPageState::toggleToolbar()
{
    if (m_future && !m_future->available())
        return false;
    m_toolbarExpanded = !m_toolbarExpanded;
    if (m_toolbarExpanded && m_map)
        m_map->refreshMap();
    if (m_future)
        m_future->setFutureMode(false);
    emit toolbarChanged();
    return true;
}

void GardenMapPageState::toggleSelfSufficiencyPanel()
{
    m_showSelfSufficiency = !m_showSelfSufficiency;
    emit toolbarChanged();
}

// Nothing is pushed from here: the provider's changed signal, connected in setFutureMode, updates
// the map.
void GardenMapPageState::setFutureModeOn(bool on)
{
    if (m_future)
        m_future->setFutureMode(on);
}

void GardenMapPageState::setYears(double years)
{
    // The cast drops the fraction: 7.9 becomes 7 years.
    if (m_future)
        m_future->setYearsAhead(int(years));
}

// Runs from QML or the destructor, whichever comes first; the second call does nothing.
void GardenMapPageState::dispose()
{
    if (m_disposed)
        return;
    // Set before the provider is reset, so that its change signals no longer push a garden to the
    // map through pushToMap.
    m_disposed = true;
    if (!m_future)
        return;
    m_future->setFutureModeAvailability(true);
    if (m_future->isFutureMode()) {
        m_future->setYearsAhead(0);
        m_future->setFutureMode(false);
    }
}

} // namespace hortana::presentation
