// The garden map page: the garden it was opened with (replaced only by what its
// map reports), the plant filters, the future-mode toolbar, and the garden it
// hands the map (simulated ahead in future mode, filtered).
#pragma once

#include "domain/core/text_lookup.h"
#include "domain/garden/garden.h"
#include "presentation/core/future_mode_provider.h"
#include "presentation/garden_map/garden_plants_map_state.h"
#include "presentation/statistics/garden_handle.h"

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QQmlEngine>
#include <QVariantMap>

namespace hortana::presentation {

class GardenMapPageState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The route's garden argument: {"id", ...}.
    Q_PROPERTY(QVariantMap garden READ gardenArgument WRITE setGardenArgument NOTIFY gardenChanged)
    Q_PROPERTY(hortana::presentation::GardenPlantsMapState *map READ map WRITE setMap NOTIFY mapChanged)
    Q_PROPERTY(hortana::presentation::FutureModeProvider *futureMode READ futureMode WRITE setFutureMode NOTIFY futureChanged)
    Q_PROPERTY(bool hasGarden READ hasGarden NOTIFY gardenChanged)
    Q_PROPERTY(QString gardenName READ gardenName NOTIFY gardenChanged)
    // The garden as the planning panels read it; its garden follows the page's.
    Q_PROPERTY(hortana::presentation::GardenHandle *gardenHandle READ gardenHandle CONSTANT)
    Q_PROPERTY(QVariantMap filters READ filters WRITE setFilters NOTIFY filtersChanged)
    Q_PROPERTY(bool toolbarExpanded READ toolbarExpanded NOTIFY toolbarChanged)
    Q_PROPERTY(bool showSelfSufficiency READ showSelfSufficiency NOTIFY toolbarChanged)
    // 0 hidden, 60 shown, 170 shown with the planning panels.
    Q_PROPERTY(int toolbarHeight READ toolbarHeight NOTIFY toolbarChanged)
    // The future mode's years for the slider and the text, within 0..50.
    Q_PROPERTY(int shownYears READ shownYears NOTIFY futureChanged)
    Q_PROPERTY(int displayedPlantCount READ displayedPlantCount NOTIFY displayedChanged)

public:
    explicit GardenMapPageState(QObject *parent = nullptr);
    ~GardenMapPageState() override;

    // Where a garden argument finds its garden; none: the app's garden state.
    using GardenLookup = std::function<std::optional<domain::Garden>(qint64 gardenId)>;
    // Calls the function whenever the lookup's gardens may have changed, while `context` lives.
    using GardenChanges = std::function<void(QObject *context, std::function<void()> changed)>;
    static void install(std::optional<GardenLookup> lookup, std::optional<domain::TextLookup> texts = std::nullopt,
                        std::optional<GardenChanges> changes = std::nullopt);

    [[nodiscard]] QVariantMap gardenArgument() const { return m_argument; }
    void setGardenArgument(const QVariantMap &garden);
    void setGarden(const domain::Garden &garden);
    [[nodiscard]] bool hasGarden() const { return m_current.has_value(); }
    [[nodiscard]] const std::optional<domain::Garden> &currentGarden() const { return m_current; }
    [[nodiscard]] GardenHandle *gardenHandle() const { return m_handle; }
    [[nodiscard]] QString gardenName() const;
    [[nodiscard]] GardenPlantsMapState *map() const { return m_map; }
    void setMap(GardenPlantsMapState *map);
    [[nodiscard]] FutureModeProvider *futureMode() const { return m_future; }
    void setFutureMode(FutureModeProvider *provider);
    [[nodiscard]] QVariantMap filters() const { return m_filters; }
    void setFilters(const QVariantMap &filters);
    [[nodiscard]] bool toolbarExpanded() const { return m_toolbarExpanded; }
    [[nodiscard]] bool showSelfSufficiency() const { return m_showSelfSufficiency; }
    [[nodiscard]] int toolbarHeight() const;
    [[nodiscard]] int shownYears() const;
    [[nodiscard]] int displayedPlantCount() const;

    // The garden the map gets.
    [[nodiscard]] domain::Garden gardenToDisplay() const;
    // The map's report: the garden it shows with its working copy.
    void updateGarden(const domain::Garden &garden);

    // The toolbar button: false when future mode is unavailable (planting mode on);
    // the page then shows "tFUTUREMODE_DISABLED_PLANTMODE_ACTIVE".
    Q_INVOKABLE bool toggleToolbar();
    Q_INVOKABLE void toggleSelfSufficiencyPanel();
    Q_INVOKABLE void setFutureModeOn(bool on);
    Q_INVOKABLE void setYears(double years);
    // Leaving the page: future mode available, off and at 0 years.
    Q_INVOKABLE void dispose();

signals:
    void gardenChanged();
    void mapChanged();
    void futureChanged();
    void filtersChanged();
    void toolbarChanged();
    void displayedChanged();

private:
    void pushToMap();
    [[nodiscard]] bool derived() const;
    // The map keeps its working copy of the plants it opened with; plants that join the
    // garden later (their catalogue rows arrived, the sync brought them) are added to it.
    void takeNewPlants();
    void rememberPlants(const domain::Garden &garden);

    QVariantMap m_argument;
    std::optional<domain::Garden> m_current;
    GardenHandle *m_handle;
    QPointer<GardenPlantsMapState> m_map;
    QPointer<FutureModeProvider> m_future;
    QVariantMap m_filters;
    bool m_toolbarExpanded = false;
    bool m_showSelfSufficiency = false;
    bool m_disposed = false;
    bool m_following = false;
    // Every plant id the page has held: one the map removed is not taken again.
    QSet<qint64> m_knownPlantIds;
};

} // namespace hortana::presentation
