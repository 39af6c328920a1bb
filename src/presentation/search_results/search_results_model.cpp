// Result rows, sorted once per list and sort options.
#include "presentation/search_results/search_results_model.h"

#include "app/navigation/snack_bar_helper.h"
#include "presentation/core/app_state_access.h"
#include "presentation/home/home_view_model.h"
#include "presentation/plant_cards/plant_view.h"
#include "presentation/plant_details/plant_details_routes.h"
#include "presentation/shared/plant_variant.h"

#include <QtConcurrent/QtConcurrentRun>

namespace hortana::presentation {

using application::GroupingOption;
using application::ObserverStateCode;
using application::ViewType;

namespace {

std::optional<SearchResultsModel::Sources> &installedResultSources()
{
    static std::optional<SearchResultsModel::Sources> sources;
    return sources;
}

} // namespace

namespace {

// The group key as a view into the plant's own text: a list of 30,000 rows compares
// its neighbours' keys without making a string for each.
QStringView resultGroupKeyView(const domain::Plant &plant, GroupingOption grouping)
{
    switch (grouping) {
    case GroupingOption::LAYER: return QStringView(plant.category()).left(1);
    case GroupingOption::CATEGORY: return plant.growtype();
    case GroupingOption::FAMILY: return plant.family();
    case GroupingOption::NONE: break;
    }
    return {};
}

} // namespace

QString resultGroupKey(const domain::Plant &plant, GroupingOption grouping)
{
    return resultGroupKeyView(plant, grouping).toString();
}

SearchResultsModel::SearchResultsModel(QObject *parent) : QAbstractListModel(parent)
{
    if (installedResultSources()) {
        m_sources = *installedResultSources();
    } else {
        auto observer = appService<application::ObserverBloc>();
        auto favorites = appService<application::FavoritesBloc>();
        auto options = appService<application::ResultCubit>();
        m_sources.observer = observer.get();
        m_sources.favorites = favorites.get();
        m_sources.options = options.get();
        m_keepAlive = std::make_shared<std::tuple<decltype(observer), decltype(favorites), decltype(options)>>(
            observer, favorites, options);
    }
    if (m_sources.observer)
        connect(m_sources.observer, &application::StateHolder::stateChanged, this, [this] {
            if (m_source == u"plants")
                listChanged();
        });
    if (m_sources.favorites)
        connect(m_sources.favorites, &application::StateHolder::stateChanged, this, [this] {
            if (m_source == u"favorites")
                listChanged();
        });
    if (m_sources.options)
        connect(m_sources.options, &application::StateHolder::stateChanged, this,
                &SearchResultsModel::optionsMayHaveChanged);
    // The worker's sort is taken as soon as it is done, so that no later read waits for it.
    connect(&m_restWatcher, &QFutureWatcherBase::finished, this, [this] {
        if (m_rest && m_rest->sorted.isFinished())
            takeSortedRest();
    });
    m_lastOptions = options();
    rebuild();
}

SearchResultsModel::~SearchResultsModel() = default;

void SearchResultsModel::install(std::optional<Sources> sources)
{
    installedResultSources() = std::move(sources);
}

void SearchResultsModel::setSource(const QString &source)
{
    if (source == m_source)
        return;
    m_source = source;
    emit sourceChanged();
    listChanged();
}

application::ResultState SearchResultsModel::options() const
{
    return m_sources.options ? m_sources.options->state() : application::ResultState{};
}

void SearchResultsModel::listChanged()
{
    ++m_listGeneration;
    emit statusChanged();
    rebuild();
}

void SearchResultsModel::optionsMayHaveChanged()
{
    const application::ResultState now = options();
    if (now == m_lastOptions)
        return;
    m_lastOptions = now;
    emit optionsChanged();
    rebuild();
}

QString SearchResultsModel::status() const
{
    ObserverStateCode code = ObserverStateCode::INITIAL;
    if (m_source == u"favorites") {
        if (m_sources.favorites)
            code = m_sources.favorites->state().state;
    } else if (m_sources.observer) {
        code = m_sources.observer->state().code;
    }
    switch (code) {
    case ObserverStateCode::INITIAL: return u"initial"_qs;
    case ObserverStateCode::LOADING: return u"loading"_qs;
    case ObserverStateCode::FAILURE: return u"failure"_qs;
    case ObserverStateCode::SUCCESS: return u"success"_qs;
    case ObserverStateCode::SUCCESS_FILTERED: return u"filtered"_qs;
    }
    return u"initial"_qs;
}

void SearchResultsModel::rebuild()
{
    const application::ResultState shown = options();
    const SortKey key{m_listGeneration, shown.groupingOption, shown.sortingDirection, shown.sortingOption, m_source};
    if (m_sortedFor == key)
        return;
    m_sortedFor = key;
    QList<domain::Plant> plants;
    if (m_source == u"favorites" && m_sources.favorites)
        plants = m_sources.favorites->state().filteredFavoritePlants;
    else if (m_source == u"plants" && m_sources.observer)
        plants = m_sources.observer->state().plants;
    ++m_sortCount;

    // The first frame of a long list needs only its first rows: sorting the whole of it is
    // most of a new list's time, and here it happens beside the rows being made.
    std::optional<SortingRest> rest;
    const qsizetype rowCount = plants.size();
    if (rowCount > firstRows) {
        // The worker starts once the first rows are found: both read every plant, and side by
        // side they take longer to the first rows than one after the other.
        QList<domain::Plant> first = application::firstSortedPlants(plants, firstRows, shown.groupingOption,
                                                                     shown.sortingDirection, shown.sortingOption);
        auto all = std::make_shared<QList<domain::Plant>>(std::move(plants));
        rest = SortingRest{all, QtConcurrent::run([all, shown] {
                               application::sortPlants(*all, shown.groupingOption, shown.sortingDirection,
                                                       shown.sortingOption);
                           })};
        plants = std::move(first);
    } else {
        application::sortPlants(plants, shown.groupingOption, shown.sortingDirection, shown.sortingOption);
    }

    beginResetModel();
    m_grouping = shown.groupingOption;
    m_rowCount = rowCount;
    m_sorted = std::move(plants);
    m_rest = std::move(rest);
    if (m_rest)
        m_restWatcher.setFuture(m_rest->sorted);
    m_headerTexts.clear();
    m_variants.clear();
    ++m_revision;
    // The cards bind their plant through the rows' revision: told before the view makes its
    // new rows, each row is made once with its plant instead of blank and then again.
    emit rowsChanged();
    endResetModel();
}

void SearchResultsModel::takeSortedRest() const
{
    if (!m_rest)
        return;
    // A read beyond the first rows before the worker is done waits for it (or sorts here
    // if the worker has not started yet).
    m_rest->sorted.waitForFinished();
    m_sorted = std::move(*m_rest->plants);
    m_rest.reset();
}

const domain::Plant &SearchResultsModel::plantOfRow(qsizetype row) const
{
    if (row >= m_sorted.size())
        takeSortedRest();
    return m_sorted.at(row);
}

QString SearchResultsModel::viewType() const
{
    switch (options().viewType) {
    case ViewType::ListView: return u"ListView"_qs;
    case ViewType::ListViewExpanded: return u"ListViewExpanded"_qs;
    case ViewType::ListViewCardSmall: return u"ListViewCardSmall"_qs;
    case ViewType::ListViewCardLarge: return u"ListViewCardLarge"_qs;
    case ViewType::GridView: return u"GridView"_qs;
    }
    return u"ListView"_qs;
}

int SearchResultsModel::columns() const
{
    return int(options().numberColumns) + 1;
}

QString SearchResultsModel::grouping() const
{
    switch (options().groupingOption) {
    case GroupingOption::NONE: return u"NONE"_qs;
    case GroupingOption::CATEGORY: return u"CATEGORY"_qs;
    case GroupingOption::LAYER: return u"LAYER"_qs;
    case GroupingOption::FAMILY: return u"FAMILY"_qs;
    }
    return u"NONE"_qs;
}

double SearchResultsModel::aspectRatio() const
{
    return options().activeDesignAspectRatio();
}

QVariantMap SearchResultsModel::plantAt(int row) const
{
    if (row < 0 || row >= m_rowCount)
        return {};
    auto found = m_variants.constFind(row);
    if (found != m_variants.cend())
        return *found;
    return *m_variants.insert(row, plantToVariant(plantOfRow(row)));
}

QVariantMap SearchResultsModel::cardValuesAt(int row) const
{
    if (row < 0 || row >= m_rowCount)
        return {};
    return HomeViewModel::plantCardValues(plantOfRow(row), false);
}

QVariantMap SearchResultsModel::rowValuesAt(int row) const
{
    if (row < 0 || row >= m_rowCount)
        return {};
    return PlantView::rowValuesOf(plantOfRow(row));
}

QVariant SearchResultsModel::plantIdAt(int row) const
{
    if (row < 0 || row >= m_rowCount)
        return {};
    return QVariant::fromValue(plantOfRow(row).plantId());
}

QString SearchResultsModel::headerAt(int row) const
{
    if (row < 0 || row >= m_rowCount || m_grouping == GroupingOption::NONE)
        return {};
    const QStringView groupKey = resultGroupKeyView(plantOfRow(row), m_grouping);
    if (row > 0 && groupKey == resultGroupKeyView(plantOfRow(row - 1), m_grouping))
        return {};
    if (m_grouping == GroupingOption::FAMILY)
        return groupKey.toString();
    auto text = m_headerTexts.find(groupKey.toString());
    if (text == m_headerTexts.end()) {
        const QString prefix = m_grouping == GroupingOption::LAYER ? u"tLAYER_"_qs : u"tAPPEARANCE_"_qs;
        // Plants without the property gather under a header of their own, not under a bare key.
        text = m_headerTexts.insert(groupKey.toString(), app::translated(groupKey.isEmpty() ? u"tRESULT_GROUP_NONE"_qs
                                                                                            : prefix + groupKey.toString()));
    }
    return *text;
}

bool SearchResultsModel::openPaged(int row, bool select) const
{
    if (row < 0 || row >= m_rowCount)
        return false;
    takeSortedRest();
    // A plant becomes a map when its page shows it (or it is selected), not the whole list's
    // on a tap. The pages keep this list as it is now (shared, not copied), whatever the
    // model shows next.
    const QList<domain::Plant> plants = m_sorted;
    return PlantDetailsRoutes::openPaged(
        app::RouteRows(plants.size(), [plants](qsizetype at) { return QVariant(plantToVariant(plants.at(at))); }), row,
        select);
}

int SearchResultsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rowCount);
}

QVariant SearchResultsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rowCount)
        return {};
    switch (role) {
    case PlantRole: return plantAt(index.row());
    case HeaderRole: return headerAt(index.row());
    case PlantIdRole: return plantIdAt(index.row());
    default: return {};
    }
}

QHash<int, QByteArray> SearchResultsModel::roleNames() const
{
    return {{PlantRole, "plant"}, {HeaderRole, "header"}, {PlantIdRole, "plantId"}};
}

} // namespace hortana::presentation
