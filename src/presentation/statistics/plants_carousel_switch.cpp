// The plant carousels' mode, sort and autoplay.
#include "presentation/statistics/plants_carousel_switch.h"

#include "presentation/core/recommendations_access.h"
#include "presentation/shared/plant_variant.h"

#include "app/startup/app_startup.h"
#include "application/search/observer_bloc.h"
#include "application/search/search_filter_cubit.h"
#include "services/statistics/grouping_and_sorting.h"

#include <QSet>

#include <algorithm>

namespace hortana::presentation {

namespace {

using services::PlantSortCategory;

// Keeps the choices behind the plant carousels and derives the recommended list, the content
// height and the empty flag from them. A new garden, mode, sort or direction, and a change in the
// recommendations, all lead to refreshContent(), which rebuilds those values and emits
// contentChanged(). Sort category and direction are only held and announced here; the plant list
// itself is not reordered. Data comes in through Hooks, filled from the app's services at
// construction or replaced by setHooks().
QString sheetImage(PlantSortCategory category)
{
    // The sheet shows categories, not a particular plant, so the icon lookup is given an empty
    // plant. The growth rate has a fixed picture instead.
    switch (category) {
    case PlantSortCategory::growrate: return u"assets/images/growrate3.png"_qs;
    default: return services::sortCategoryPlantIconPath(category, domain::Plant(0, {}, {}));
    }
}

QString stateName(application::ObserverStateCode code)
{
    using C = application::ObserverStateCode;
    switch (code) {
    case C::INITIAL: return u"INITIAL"_qs;
    case C::LOADING: return u"LOADING"_qs;
    case C::SUCCESS: return u"SUCCESS"_qs;
    case C::SUCCESS_FILTERED: return u"SUCCESS_FILTERED"_qs;
    case C::FAILURE: return u"FAILURE"_qs;
    }
    // Reached only for a value outside the enumerators. Leaving out a default case lets the
    // compiler warn when a new one is not handled.
    return u"INITIAL"_qs;
}

} // namespace

int carouselContentHeight(const QList<domain::Plant> &plants)
{
    QSet<QString> types;
    for (const domain::Plant &plant : plants)
        types.insert(plant.growtype());
    // Three growth types give 750 and one gives 250, so the minimum of 200 takes effect only for
    // an empty list.
    return std::max(200, 250 * int(types.size()));
}

PlantsCarouselSwitch::PlantsCarouselSwitch(QObject *parent) : QObject(parent)
{
    // Must come first, since readAutoplay() reads the store that connectApp() puts into the hooks.
    connectApp();
    readAutoplay();
}

PlantsCarouselSwitch::~PlantsCarouselSwitch()
{
    // The callbacks use this object, so they are cut before its members are destroyed; QObject's
    // own cleanup would come only after that.
    for (const auto &connection : m_appConnections)
        disconnect(connection);
}

void PlantsCarouselSwitch::connectApp()
{
    app::AppStartup *startup = app::AppStartup::instance();
    if (!startup)
        return;
    auto &services = startup->services();
    if (services.isRegistered<infrastructure::KeyValueStore>())
        m_hooks.preferences = services.get<infrastructure::KeyValueStore>();
    // The store was taken before this check, so autoplay is still remembered when the
    // recommendation services are missing.
    if (!services.isRegistered<application::ObserverBloc>() || !services.isRegistered<application::SearchFilterCubit>())
        return;
    const RecommendationsAccess recommendations = appRecommendations();
    // Each hook captures its own copy of the function, because the local access object ends with
    // this method.
    m_hooks.recommendedState = [state = recommendations.state] { return stateName(state().code); };
    m_hooks.recommendedPlants = [state = recommendations.state] { return state().plants; };
    m_hooks.requestRecommendations = [request = recommendations.request](const domain::Garden &garden) {
        request(garden);
    };
    m_appConnections.append(recommendations.onState(this, [this] { refreshContent(); }));
}

void PlantsCarouselSwitch::setHooks(Hooks hooks)
{
    // Otherwise the app's recommendations would go on triggering refreshes after their hooks have
    // been replaced.
    for (const auto &connection : m_appConnections)
        disconnect(connection);
    m_appConnections.clear();
    m_hooks = std::move(hooks);
    readAutoplay();
    refreshContent();
}

void PlantsCarouselSwitch::readAutoplay()
{
    // Absent means on.
    const bool on = m_hooks.preferences
                        ? m_hooks.preferences->getBool(QString::fromLatin1(autoplayKey)).value_or(true)
                        : true;
    if (on == m_autoplay)
        return;
    m_autoplay = on;
    emit autoplayChanged();
}

void PlantsCarouselSwitch::setGarden(GardenHandle *garden)
{
    if (m_garden == garden)
        return;
    // Without this, changes in the previous garden would still refresh the content.
    disconnect(m_gardenConnection);
    m_garden = garden;
    if (garden)
        m_gardenConnection = connect(garden, &GardenHandle::gardenChanged, this, &PlantsCarouselSwitch::refreshContent);
    emit gardenChanged();
    refreshContent();
}

void PlantsCarouselSwitch::setMode(const QString &mode)
{
    // An unknown mode is ignored, so m_mode holds one of the two names and refreshContent() can
    // treat anything but "ingarden" as recommended.
    if (m_mode == mode || (mode != u"recommended" && mode != u"ingarden"))
        return;
    m_mode = mode;
    emit modeChanged();
    refreshContent();
}

void PlantsCarouselSwitch::setSortCategory(int category)
{
    // The range is checked before the cast below, which relies on the categories being numbered
    // from 0 without gaps.
    if (category < 0 || category >= int(services::allPlantSortCategories().size()) || category == int(m_category))
        return;
    m_category = PlantSortCategory(category);
    emit sortChanged();
    refreshContent();
}

QString PlantsCarouselSwitch::recommendedState() const
{
    return m_hooks.recommendedState ? m_hooks.recommendedState() : u"INITIAL"_qs;
}

QVariantList PlantsCarouselSwitch::sortCategories()
{
    QVariantList list;
    for (PlantSortCategory category : services::allPlantSortCategories())
        list.append(QVariantMap{{u"label"_qs, services::sortCategoryLabel(category)}, {u"image"_qs, sheetImage(category)}});
    return list;
}

QString PlantsCarouselSwitch::sortLabel() const
{
    return services::sortCategoryLabel(m_category);
}

void PlantsCarouselSwitch::toggleAutoplay()
{
    // The flag flips even without a store, and then lasts only as long as this object.
    m_autoplay = !m_autoplay;
    emit autoplayChanged();
    if (m_hooks.preferences)
        m_hooks.preferences->setBool(QString::fromLatin1(autoplayKey), m_autoplay);
}

void PlantsCarouselSwitch::toggleDirection()
{
    m_ascending = !m_ascending;
    emit sortChanged();
    refreshContent();
}

void PlantsCarouselSwitch::requestRecommendations()
{
    // A call made before a garden is set does not use up the single request, so it can be repeated
    // once there is one.
    if (m_requested || !m_garden)
        return;
    if (m_hooks.requestRecommendations)
        m_hooks.requestRecommendations(m_garden->garden());
    m_requested = true;
    emit recommendationsRequestedChanged();
}

void PlantsCarouselSwitch::refreshContent()
{
    QList<domain::Plant> shown;
    // Cleared for both modes, so the in-garden mode leaves no old recommendations behind.
    m_recommendedPlants.clear();
    if (m_mode == u"ingarden") {
        if (m_garden) {
            for (const domain::GardenPlant &plant : m_garden->garden().gardenPlants())
                shown.append(plant.plant());
        }
        m_recommendedEmpty = false;
    } else {
        const QString state = recommendedState();
        const bool success = state == u"SUCCESS" || state == u"SUCCESS_FILTERED";
        if (success && m_hooks.recommendedPlants)
            shown = m_hooks.recommendedPlants();
        for (const domain::Plant &plant : shown)
            m_recommendedPlants.append(plantToVariant(plant));
        // True only after a successful load without plants. While loading or after a failure the
        // list is empty too, but this stays false, so "no results" can be told apart from "no
        // answer yet".
        m_recommendedEmpty = success && shown.isEmpty();
    }
    m_contentHeight = carouselContentHeight(shown);
    emit contentChanged();
}

} // namespace hortana::presentation
