// What the map time-lapse shows and when it moves on: the chosen mode, the year or season
// phase on show, the speed and the pause, over a ticker that steps the play.
#pragma once

#include "domain/core/text_lookup.h"
#include "domain/garden/garden.h"
#include "presentation/core/future_mode_provider.h"
#include "presentation/garden_map/garden_plants_map_state.h"
#include "presentation/garden_map/marker_label_mode.h"
#include "presentation/statistics/garden_handle.h"
#include "presentation/timelapse/sequence_ticker.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QVariantList>

#include <chrono>
#include <functional>
#include <optional>
#include <tuple>
#include <memory>

namespace hortana::presentation {

class MapPlaySequenceController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Mode mode READ mode NOTIFY changed)
    // A mode was chosen (the menu is gone); the one-year play is on.
    Q_PROPERTY(bool chosen READ chosen NOTIFY changed)
    Q_PROPERTY(bool oneYear READ oneYear NOTIFY changed)
    Q_PROPERTY(int yearOffset READ yearOffset NOTIFY changed)
    Q_PROPERTY(int seasonIndex READ seasonIndex NOTIFY changed)
    Q_PROPERTY(int shownSeasonIndex READ shownSeasonIndex NOTIFY changed)
    Q_PROPERTY(bool harvestPhase READ harvestPhase NOTIFY changed)
    Q_PROPERTY(QString labelModeName READ labelModeName NOTIFY changed)
    Q_PROPERTY(double speed READ speed NOTIFY changed)
    Q_PROPERTY(bool paused READ paused NOTIFY changed)
    Q_PROPERTY(int baseIntervalMs READ baseIntervalMs NOTIFY changed)
    Q_PROPERTY(bool canSkipBack READ canSkipBack NOTIFY changed)
    Q_PROPERTY(bool canSkipForward READ canSkipForward NOTIFY changed)
    Q_PROPERTY(bool closed READ closed NOTIFY changed)
    Q_PROPERTY(hortana::presentation::FutureModeProvider *futureMode READ futureMode CONSTANT)
    // The garden to play: a garden value (GardenHandle::gardenValue), or a handle whose garden
    // is taken when it is set.
    Q_PROPERTY(QVariant garden READ gardenValue WRITE setGardenValue NOTIFY gardenChanged)
    // The map that shows the play: it gets each garden, its changes go nowhere.
    Q_PROPERTY(hortana::presentation::GardenPlantsMapState *mapState READ mapState WRITE setMapState NOTIFY mapStateChanged)
    Q_PROPERTY(int shownPlantCount READ shownPlantCount NOTIFY changed)
    // "2026  +  3 a  =  2029" with this calendar year.
    Q_PROPERTY(QString yearBadgeText READ yearBadgeText NOTIFY changed)
    // The shown phase's colour; transparent without a mode or in the fifty-year play.
    Q_PROPERTY(QColor phaseColour READ phaseColour NOTIFY changed)
    Q_PROPERTY(QString phaseKey READ phaseKey NOTIFY changed)
    // The side panel's cards: [{name, count, badgeText, imageUrl, plant}], largest first.
    Q_PROPERTY(QVariantList panelGroups READ panelGroups NOTIFY changed)
    // The statistics row of the living plants on show: {shown, honeyText, fruitText,
    // colours: [{colour, share}], calories, carbohydrates, fat, protein}.
    Q_PROPERTY(QVariantMap panelStats READ panelStats NOTIFY changed)

public:
    // `none` while the mode menu shows.
    enum class Mode { none, fiftyYears, oneYearBloomThenHarvest };
    Q_ENUM(Mode)

    static constexpr int lastYear = 50;
    static constexpr int lastSeason = 9;
    static constexpr std::chrono::seconds fiftyYearsBase{1};
    static constexpr std::chrono::seconds oneYearBase{3};

    using TickerFactory = std::function<std::unique_ptr<SequenceTicker>()>;
    // A test scene's ticker for controllers made later; none: the app's precise timer.
    static void installTicker(std::optional<TickerFactory> factory);
    // The texts the simulated garden's name is made with; none: the app's.
    static void installTexts(std::optional<domain::TextLookup> texts);

    // On the installed ticker.
    explicit MapPlaySequenceController(QObject *parent = nullptr);
    MapPlaySequenceController(std::unique_ptr<SequenceTicker> ticker, QObject *parent = nullptr);
    ~MapPlaySequenceController() override;

    [[nodiscard]] Mode mode() const { return m_mode; }
    [[nodiscard]] bool chosen() const { return m_mode != Mode::none; }
    [[nodiscard]] bool oneYear() const { return m_mode == Mode::oneYearBloomThenHarvest; }
    [[nodiscard]] int yearOffset() const { return m_yearOffset; }
    // Stands at 10 for the moment in which the one-year play ends.
    [[nodiscard]] int seasonIndex() const { return m_seasonIndex; }
    // The phase the badge, panel and colours show: the season index within 0..9.
    [[nodiscard]] int shownSeasonIndex() const;
    [[nodiscard]] bool harvestPhase() const { return m_harvestPhase; }
    [[nodiscard]] MarkerLabelMode labelMode() const { return m_labelMode; }
    [[nodiscard]] QString labelModeName() const { return markerLabelModeName(m_labelMode); }
    [[nodiscard]] double speed() const { return m_speed; }
    [[nodiscard]] bool paused() const { return m_paused; }
    [[nodiscard]] std::chrono::microseconds baseInterval() const { return m_baseInterval; }
    [[nodiscard]] int baseIntervalMs() const;
    [[nodiscard]] bool canSkipBack() const;
    [[nodiscard]] bool canSkipForward() const;
    [[nodiscard]] bool closed() const { return m_closed; }
    // The page's own future-mode state, so that the app-wide one stays as it was.
    [[nodiscard]] FutureModeProvider *futureMode() { return &m_futureMode; }
    [[nodiscard]] QVariant gardenValue() const { return QVariant::fromValue(m_garden); }
    void setGardenValue(const QVariant &garden);
    void setGarden(const domain::Garden &garden);
    [[nodiscard]] GardenPlantsMapState *mapState() const { return m_mapState; }
    void setMapState(GardenPlantsMapState *map);
    // What the map shows now: the garden as it is, some years ahead, or only its plants that
    // bloom (or bear fruit) in the shown phase; computed afresh on every call.
    [[nodiscard]] domain::Garden gardenForCurrentTime() const;
    [[nodiscard]] int shownPlantCount() const { return int(m_shown.gardenPlants().size()); }
    [[nodiscard]] QString yearBadgeText() const;
    [[nodiscard]] QColor phaseColour() const;
    [[nodiscard]] QString phaseKey() const;
    [[nodiscard]] QVariantList panelGroups() const { return m_panelGroups; }
    [[nodiscard]] QVariantMap panelStats() const { return m_panelStats; }
    // The side panel's width in a window: shown only in the one-year play on a landscape
    // window whose shorter side is at least 600, a third of the width within 280..420.
    Q_INVOKABLE int panelWidthFor(double width, double height) const { return panelWidth(m_mode, width, height); }
    [[nodiscard]] static int panelWidth(Mode mode, double width, double height);

    // The ticker interval at a speed: the base divided by it, to the nearest microsecond.
    [[nodiscard]] static std::chrono::microseconds intervalFor(std::chrono::microseconds base, double speed);

    Q_INVOKABLE void start50Years();
    Q_INVOKABLE void startBloomThenHarvest();
    // Choosing the speed in force changes nothing; another one starts a fresh interval.
    Q_INVOKABLE void setSpeed(double speed);
    Q_INVOKABLE void togglePause();
    // One year or season phase back (-1) or ahead (+1); leaves the ticker as it is.
    Q_INVOKABLE void stepSeason(int delta);
    // Ends the play: cancels the ticker and asks once for the page to close.
    Q_INVOKABLE void stop();
    // The page was left some other way: nothing runs or closes after this.
    Q_INVOKABLE void pageClosed();

signals:
    void changed();
    void gardenChanged();
    void mapStateChanged();
    // The map is to take this label mode (after the next frame).
    void labelModeHandedOver(const QString &labelModeName);
    // The page is to pop its own route.
    void closeRequested();

private:
    void onTick();
    void startMode(Mode mode, MarkerLabelMode labelMode, std::chrono::microseconds base, bool futureOn);
    void setHalf(bool harvest);
    void restartTicker();
    // Cancels the ticker; false when the page was closed already.
    bool close();
    void handOverLabelMode();
    // Tells the change; a change of the time on show first gives the map its garden and
    // the side panel its figures.
    void update();
    void refreshShown();

    std::unique_ptr<SequenceTicker> m_ticker;
    FutureModeProvider m_futureMode;
    Mode m_mode = Mode::none;
    int m_yearOffset = 0;
    int m_seasonIndex = 0;
    bool m_harvestPhase = false;
    MarkerLabelMode m_labelMode = MarkerLabelMode::harvesticon;
    double m_speed = 1.0;
    bool m_paused = false;
    std::chrono::microseconds m_baseInterval = fiftyYearsBase;
    bool m_closed = false;
    domain::Garden m_garden{domain::Garden::Fields{}};
    domain::Garden m_shown{domain::Garden::Fields{}};
    QPointer<GardenPlantsMapState> m_mapState;
    QVariantList m_panelGroups;
    QVariantMap m_panelStats;
    // The mode, year, phase and half the shown garden was made for.
    std::tuple<Mode, int, int, bool> m_shownFor{Mode::none, 0, 0, false};
    bool m_hasShown = false;
    // Bumped by every hand-over: only the latest one reaches the map.
    int m_handOvers = 0;
};

} // namespace hortana::presentation
