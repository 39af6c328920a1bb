// What the map time-lapse shows and when it moves on: the chosen mode, the year or season
// phase on show, the speed and the pause, over a ticker that steps the play.
#pragma once

#include "presentation/core/future_mode_provider.h"
#include "presentation/garden_map/marker_label_mode.h"
#include "presentation/timelapse/sequence_ticker.h"

#include <QObject>
#include <QQmlEngine>

#include <chrono>
#include <memory>

namespace hortana::presentation {

class MapPlaySequenceController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Mode mode READ mode NOTIFY changed)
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

public:
    // `none` while the mode menu shows.
    enum class Mode { none, fiftyYears, oneYearBloomThenHarvest };
    Q_ENUM(Mode)

    static constexpr int lastYear = 50;
    static constexpr int lastSeason = 9;
    static constexpr std::chrono::seconds fiftyYearsBase{1};
    static constexpr std::chrono::seconds oneYearBase{3};

    // On the app's precise timer.
    explicit MapPlaySequenceController(QObject *parent = nullptr);
    MapPlaySequenceController(std::unique_ptr<SequenceTicker> ticker, QObject *parent = nullptr);
    ~MapPlaySequenceController() override;

    [[nodiscard]] Mode mode() const { return m_mode; }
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
};

} // namespace hortana::presentation
