// The gardens overview's state.
#include "presentation/gardens/gardens_overview_state.h"

#include "app/i18n/localization.h"
#include "app/navigation/snack_bar_helper.h"
#include "app/router/app_router.h"
#include "application/preferences/user_preferences.h"
#include "application/user/user_cubit.h"
#include "domain/core/db_failure.h"
#include "domain/garden/garden_simulation.h"
#include "presentation/shared/zone_frame_colour.h"
#include "infrastructure/preferences/key_value_store.h"
#include "presentation/core/navigation_destinations.h"
#include "presentation/core/snack_bars.h"
#include "presentation/garden/garden_detail_page_state.h"
#include "services/garden/garden_lookup.h"
#include "services/statistics/garden_area_cache.h"
#include "services/statistics/garden_plant_stats_service.h"
#include "services/statistics/garden_type_translations.h"

#include <QColor>

#include <variant>

namespace hortana::presentation {

using application::GardenListLoaded;
using application::GardenState;
using domain::Garden;

namespace {

// Feeds the gardens overview page: a list model that follows the garden bloc's states and turns
// them into rows, a view name and footer totals. After start, each new state goes through listen,
// which reports failures, and then through overviewBuildWhen, which decides whether rebuild runs.
// rebuild keeps the state as the shown one, and refreshRows derives the rows from it, also when
// the future mode or its years change. Outside access goes through a Backend of functions, copied
// at construction, so install affects only models created afterwards.
std::optional<GardensOverviewState::Backend> &installedOverviewBackend()
{
    static std::optional<GardensOverviewState::Backend> backend;
    return backend;
}

// Builds the backend on the running app. The router and the snack bar queue are looked up at each
// call, while the other services are fetched once here and captured, the user cubit only weakly,
// so this backend does not keep it alive.
GardensOverviewState::Backend overviewAppBackend()
{
    GardensOverviewState::Backend backend;
    backend.garden = appGardenBloc();
    backend.topRouteName = [] {
        app::AppRouter *router = NavigationDestinations::router();
        return router ? router->topRouteName() : QString();
    };
    backend.showFailure = [](const QString &textKey, std::function<void()> retry) {
        if (const std::shared_ptr<app::SnackBarQueue> queue = SnackBars::queue())
            app::SnackBarHelper::showRetryableFailure(*queue, app::translated(textKey), std::move(retry));
    };
    const std::weak_ptr<application::UserCubit> users = appService<application::UserCubit>();
    backend.userReady = [users] {
        const auto cubit = users.lock();
        return cubit && cubit->state().user.has_value();
    };
    const auto preferences = appService<application::UserPreferences>();
    backend.mainGardenId = [preferences]() -> std::optional<QString> {
        return preferences ? preferences->getMainGardenId() : std::nullopt;
    };
    const auto store = appService<infrastructure::KeyValueStore>();
    backend.coverPreference = [store](qint64 gardenId) -> std::optional<QString> {
        return store ? store->getString(u"garden_cover_"_qs + QString::number(gardenId)) : std::nullopt;
    };
    const auto cache = appService<services::GardenAreaCache>();
    backend.referenceArea = [cache](const Garden &garden) {
        return cache ? cache->referenceArea(garden) : double(garden.fields().size.value_or(0));
    };
    backend.text = [](const QString &key) { return app::translated(key); };
    return backend;
}

// Compares plants and awards by count only: going from 5 to 6 plants is a difference, a change
// inside one of the 5 is not.
bool sameShownFields(const Garden &a, const Garden &b)
{
    const Garden::Fields &x = a.fields();
    const Garden::Fields &y = b.fields();
    return x.id == y.id && x.name == y.name && x.gardenPlants.size() == y.gardenPlants.size()
        && x.gardenType == y.gardenType && x.coverImageUrl == y.coverImageUrl && x.hardinessZone == y.hardinessZone
        && x.isActive == y.isActive && x.countryCode == y.countryCode && x.postalCode == y.postalCode
        && x.unlockedAwards.size() == y.unlockedAwards.size();
}

std::optional<qint64> selectedId(const GardenListLoaded &list)
{
    return list.selectedGarden ? list.selectedGarden->id() : std::nullopt;
}

} // namespace

bool overviewBuildWhen(const GardenState &previous, const GardenState &current)
{
    // Must come before the index check, which would otherwise see a new kind of state and rebuild.
    // The current list stays up instead; the state after this one differs in kind from it and so
    // does rebuild.
    if (std::holds_alternative<application::GardenCreatedSuccessfully>(current))
        return false;
    if (previous.index() != current.index())
        return true;
    const auto *before = std::get_if<GardenListLoaded>(&previous);
    const auto *after = std::get_if<GardenListLoaded>(&current);
    // Two states of the same kind that are not lists, such as two failures in a row, rebuild.
    if (!before || !after)
        return true;
    if (before->gardens.size() != after->gardens.size())
        return true;
    // Compares position by position, so the same gardens in another order also rebuild. The size
    // check above keeps the second index in range.
    for (qsizetype i = 0; i < before->gardens.size(); ++i) {
        if (!sameShownFields(before->gardens[i], after->gardens[i]))
            return true;
    }
    if (selectedId(*before) != selectedId(*after))
        return true;
    // Only the very same result map counts as unchanged: its contents are not compared.
    return !(before->expandedIds == after->expandedIds
             && before->searchFilteredGardenPlants.isSharedWith(after->searchFilteredGardenPlants));
}

// A null failure pointer fails both casts and ends at the generic text.
QString gardenFailureTextKey(const application::GardenFailure &failure)
{
    if (dynamic_cast<const domain::NoInternetFailure *>(failure.failure.get()))
        return u"tNO_INTERNET_CACHED"_qs;
    if (dynamic_cast<const domain::UnexpectedFailure *>(failure.failure.get()))
        return u"tUNEXPECTED_ERROR"_qs;
    return u"tGENERIC_ERROR"_qs;
}

GardensOverviewState::GardensOverviewState(QObject *parent)
    : QAbstractListModel(parent)
    , m_backend(installedOverviewBackend() ? *installedOverviewBackend() : overviewAppBackend())
    , m_last(application::GardenInitial{})
    , m_shownState(application::GardenInitial{})
{
}

GardensOverviewState::~GardensOverviewState()
{
    // The subscription's callback captures this object, so it is cut before the members go.
    QObject::disconnect(m_connection);
}

void GardensOverviewState::install(std::optional<Backend> backend)
{
    installedOverviewBackend() = std::move(backend);
}

// The first state is always built, without asking overviewBuildWhen, and a failure already present
// is reported at once. Later calls return early, which prevents a second subscription.
void GardensOverviewState::start()
{
    if (m_started)
        return;
    m_started = true;
    const GardenState state = m_backend.garden.state ? m_backend.garden.state() : GardenState{};
    m_last = state;
    rebuild(state);
    listen(state);
    if (m_backend.garden.onState)
        m_connection = m_backend.garden.onState(this, [this] { onState(); });
}

void GardensOverviewState::onState()
{
    const GardenState state = m_backend.garden.state();
    // Runs for every state, even one that causes no rebuild, so that failure reporting does not
    // depend on what the page shows.
    listen(state);
    if (overviewBuildWhen(m_last, state))
        rebuild(state);
    // Updated even without a rebuild: the next comparison is against the state just before it,
    // which may differ from the one shown.
    m_last = state;
}

// Reports a failure once. After failure, failure, list, failure, the first and the last are
// handled and the second is skipped, because only a loaded list clears the flag; other states
// leave it as it is.
void GardensOverviewState::listen(const GardenState &state)
{
    if (const auto *failure = std::get_if<application::GardenFailure>(&state); failure && !m_errorShown) {
        const bool onAddPlants = m_backend.topRouteName && m_backend.topRouteName() == u"AddPlantsRoute";
        // Over the add-plants page nothing is shown, but the failure still counts as reported.
        if (!onAddPlants && m_backend.showFailure) {
            // The message's action may be triggered after this object is gone, so it holds a
            // guarded pointer and then does nothing.
            QPointer<GardensOverviewState> self(this);
            m_backend.showFailure(gardenFailureTextKey(*failure), [self] {
                if (self)
                    self->retry();
            });
        }
        setErrorShown(true);
    } else if (std::holds_alternative<GardenListLoaded>(state)) {
        setErrorShown(false);
    }
}

void GardensOverviewState::setErrorShown(bool shown)
{
    if (m_errorShown == shown)
        return;
    m_errorShown = shown;
    emit errorShownChanged();
}

// Order matters: refreshRows reads both the stored state and the view name, and viewChanged goes
// out last, when everything it announces is in place. The user flag and the main garden's id are
// sampled here, so a change in either shows only after the next rebuild.
void GardensOverviewState::rebuild(const GardenState &state)
{
    m_shownState = state;
    m_userReady = m_backend.userReady && m_backend.userReady();
    m_mainId = m_backend.mainGardenId ? m_backend.mainGardenId() : std::nullopt;
    const auto *list = std::get_if<GardenListLoaded>(&state);
    // Totals come from the real gardens, so future mode does not alter the footer.
    m_totals = services::GardenOverviewTotals::of(list ? list->gardens : QList<Garden>{});
    if (std::holds_alternative<application::NewGardenLoading>(state))
        m_view = u"loading"_qs;
    else
        m_view = list && !list->gardens.isEmpty() ? u"list"_qs : u"empty"_qs;
    refreshRows();
    ++m_rebuilds;
    emit viewChanged();
}

// Keeps the real garden beside the shown one, which differs only in future mode. The figures are
// computed from the shown garden, so they follow the simulation. A garden without an id is never
// expanded.
GardensOverviewState::Row GardensOverviewState::rowOf(const Garden &garden, const QSet<qint64> &expanded) const
{
    Row row{garden, garden, {}, garden.id() && expanded.contains(*garden.id())};
    if (m_futureMode) {
        const domain::TextLookup texts([this](const QString &key, const QVariantMap &) {
            return m_backend.text ? m_backend.text(key) : key;
        });
        row.shown = domain::GardenSimulation(garden, m_yearsAhead).toSimulatedGarden(texts);
    }
    row.figures = services::GardenListFigures::of(row.shown);
    return row;
}

// Rebuilds the rows from the stored state and tells the views as little as needed. With 3 rows
// before and after, only dataChanged for rows 0 to 2 is sent; going from 3 to 4 resets the model.
void GardensOverviewState::refreshRows()
{
    QList<Row> rows;
    if (const auto *list = std::get_if<GardenListLoaded>(&m_shownState); list && m_view == u"list") {
        rows.reserve(list->gardens.size());
        for (const Garden &garden : list->gardens)
            rows.append(rowOf(garden, list->expandedIds));
    }
    const bool sameCount = rows.size() == m_rows.size();
    if (!sameCount)
        beginResetModel();
    m_rows = std::move(rows);
    // The three handle lists grow together and never shrink: after going from 5 gardens to 2, all
    // 5 handles remain, so pointers already given out through data stay valid. A handle belongs to
    // a row position, not to a garden, and this model is its parent.
    while (m_handles.size() < m_rows.size()) {
        m_handles.append(new GardenHandle(Garden(Garden::Fields{}), this));
        m_shownHandles.append(new GardenHandle(Garden(Garden::Fields{}), this));
        m_alivePlants.append(new GardenPlantSet(this));
    }
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        // Handles whose garden is equal are left alone. The living plants are derived from the
        // shown garden, so they are renewed only along with it.
        if (!(m_handles[i]->garden() == m_rows[i].garden))
            m_handles[i]->setGarden(m_rows[i].garden);
        if (!(m_shownHandles[i]->garden() == m_rows[i].shown)) {
            m_shownHandles[i]->setGarden(m_rows[i].shown);
            m_alivePlants[i]->setPlants(services::GardenPlantStatsService::alivePlants(m_rows[i].shown.gardenPlants()));
        }
    }
    if (!sameCount)
        endResetModel();
    else if (!m_rows.isEmpty())
        emit dataChanged(index(0), index(int(m_rows.size()) - 1));
}

int GardensOverviewState::rowCount(const QModelIndex &parent) const
{
    // The list is flat, so no row has children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

// Calories, the other nutrients, the alive area and the count text come from the shown garden's
// figures and so follow future mode. Name, type, species, layers, awards and reference area come
// from the real garden.
QVariant GardensOverviewState::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const Row &row = m_rows[index.row()];
    const Garden::Fields &real = row.garden.fields();
    const services::GardenListFigures &f = row.figures;
    switch (role) {
    case GardenIdRole:
        return real.id ? QVariant(*real.id) : QVariant();
    case NameRole:
        return real.name;
    case TypeNameRole:
        return domain::gardenTypeName(real.gardenType.value_or(domain::GardenType::open));
    case TypeIconRole:
        return services::getIconForGardenType(real.gardenType);
    case IsMainRole:
        // The main garden's id is stored as text, so the number is converted first: "42" matches
        // id 42.
        return m_mainId && real.id && *m_mainId == QString::number(*real.id);
    case ExpandedRole:
        return row.expanded;
    case CountTextRole:
        return f.countText(m_backend.text ? m_backend.text(u"tPLANTS"_qs) : u"tPLANTS"_qs);
    case AliveAreaRole:
        return f.aliveArea;
    case ReferenceAreaRole:
        return m_backend.referenceArea ? m_backend.referenceArea(row.garden) : double(real.size.value_or(0));
    case CaloriesRole:
        return f.calories;
    case CarbohydratesRole:
        return f.carbohydrates;
    case FatRole:
        return f.fat;
    case ProteinRole:
        return f.protein;
    case PlantRecordsRole:
        return int(real.gardenPlants.size());
    case SpeciesCountRole:
        return services::getLocalSpeciesCount(real.gardenPlants);
    case LayerCountRole:
        return services::getLocalLayerCount(real.gardenPlants);
    case AwardCountRole:
        return int(real.unlockedAwards.size());
    case ViewsCountRole:
        return real.viewsCount;
    case LikesCountRole:
        return real.likesCount;
    case ZoneColorRole:
        return zoneFrameColourName(real.hardinessZone);
    case CountryCodeRole:
        return real.countryCode.toUpper();
    case PostalCodeRole:
        return real.postalCode.value_or(QString());
    case CoverPathRole: {
        const std::optional<QString> chosen =
            real.id && m_backend.coverPreference ? m_backend.coverPreference(*real.id) : std::nullopt;
        // A stored non-empty choice wins over the garden's own cover address. It is read at each
        // request rather than kept in the row.
        return chosen && !chosen->isEmpty() ? *chosen : real.coverImageUrl.value_or(QString());
    }
    case ShownGardenRole:
        return QVariant::fromValue(static_cast<QObject *>(m_shownHandles[index.row()]));
    case GardenRole:
        return QVariant::fromValue(static_cast<QObject *>(m_handles[index.row()]));
    case AlivePlantsRole:
        return QVariant::fromValue(static_cast<QObject *>(m_alivePlants[index.row()]));
    case RouteMapRole:
        return gardenRouteMap(row.garden);
    default:
        return {};
    }
}

QHash<int, QByteArray> GardensOverviewState::roleNames() const
{
    return {{GardenIdRole, "gardenId"},
            {NameRole, "name"},
            {TypeNameRole, "typeName"},
            {TypeIconRole, "typeIcon"},
            {IsMainRole, "isMain"},
            {ExpandedRole, "expanded"},
            {CountTextRole, "countText"},
            {AliveAreaRole, "aliveArea"},
            {ReferenceAreaRole, "referenceArea"},
            {CaloriesRole, "calories"},
            {CarbohydratesRole, "carbohydrates"},
            {FatRole, "fat"},
            {ProteinRole, "protein"},
            {PlantRecordsRole, "plantRecords"},
            {SpeciesCountRole, "speciesCount"},
            {LayerCountRole, "layerCount"},
            {AwardCountRole, "awardCount"},
            {ViewsCountRole, "viewsCount"},
            {LikesCountRole, "likesCount"},
            {ZoneColorRole, "zoneColor"},
            {CountryCodeRole, "countryCode"},
            {PostalCodeRole, "postalCode"},
            {CoverPathRole, "coverPath"},
            {ShownGardenRole, "shownGarden"},
            {GardenRole, "garden"},
            {AlivePlantsRole, "alivePlants"},
            {RouteMapRole, "routeMap"}};
}

QString GardensOverviewState::footerText() const
{
    const auto text = [this](const QString &key) { return m_backend.text ? m_backend.text(key) : key; };
    return m_totals.footerText(text(u"tTOTAL_GARDENS"_qs), text(u"tTOTAL_PLANTS"_qs));
}

// Refreshes only the rows: view, totals and rebuild count stay as they are. Before start just the
// value is kept, and the first rebuild uses it.
void GardensOverviewState::setFutureMode(bool on)
{
    if (m_futureMode == on)
        return;
    m_futureMode = on;
    emit futureChanged();
    if (m_started)
        refreshRows();
}

void GardensOverviewState::setYearsAhead(int years)
{
    if (m_yearsAhead == years)
        return;
    m_yearsAhead = years;
    emit futureChanged();
    // Outside future mode the rows do not depend on the years; the new value takes effect when the
    // mode is switched on.
    if (m_started && m_futureMode)
        refreshRows();
}

// Changes nothing here itself. The row's flag follows when the bloc emits a list with other
// expanded ids, which overviewBuildWhen lets through.
void GardensOverviewState::toggleExpansion(qint64 gardenId)
{
    if (m_backend.garden.send)
        m_backend.garden.send(application::ToggleGardenExpansionEvent{gardenId});
}

void GardensOverviewState::retry()
{
    if (m_backend.garden.send)
        m_backend.garden.send(application::WatchAllGardensEvent{domain::GardenAccessScope::own, std::nullopt});
}

} // namespace hortana::presentation
