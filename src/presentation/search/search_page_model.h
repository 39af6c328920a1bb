// The search page's view of the app state: the opening requests, the count badges of
// the three result panes, the garden search that follows every published filter, the
// reset, and the usage events of the forms.
#pragma once

#include "application/ai_search/ai_search_cubit.h"
#include "application/favorites/favorites_bloc.h"
#include "application/search/observer_bloc.h"
#include "application/search/search_filter_cubit.h"
#include "presentation/core/app_state_access.h"

#include <QObject>
#include <QQmlEngine>
#include <QVariantMap>

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>

namespace hortana::presentation {

class SearchPageModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString plantCount READ plantCount NOTIFY countsChanged)
    Q_PROPERTY(QString favoriteCount READ favoriteCount NOTIFY countsChanged)
    Q_PROPERTY(QString gardenCount READ gardenCount NOTIFY countsChanged)
    // The plant list is being searched: every tab icon turns.
    Q_PROPERTY(bool loading READ loading NOTIFY countsChanged)
    // The page's own AI search state: the dialog fills it, the recommendations show it.
    Q_PROPERTY(QObject *aiSearch READ aiSearch CONSTANT)

public:
    // Where the page's state comes from; the app's state holders by default.
    struct Sources
    {
        application::SearchFilterCubit *filter = nullptr;
        const application::Cubit<application::ObserverState> *observer = nullptr;
        std::function<void(application::ObserverEvent)> sendObserver;
        const application::Cubit<application::FavoritesState> *favorites = nullptr;
        GardenBlocAccess gardens;
        // The page's own AI search state; null without one.
        application::AiSearchCubit *aiSearch = nullptr;
        std::function<void(const QString &, const nlohmann::ordered_json &)> track;
    };

    explicit SearchPageModel(QObject *parent = nullptr);
    ~SearchPageModel() override;

    static void install(std::optional<Sources> sources);

    [[nodiscard]] QString plantCount() const;
    [[nodiscard]] QString favoriteCount() const;
    [[nodiscard]] QString gardenCount() const;
    [[nodiscard]] bool loading() const;
    [[nodiscard]] QObject *aiSearch() const { return m_sources.aiSearch; }

    // The matching garden plants over all gardens of a loaded list.
    [[nodiscard]] static int getTotalFilteredPlants(const application::GardenListLoaded &list);

    // The page's first frame is drawn: the gardens are searched with the filter, then the
    // catalogue with full profiles only (the filter itself keeps its checkbox).
    Q_INVOKABLE void open();
    // The default filter, then the AI search state cleared.
    Q_INVOKABLE void reset();
    // Records a usage event; `metadata` as given (lists stay lists).
    Q_INVOKABLE void track(const QString &event, const QVariantMap &metadata = {});

signals:
    void countsChanged();

private:
    void searchGardens(const domain::SearchFilterPlants &filter);

    Sources m_sources;
    std::shared_ptr<void> m_keepAlive;
};

} // namespace hortana::presentation
