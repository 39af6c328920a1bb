// Result pane rows, rebuilt when their state or the sort options change.
#include "presentation/search_results/search_results_model.h"

#include <tuple>

namespace hortana::presentation {

namespace {

std::optional<SearchResultsModel::Sources> &installedResultSources()
{
    static std::optional<SearchResultsModel::Sources> sources;
    return sources;
}

} // namespace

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
        m_sources.gardens = appGardenBloc();
        m_keepAlive = std::make_shared<std::tuple<decltype(observer), decltype(favorites), decltype(options)>>(
            observer, favorites, options);
    }
    const auto changed = [this] { rebuild(); };
    if (m_sources.observer)
        connect(m_sources.observer, &application::StateHolder::stateChanged, this, changed);
    if (m_sources.favorites)
        connect(m_sources.favorites, &application::StateHolder::stateChanged, this, changed);
    if (m_sources.options)
        connect(m_sources.options, &application::StateHolder::stateChanged, this, changed);
    if (m_sources.gardens.onState)
        m_sources.gardens.onState(this, changed);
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
    rebuild();
}

bool SearchResultsModel::loading() const
{
    if (m_source == u"favorites")
        return m_sources.favorites
               && m_sources.favorites->state().state == application::ObserverStateCode::LOADING;
    if (m_source == u"gardens")
        return m_sources.gardens.state
               && std::holds_alternative<application::NewGardenLoading>(m_sources.gardens.state());
    return m_sources.observer && m_sources.observer->state().code == application::ObserverStateCode::LOADING;
}

void SearchResultsModel::rebuild()
{
    const application::ResultState options = m_sources.options ? m_sources.options->state() : application::ResultState{};
    QList<Row> rows;
    if (m_source == u"gardens") {
        if (m_sources.gardens.state) {
            const application::GardenState state = m_sources.gardens.state();
            if (const auto *list = std::get_if<application::GardenListLoaded>(&state)) {
                for (const domain::Garden &garden : list->gardens) {
                    const auto found = list->searchFilteredGardenPlants.constFind(garden.id().value_or(-1));
                    if (found == list->searchFilteredGardenPlants.cend())
                        continue;
                    for (const domain::GardenPlant &plant : *found)
                        rows.append({plant.plant(), garden.name()});
                }
            }
        }
    } else {
        QList<domain::Plant> plants;
        if (m_source == u"favorites" && m_sources.favorites)
            plants = m_sources.favorites->state().filteredFavoritePlants;
        else if (m_source == u"plants" && m_sources.observer)
            plants = m_sources.observer->state().plants;
        application::sortPlants(plants, options.groupingOption, options.sortingDirection, options.sortingOption);
        for (const domain::Plant &plant : plants)
            rows.append({plant, {}});
    }
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
    emit countChanged();
}

int SearchResultsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant SearchResultsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const Row &row = m_rows.at(index.row());
    switch (role) {
    case PlantIdRole: return QVariant::fromValue(row.plant.plantId());
    case NameRole: return row.plant.name_common();
    case LatinNameRole: return row.plant.name_latin();
    case ImageUrlRole: return row.plant.getPriorityImageUrl();
    case HeightRole: return row.plant.getHeightTxt();
    case GardenRole: return row.garden;
    default: return {};
    }
}

QHash<int, QByteArray> SearchResultsModel::roleNames() const
{
    return {{PlantIdRole, "plantId"}, {NameRole, "name"},     {LatinNameRole, "latinName"},
            {ImageUrlRole, "imageUrl"}, {HeightRole, "heightText"}, {GardenRole, "garden"}};
}

} // namespace hortana::presentation
