// The time-lapse's state and its steps.
#include "presentation/timelapse/map_play_sequence_controller.h"

#include <algorithm>
#include <cmath>

namespace hortana::presentation {

MapPlaySequenceController::MapPlaySequenceController(QObject *parent)
    : MapPlaySequenceController(std::make_unique<PreciseSequenceTicker>(), parent)
{
}

MapPlaySequenceController::MapPlaySequenceController(std::unique_ptr<SequenceTicker> ticker, QObject *parent)
    : QObject(parent)
    , m_ticker(std::move(ticker))
{
    m_futureMode.setFutureModeAvailability(true);
    m_futureMode.toggleFutureMode(false);
    m_futureMode.setYearsAhead(0);
}

MapPlaySequenceController::~MapPlaySequenceController()
{
    m_ticker->stop();
}

int MapPlaySequenceController::shownSeasonIndex() const
{
    return std::clamp(m_seasonIndex, 0, lastSeason);
}

int MapPlaySequenceController::baseIntervalMs() const
{
    return int(std::chrono::duration_cast<std::chrono::milliseconds>(m_baseInterval).count());
}

bool MapPlaySequenceController::canSkipBack() const
{
    switch (m_mode) {
    case Mode::fiftyYears:
        return m_yearOffset - 1 >= 0 && m_yearOffset - 1 <= lastYear;
    case Mode::oneYearBloomThenHarvest:
        return !(!m_harvestPhase && m_seasonIndex <= 0);
    case Mode::none:
        break;
    }
    return false;
}

bool MapPlaySequenceController::canSkipForward() const
{
    switch (m_mode) {
    case Mode::fiftyYears:
        return m_yearOffset + 1 >= 0 && m_yearOffset + 1 <= lastYear;
    case Mode::oneYearBloomThenHarvest:
        return !(m_harvestPhase && m_seasonIndex >= lastSeason);
    case Mode::none:
        break;
    }
    return false;
}

std::chrono::microseconds MapPlaySequenceController::intervalFor(std::chrono::microseconds base, double speed)
{
    // llround takes halves away from zero.
    return std::chrono::microseconds(std::llround(double(base.count()) / speed));
}

void MapPlaySequenceController::start50Years()
{
    startMode(Mode::fiftyYears, MarkerLabelMode::harvesticon, fiftyYearsBase, true);
}

void MapPlaySequenceController::startBloomThenHarvest()
{
    startMode(Mode::oneYearBloomThenHarvest, MarkerLabelMode::pollinationicon, oneYearBase, false);
}

void MapPlaySequenceController::startMode(Mode mode, MarkerLabelMode labelMode, std::chrono::microseconds base,
                                          bool futureOn)
{
    if (m_closed)
        return;
    m_mode = mode;
    m_yearOffset = 0;
    m_seasonIndex = 0;
    m_harvestPhase = false;
    m_labelMode = labelMode;
    m_baseInterval = base;
    m_paused = false;
    m_futureMode.toggleFutureMode(futureOn);
    m_futureMode.setYearsAhead(0);
    emit changed();
    handOverLabelMode();
    restartTicker();
}

void MapPlaySequenceController::setSpeed(double speed)
{
    if (m_closed || speed == m_speed || !(speed > 0))
        return;
    m_speed = speed;
    emit changed();
    restartTicker();
}

void MapPlaySequenceController::togglePause()
{
    if (m_closed)
        return;
    m_paused = !m_paused;
    emit changed();
    restartTicker();
}

void MapPlaySequenceController::stepSeason(int delta)
{
    if (m_closed)
        return;
    if (m_mode == Mode::fiftyYears) {
        const int year = std::clamp(m_yearOffset + delta, 0, lastYear);
        if (year == m_yearOffset)
            return;
        m_yearOffset = year;
        m_futureMode.setYearsAhead(year);
        emit changed();
        return;
    }
    if (m_mode != Mode::oneYearBloomThenHarvest)
        return;
    int index = m_seasonIndex + delta;
    bool harvest = m_harvestPhase;
    if (index > lastSeason) {
        if (harvest)
            return;
        harvest = true;
        index = 0;
    } else if (index < 0) {
        if (!harvest)
            return;
        harvest = false;
        index = lastSeason;
    }
    m_seasonIndex = index;
    if (harvest != m_harvestPhase) {
        setHalf(harvest);
        emit changed();
        handOverLabelMode();
        return;
    }
    emit changed();
}

void MapPlaySequenceController::setHalf(bool harvest)
{
    m_harvestPhase = harvest;
    m_labelMode = harvest ? MarkerLabelMode::harvesticon : MarkerLabelMode::pollinationicon;
}

void MapPlaySequenceController::onTick()
{
    if (m_closed)
        return;
    if (m_mode == Mode::fiftyYears) {
        if (m_yearOffset >= lastYear) {
            stop();
            return;
        }
        ++m_yearOffset;
        m_futureMode.setYearsAhead(m_yearOffset);
        emit changed();
        return;
    }
    if (m_mode != Mode::oneYearBloomThenHarvest)
        return;
    ++m_seasonIndex;
    if (m_seasonIndex <= lastSeason) {
        emit changed();
    } else if (m_harvestPhase) {
        // The play is over; the index stays at 10 while the page closes.
        emit changed();
        stop();
    } else {
        m_seasonIndex = 0;
        setHalf(true);
        emit changed();
        handOverLabelMode();
    }
}

void MapPlaySequenceController::stop()
{
    if (close())
        emit closeRequested();
}

void MapPlaySequenceController::pageClosed()
{
    close();
}

bool MapPlaySequenceController::close()
{
    m_ticker->stop();
    if (m_closed)
        return false;
    m_closed = true;
    emit changed();
    return true;
}

void MapPlaySequenceController::restartTicker()
{
    m_ticker->stop();
    if (m_paused || m_mode == Mode::none || m_closed)
        return;
    m_ticker->start(intervalFor(m_baseInterval, m_speed), [this] { onTick(); });
}

void MapPlaySequenceController::handOverLabelMode()
{
    emit labelModeHandedOver(labelModeName());
}

} // namespace hortana::presentation
