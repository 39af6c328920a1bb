// The statistics page's garden and filter.
#include "presentation/dashboard/garden_dashboard_page_state.h"

#include "app/i18n/localization.h"
#include "domain/core/logger.h"
#include "domain/garden/garden_simulation.h"
#include "presentation/core/app_state_access.h"
#include "presentation/core/future_mode_provider.h"
#include "services/garden/garden_plant_filter.h"
#include "presentation/garden/garden_detail_page_state.h"

namespace hortana::presentation {

namespace {

// Keeps one garden ready for display: it finds the garden by id in the bloc's state, simulates it
// when future mode is on, filters its plants and puts the result into a GardenHandle that stays
// the same object throughout. Bloc states, future mode changes, a new id and new filters lead to
// rebuild(), which starts again from the bloc's garden each time. The backend is copied in the
// constructor, so install() affects page states created after it.
std::optional<GardenDashboardPageState::Backend> &installedPageBackend()
{
    static std::optional<GardenDashboardPageState::Backend> backend;
    return backend;
}

GardenDashboardPageState::Backend appPageBackend()
{
    GardenDashboardPageState::Backend b;
    const GardenBlocAccess gardens = appGardenBloc();
    b.gardenState = gardens.state;
    b.onGardenState = gardens.onState;
    b.text = [](const QString &key, const QVariantMap &args) {
        app::Localization *localization = app::Localization::instance();
        return localization ? localization->translations().text(key, args) : key;
    };
    b.error = [](const QString &line) { domain::logger.error(line, line); };
    return b;
}

} // namespace

GardenDashboardPageState::GardenDashboardPageState(QObject *parent)
    : QObject(parent),
      m_backend(installedPageBackend() ? *installedPageBackend() : appPageBackend()),
      m_garden(new GardenHandle(domain::Garden(domain::Garden::Fields{}), this))
{
    if (m_backend.onGardenState)
        m_stateConnection = m_backend.onGardenState(this, [this] { rebuild(); });
    connect(&FutureModeProvider::root(), &FutureModeProvider::changed, this, &GardenDashboardPageState::rebuild);
}

void GardenDashboardPageState::install(std::optional<Backend> backend)
{
    installedPageBackend() = std::move(backend);
}

void GardenDashboardPageState::setGardenId(qint64 id)
{
    if (id == m_gardenId)
        return;
    m_gardenId = id;
    emit gardenIdChanged();
    rebuild();
}

void GardenDashboardPageState::setFilters(const QVariantMap &filters)
{
    // Unlike setGardenId, this does not compare with the old value: each write emits and rebuilds.
    m_filters = filters;
    emit filtersChanged();
    rebuild();
}

void GardenDashboardPageState::toggleFutureMode()
{
    FutureModeProvider &provider = FutureModeProvider::root();
    const bool next = !provider.isFutureMode();
    // Raised before the switch, so future mode does not start at 0 years: 0 becomes 1, while 5
    // stays 5.
    if (provider.yearsAhead() < 1)
        provider.setYearsAhead(1);
    provider.toggleFutureMode(next);
}

void GardenDashboardPageState::rebuild()
{
    const application::GardenState state = m_backend.gardenState ? m_backend.gardenState()
                                                                 : application::GardenState{application::GardenInitial{}};
    const domain::Garden *garden = gardenOfState(state, m_gardenId);
    if (!garden) {
        if (m_backend.error)
            m_backend.error(u"Garden not found in state"_qs);
        // The handle and the map keep their last content here, so readers must check found. The
        // signal marks the step from found to not found and is not repeated for later states that
        // still lack the garden.
        if (m_found) {
            m_found = false;
            emit changed();
        }
        return;
    }
    const FutureModeProvider &future = FutureModeProvider::root();
    // A copy, so that the simulation replaces what is displayed while the bloc's garden stays as
    // it is for the map below.
    domain::Garden displayed = *garden;
    if (future.isFutureMode()) {
        const domain::TextLookup texts = m_backend.text ? domain::TextLookup(m_backend.text)
                                                        : domain::TextLookup([](const QString &key, const QVariantMap &) { return key; });
        displayed = domain::GardenSimulation(*garden, future.yearsAhead()).toSimulatedGarden(texts);
    }
    domain::Garden::Changes changes;
    // Filtering follows the simulation, so plants are judged as they stand in the simulated
    // garden. The filter starts from the full plant list on each rebuild, so loosening it brings
    // plants back.
    changes.gardenPlants = services::GardenPlantFilter::apply(displayed.gardenPlants(), m_filters);
    m_garden->setGarden(displayed.copyWith(changes));
    // Built from the bloc's garden, without simulation or filter, so destinations opened with this
    // map receive the real one.
    m_gardenMap = gardenRouteMap(*garden);
    // Set once the handle and the map are filled, so that whoever reacts to the signal reads
    // matching values.
    m_found = true;
    emit changed();
}

} // namespace hortana::presentation
