// The catalogue plants matching the current search, app-wide.
#pragma once

#include "application/core/state_holder.h"
#include "application/search/plant_sorting.h"
#include "domain/plant/plant.h"
#include "domain/repositories/plant_repository.h"
#include "domain/search/search_filter_plants.h"

#include <QHash>
#include <QPointer>
#include <QScopeGuard>

#include <functional>
#include <variant>

namespace hortana::application {

class SearchFilterCubit;

enum class ObserverStateCode { INITIAL, LOADING, SUCCESS, SUCCESS_FILTERED, FAILURE };

struct ObserverState
{
    ObserverStateCode code = ObserverStateCode::INITIAL;
    QList<domain::Plant> plants;

    // Sorts `plants` in place by the sort rule of the result views and returns it.
    QList<domain::Plant> &plantsSorted(GroupingOption grouping, SortingDirection direction, SortingOption key)
    {
        return sortPlants(plants, grouping, direction, key);
    }
    bool operator==(const ObserverState &) const = default;
};

struct GetFilteredPlantsEvent
{
    domain::SearchFilterPlants filter;
};
// Without a cubit: every browsable plant.
struct GetRecommendedPlantsEvent
{
    QPointer<SearchFilterCubit> filterCubit;
};
using ObserverEvent = std::variant<GetFilteredPlantsEvent, GetRecommendedPlantsEvent>;

class ObserverBloc final : public Bloc<ObserverEvent, ObserverState>
{
    Q_OBJECT

public:
    using CardCredits = std::function<QCoro::Task<QHash<qint64, domain::PlantCreditPtr>>(QList<qint64>)>;

    ObserverBloc(domain::PlantRepository *plants, CardCredits cardCredits, QObject *parent = nullptr);

    // Every filter the cubit publishes becomes one search.
    void followFilter(SearchFilterCubit *filter);

    // Whether a plant passes the recommendation rules for pH, frost zone,
    // climate band, soil types and stone/lime tolerance of `filter`.
    [[nodiscard]] static bool recommendable(const domain::Plant &plant, const domain::SearchFilterPlants &filter);
    // The climate letters accepted for a frost zone.
    [[nodiscard]] static QString climateBand(double zone);
    // How many plants a search shows before its whole answer is read.
    static constexpr int firstRowsShown = 50;

protected:
    QCoro::Task<> onEvent(ObserverEvent event) override;

private:
    QCoro::Task<> filtered(domain::SearchFilterPlants filter);
    QCoro::Task<> recommended(QPointer<SearchFilterCubit> cubit);
    using Release = QScopeGuard<std::function<void()>>;
    // Hands the plants shown before a search back to the catalogue when the search is done:
    // by then they are often the last copies of a long list, slow to free here.
    [[nodiscard]] static Release releasedWhenDone(QList<domain::Plant> &before, const QPointer<ObserverBloc> &self);
    // The found plants a search lists: those not kept for the programming interface.
    [[nodiscard]] static QList<domain::Plant> searchable(const QList<domain::Plant> &found);

    domain::PlantRepository *m_plants;
    CardCredits m_cardCredits;
};

} // namespace hortana::application
