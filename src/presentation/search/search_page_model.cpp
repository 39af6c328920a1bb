// The search page's state: counts, opening requests, the garden search and reset.
#include "presentation/search/search_page_model.h"

#include "app/analytics/analytics_helper.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace hortana::presentation {

namespace {

// The optional tells "nothing installed" apart from installed sources whose members are empty: the
// first selects the app's state holders, the second a page that has no state to show.
std::optional<SearchPageModel::Sources> &installedPageSources()
{
    static std::optional<SearchPageModel::Sources> sources;
    return sources;
}

// The app's state holders, kept alive by `keep` as long as the page lives.
SearchPageModel::Sources appSources(std::shared_ptr<void> &keep)
{
    // `s` carries raw pointers, so it is usable only while `keep` holds the owners gathered below.
    SearchPageModel::Sources s;
    auto filter = appService<application::SearchFilterCubit>();
    auto observer = appService<application::ObserverBloc>();
    auto favorites = appService<application::FavoritesBloc>();
    // The container makes a new AI search state per request: this one is the page's.
    auto ai = appService<application::AiSearchCubit>();
    auto analytics = appService<app::AnalyticsHelper>();
    s.filter = filter.get();
    s.observer = observer.get();
    // The callback holds the bloc weakly, so copies of `s` do not prolong its life. An event sent
    // after the bloc is gone is dropped.
    if (observer) {
        std::weak_ptr<application::ObserverBloc> weak = observer;
        s.sendObserver = [weak](application::ObserverEvent event) {
            if (auto bloc = weak.lock())
                bloc->add(std::move(event));
        };
    }
    s.favorites = favorites.get();
    s.gardens = appGardenBloc();
    s.aiSearch = ai.get();
    if (analytics) {
        std::weak_ptr<app::AnalyticsHelper> weak = analytics;
        s.track = [weak](const QString &event, const nlohmann::ordered_json &metadata) {
            if (auto helper = weak.lock())
                helper->track(event, metadata);
        };
    }
    // The tuple holds all five owners behind a void pointer, and shared_ptr still destroys it by
    // its real type. The AI search state depends on this most: it is made for this page, so
    // without the tuple `s.aiSearch` would dangle on return. A service added to `s` as a raw
    // pointer belongs in here as well.
    keep = std::make_shared<std::tuple<decltype(filter), decltype(observer), decltype(favorites), decltype(ai),
                                       decltype(analytics)>>(filter, observer, favorites, ai, analytics);
    return s;
}

} // namespace

SearchPageModel::SearchPageModel(QObject *parent) : QObject(parent)
{
    // With installed sources m_keepAlive stays empty, so whoever installed them must keep them
    // alive for as long as the page.
    m_sources = installedPageSources() ? *installedPageSources() : appSources(m_keepAlive);
    // One signal serves all three counts and `loading`, so a change in any source makes QML read
    // all of them again.
    const auto changed = [this] { emit countsChanged(); };
    if (m_sources.observer)
        connect(m_sources.observer, &application::StateHolder::stateChanged, this, changed);
    if (m_sources.favorites)
        connect(m_sources.favorites, &application::StateHolder::stateChanged, this, changed);
    if (m_sources.gardens.onState)
        m_sources.gardens.onState(this, changed);
    // The catalogue search follows the filter by itself (the observer bloc listens to
    // the cubit); the gardens' search is asked for here, once per published filter.
    if (m_sources.filter)
        m_sources.filter->listen(this, [this](const domain::SearchFilterPlants &next) { searchGardens(next); });
}

SearchPageModel::~SearchPageModel() = default;

// Read only by the constructor, so pages that already exist keep their sources. An empty optional
// returns to the app's state holders.
void SearchPageModel::install(std::optional<Sources> sources)
{
    installedPageSources() = std::move(sources);
}

// Adds up list sizes without removing duplicates: gardens with 3, 0 and 2 matching plants give 5,
// and a plant found in two gardens counts twice.
int SearchPageModel::getTotalFilteredPlants(const application::GardenListLoaded &list)
{
    int total = 0;
    for (const QList<domain::GardenPlant> &plants : list.searchFilteredGardenPlants)
        total += int(plants.size());
    return total;
}

// Without an observer the page never counts as loading.
bool SearchPageModel::loading() const
{
    return m_sources.observer && m_sources.observer->state().code == application::ObserverStateCode::LOADING;
}

QString SearchPageModel::plantCount() const
{
    if (!m_sources.observer)
        return u"0"_qs;
    // The number is hidden during a search because the list may still be that of the previous
    // filter.
    return loading() ? u"..."_qs : QString::number(m_sources.observer->state().plants.size());
}

QString SearchPageModel::favoriteCount() const
{
    if (!m_sources.favorites)
        return u"0"_qs;
    // Favourites use the observer's state codes for their own loading phase, which does not affect
    // loading().
    const application::FavoritesState &state = m_sources.favorites->state();
    return state.state == application::ObserverStateCode::LOADING ? u"..."_qs
                                                                  : QString::number(state.filteredFavoritePlants.size());
}

QString SearchPageModel::gardenCount() const
{
    if (!m_sources.gardens.state)
        return u"0"_qs;
    // The state is fetched once into a local, so both tests see the same state and the pointer
    // from get_if stays valid.
    const application::GardenState state = m_sources.gardens.state();
    if (std::holds_alternative<application::NewGardenLoading>(state))
        return u"..."_qs;
    if (const auto *list = std::get_if<application::GardenListLoaded>(&state))
        return QString::number(getTotalFilteredPlants(*list));
    // Garden states other than these two carry no list to count and show zero.
    return u"0"_qs;
}

void SearchPageModel::searchGardens(const domain::SearchFilterPlants &filter)
{
    // Calling an empty std::function throws, so sources without a garden bloc are skipped here.
    if (m_sources.gardens.send)
        m_sources.gardens.send(application::GardenPlantSearchFilterEvent{filter});
}

void SearchPageModel::open()
{
    if (!m_sources.filter)
        return;
    const domain::SearchFilterPlants filter = m_sources.filter->state();
    searchGardens(filter);
    domain::SearchFilterPlants::Changes fullProfiles;
    // Set only in the copy sent with the event. Publishing it through the cubit would tick the
    // user's checkbox and start another garden search.
    fullProfiles.onlyFullProfiles = true;
    if (m_sources.sendObserver)
        m_sources.sendObserver(application::GetFilteredPlantsEvent{filter.copyWith(fullProfiles)});
}

void SearchPageModel::reset()
{
    // The filter the cubit publishes on reset reaches searchGardens() through the constructor's
    // listener, so no garden search is requested here.
    if (m_sources.filter)
        m_sources.filter->resetFilter();
    if (m_sources.aiSearch)
        m_sources.aiSearch->clear();
}

void SearchPageModel::track(const QString &event, const QVariantMap &metadata)
{
    if (!m_sources.track)
        return;
    // Qt's map is turned into the JSON library's type by way of text. QJsonObject sorts its keys,
    // so entries "b" and "a" arrive as "a", "b".
    const QByteArray json = QJsonDocument(QJsonObject::fromVariantMap(metadata)).toJson(QJsonDocument::Compact);
    // The last argument turns parse exceptions off; a failed parse would give a discarded value
    // instead of throwing into QML.
    m_sources.track(event, nlohmann::ordered_json::parse(json.toStdString(), nullptr, false));
}

} // namespace hortana::presentation
