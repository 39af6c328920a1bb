// The app's observer bloc and search filter for recommendations.
#include "presentation/core/recommendations_access.h"

#include "application/search/search_filter_cubit.h"
#include "presentation/core/app_state_access.h"

namespace hortana::presentation {

// Builds three functions over the app's observer bloc and search filter and returns them to the
// caller by value. They keep weak pointers and lock them at each call, so a copy held by a view
// model does not prolong the services' life, and a call made after they are gone finds null.
RecommendationsAccess appRecommendations()
{
    RecommendationsAccess access;
    const std::weak_ptr<application::ObserverBloc> observer = appService<application::ObserverBloc>();
    const std::weak_ptr<application::SearchFilterCubit> filter = appService<application::SearchFilterCubit>();
    access.state = [observer] {
        const auto bloc = observer.lock();
        return bloc ? bloc->state() : application::ObserverState{};
    };
    access.request = [observer, filter](const std::optional<domain::Garden> &garden) {
        const auto bloc = observer.lock();
        const auto cubit = filter.lock();
        if (!bloc)
            return;
        if (!garden) {
            bloc->add(application::GetRecommendedPlantsEvent{nullptr});
            return;
        }
        if (!cubit)
            return;
        // The filter has to hold the garden's values before the event is added, because the event
        // carries a pointer to the filter.
        cubit->applyGardenSettings(*garden);
        bloc->add(application::GetRecommendedPlantsEvent{cubit.get()});
    };
    access.onState = stateListener(observer);
    return access;
}

} // namespace hortana::presentation
