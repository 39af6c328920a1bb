// The time-lapse's state and its steps.
#include "presentation/timelapse/map_play_sequence_controller.h"

#include "domain/garden/garden_simulation.h"
#include "presentation/core/after_next_frame.h"
#include "presentation/core/app_state_access.h"
#include "presentation/map/map_view.h"
#include "presentation/shared/plant_variant.h"
#include "presentation/timelapse/sequence_panel_figures.h"
#include "services/statistics/season_slots.h"

#include <QDate>
#include <QQuickWindow>

#include <algorithm>
#include <cmath>

namespace hortana::presentation {

namespace {

// Plays a garden through time, either over years or through a bloom half followed by a harvest
// half. Ticks, manual steps and mode starts change the year offset or the season index and half,
// then call update(), which rebuilds the shown garden and panel data when the time differs and
// emits changed(). Changes of mode, speed or pause also restart the ticker. Once close() has run,
// ticks, steps and mode starts do nothing.
std::optional<MapPlaySequenceController::TickerFactory> &installedTicker()
{
    static std::optional<MapPlaySequenceController::TickerFactory> factory;
    return factory;
}

std::optional<domain::TextLookup> &installedTexts()
{
    static std::optional<domain::TextLookup> texts;
    return texts;
}

std::unique_ptr<SequenceTicker> makeTicker()
{
    if (installedTicker())
        return (*installedTicker())();
    return std::make_unique<PreciseSequenceTicker>();
}

QVariantList colourList(const QList<services::planning::ColourShare> &shares)
{
    QVariantList list;
    for (const services::planning::ColourShare &share : shares)
        list.append(QVariantMap{{u"colour"_qs, QColor::fromRgba(share.colour)}, {u"share"_qs, share.share}});
    return list;
}

} // namespace

void MapPlaySequenceController::installTicker(std::optional<TickerFactory> factory)
{
    installedTicker() = std::move(factory);
}

void MapPlaySequenceController::installTexts(std::optional<domain::TextLookup> texts)
{
    installedTexts() = std::move(texts);
}

MapPlaySequenceController::MapPlaySequenceController(QObject *parent)
    : MapPlaySequenceController(makeTicker(), parent)
{
}

MapPlaySequenceController::MapPlaySequenceController(std::unique_ptr<SequenceTicker> ticker, QObject *parent)
    : QObject(parent)
    , m_ticker(std::move(ticker))
{
    // The controller has its own future mode, which setMapState() lends to the map. It begins
    // switched off at year 0, and start50Years() turns it on.
    m_futureMode.setFutureModeAvailability(true);
    m_futureMode.toggleFutureMode(false);
    m_futureMode.setYearsAhead(0);
}

MapPlaySequenceController::~MapPlaySequenceController()
{
    // The tick callback holds a plain this, so ticking ends before the members go.
    m_ticker->stop();
}

// Accepts a garden by value or inside a handle; anything else is ignored and the former garden
// stays.
void MapPlaySequenceController::setGardenValue(const QVariant &garden)
{
    // The play keeps the garden it was opened with, as a value: the page that handed it over
    // may be rebuilt (a restarted UI) while this page's route keeps its arguments.
    if (garden.metaType() == QMetaType::fromType<domain::Garden>())
        setGarden(*static_cast<const domain::Garden *>(garden.constData()));
    else if (auto *handle = qobject_cast<GardenHandle *>(garden.value<QObject *>()))
        setGarden(handle->garden());
}

void MapPlaySequenceController::setGarden(const domain::Garden &garden)
{
    m_garden = garden;
    // The garden is not part of the time that update() compares. Without this reset, a new garden
    // at an unchanged time would not be shown.
    m_hasShown = false;
    emit gardenChanged();
    update();
}

void MapPlaySequenceController::setMapState(GardenPlantsMapState *map)
{
    if (map == m_mapState)
        return;
    m_mapState = map;
    if (m_mapState) {
        // The time-lapse stores nothing: whatever the map reports changed goes nowhere.
        m_mapState->setOnGardenUpdated([](const domain::Garden &) {});
        m_mapState->setFutureMode(&m_futureMode);
        // update() passes a garden on only when it rebuilds one, so a map attached later is given
        // the current one here.
        m_mapState->setGarden(m_shown);
    }
    emit mapStateChanged();
}

domain::Garden MapPlaySequenceController::gardenForCurrentTime() const
{
    // Year 0 skips the simulation and falls through to the garden as it was handed over.
    if (m_mode == Mode::fiftyYears && m_yearOffset > 0) {
        const domain::TextLookup texts = installedTexts() ? *installedTexts() : appTexts();
        return domain::GardenSimulation(m_garden, m_yearOffset).toSimulatedGarden(texts);
    }
    if (m_mode != Mode::oneYearBloomThenHarvest)
        return m_garden;
    // Every plant is tested, whatever its status; one without a readable list never shows.
    QList<domain::GardenPlant> plants;
    for (const domain::GardenPlant &plant : m_garden.gardenPlants()) {
        const std::optional<QString> &text =
            m_harvestPhase ? plant.plant().harvestmonth_fruit() : plant.plant().blossom_months();
        // The half decides which month list is read: fruit months in harvest, blossom months in
        // bloom. A plant stays if the current season is among its slots.
        if (services::SeasonSlots::parseSlotList(text).contains(m_seasonIndex))
            plants.append(plant);
    }
    domain::Garden::Changes changes;
    changes.gardenPlants = std::move(plants);
    return m_garden.copyWith(changes);
}

// With an offset of 12 in 2030 the text is "2030  +  12 a  =  2042".
QString MapPlaySequenceController::yearBadgeText() const
{
    const int year = QDate::currentDate().year();
    return u"%1  +  %2 a  =  %3"_qs.arg(year).arg(m_yearOffset).arg(year + m_yearOffset);
}

QColor MapPlaySequenceController::phaseColour() const
{
    if (m_mode != Mode::oneYearBloomThenHarvest)
        return QColor(Qt::transparent);
    return QColor::fromRgba(services::SeasonSlots::phaseColor(shownSeasonIndex()));
}

QString MapPlaySequenceController::phaseKey() const
{
    // Unlike phaseColour(), this does not depend on the mode, so it also gives a key when no
    // season play runs.
    return services::SeasonSlots::phaseKey(shownSeasonIndex());
}

// Returns 0 for no panel: outside the season play, in portrait or square, or with a shorter side
// under 600. Otherwise the width is 32 % within limits: 1024 x 768 gives 327 (327.68 cut), 800 x
// 600 gives 280 instead of 256, and 1400 x 900 gives 420 instead of 448.
int MapPlaySequenceController::panelWidth(Mode mode, double width, double height)
{
    if (mode != Mode::oneYearBloomThenHarvest || width <= height || std::min(width, height) < 600)
        return 0;
    return int(std::clamp(width * 0.32, 280.0, 420.0));
}

void MapPlaySequenceController::update()
{
    // The season is compared in its clamped form, so the last tick, which moves the index past
    // lastSeason, causes no rebuild.
    const std::tuple<Mode, int, int, bool> time{m_mode, m_yearOffset, shownSeasonIndex(), m_harvestPhase};
    if (!m_hasShown || time != m_shownFor) {
        m_hasShown = true;
        m_shownFor = time;
        refreshShown();
    }
    // Sent even when the time is the same, because pause, speed and closing are announced through
    // it too.
    emit changed();
}

void MapPlaySequenceController::refreshShown()
{
    m_shown = gardenForCurrentTime();
    // Cleared for every mode, so no panel data of a season play remains after a switch to the
    // years.
    m_panelGroups.clear();
    m_panelStats.clear();
    if (m_mode == Mode::oneYearBloomThenHarvest) {
        const QList<domain::GardenPlant> &plants = m_shown.gardenPlants();
        for (const SequencePanelGroup &group : sequencePanelGroups(plants)) {
            const domain::Plant &catalogue = group.plant.plant();
            const QStringList &images =
                m_harvestPhase ? catalogue.image_fruit_url() : catalogue.image_blossom_feminine_url();
            // Stays empty when the group has no yield for the current half.
            QString badge;
            if (m_harvestPhase && group.yieldKg > 0)
                badge = formatSequenceKg(group.yieldKg);
            else if (!m_harvestPhase && group.honeyKg > 0)
                badge = formatSequenceHoneyKg(group.honeyKg);
            m_panelGroups.append(QVariantMap{{u"name"_qs, group.nameCommon},
                                             {u"count"_qs, group.count},
                                             {u"badgeText"_qs, badge},
                                             {u"imageUrl"_qs, images.isEmpty() ? QString() : images.first()},
                                             {u"plant"_qs, plantToVariant(catalogue)}});
        }
        const SequenceStats stats = SequenceStats::of(plants);
        // Honey keeps two decimals and fruit none: 3.456 becomes "3.46 kg" and 12.6 becomes "13
        // kg".
        m_panelStats = {{u"shown"_qs, stats.shown()},
                        {u"honeyText"_qs, QString::number(stats.honeyKg, 'f', 2) + u" kg"_qs},
                        {u"fruitText"_qs, QString::number(stats.fruitKg, 'f', 0) + u" kg"_qs},
                        {u"colours"_qs, colourList(stats.colours)},
                        {u"calories"_qs, stats.nutrients.calories},
                        {u"carbohydrates"_qs, stats.nutrients.carbohydrates},
                        {u"fat"_qs, stats.nutrients.fat},
                        {u"protein"_qs, stats.nutrients.protein}};
    }
    if (m_mapState)
        m_mapState->setGarden(m_shown);
}

int MapPlaySequenceController::shownSeasonIndex() const
{
    // When the play ends, the index is left one past lastSeason; colour, key and comparison then
    // keep using the last season.
    return std::clamp(m_seasonIndex, 0, lastSeason);
}

int MapPlaySequenceController::baseIntervalMs() const
{
    // The interval before the speed is applied, cut to whole milliseconds.
    return int(std::chrono::duration_cast<std::chrono::milliseconds>(m_baseInterval).count());
}

bool MapPlaySequenceController::canSkipBack() const
{
    switch (m_mode) {
    case Mode::fiftyYears:
        return m_yearOffset - 1 >= 0 && m_yearOffset - 1 <= lastYear;
    case Mode::oneYearBloomThenHarvest:
        // Only the first bloom season has nothing before it; from harvest index 0, stepSeason(-1)
        // leads back to the last bloom season.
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
        // The mirror case: the last bloom season can still go forward, into the first harvest
        // season.
        return !(m_harvestPhase && m_seasonIndex >= lastSeason);
    case Mode::none:
        break;
    }
    return false;
}

// The speed must be above zero, which setSpeed() ensures. A base of 1,000,000 µs at speed 3 gives
// 333,333 µs; 5 µs at speed 2 gives 3.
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

// Begins a play from its first step and lifts a pause, but keeps the chosen speed. The future mode
// is set before update(), so it already matches when the map receives the garden.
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
    update();
    handOverLabelMode();
    restartTicker();
}

void MapPlaySequenceController::setSpeed(double speed)
{
    // Written as a negated comparison so that NaN is refused along with zero and negative speeds.
    if (m_closed || speed == m_speed || !(speed > 0))
        return;
    m_speed = speed;
    update();
    restartTicker();
}

void MapPlaySequenceController::togglePause()
{
    if (m_closed)
        return;
    m_paused = !m_paused;
    update();
    // Time already spent in the current step is not carried over: resuming asks for a full
    // interval.
    restartTicker();
}

// Works while paused as well, and leaves the ticker's rhythm alone.
void MapPlaySequenceController::stepSeason(int delta)
{
    if (m_closed)
        return;
    if (m_mode == Mode::fiftyYears) {
        // Years stop at both ends; a step that changes nothing returns without a signal.
        const int year = std::clamp(m_yearOffset + delta, 0, lastYear);
        if (year == m_yearOffset)
            return;
        m_yearOffset = year;
        m_futureMode.setYearsAhead(year);
        update();
        return;
    }
    if (m_mode != Mode::oneYearBloomThenHarvest)
        return;
    int index = m_seasonIndex + delta;
    bool harvest = m_harvestPhase;
    // Crossing an end changes the half: from the last bloom season +1 gives harvest index 0. A
    // larger step is not carried on, so it also lands on index 0. Past the end of harvest, or
    // before the start of bloom, nothing changes.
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
    // The label mode depends only on the half, so it is handed over just when that changes.
    if (harvest != m_harvestPhase) {
        setHalf(harvest);
        update();
        handOverLabelMode();
        return;
    }
    update();
}

// Keeps half and label mode in step. The caller still has to call update() and
// handOverLabelMode().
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
        // Tested before counting up, so the last year stays visible for a full interval and the
        // tick after it ends the play.
        if (m_yearOffset >= lastYear) {
            stop();
            return;
        }
        ++m_yearOffset;
        m_futureMode.setYearsAhead(m_yearOffset);
        update();
        return;
    }
    if (m_mode != Mode::oneYearBloomThenHarvest)
        return;
    ++m_seasonIndex;
    if (m_seasonIndex <= lastSeason) {
        update();
    } else if (m_harvestPhase) {
        // The play is over; the index stays at 10 while the page closes.
        update();
        stop();
    } else {
        // Index and half are both set before update(), so one rebuild goes straight from the last
        // bloom season to the first harvest season.
        m_seasonIndex = 0;
        setHalf(true);
        update();
        handOverLabelMode();
    }
}

// Asks for the page to close at most once, as close() returns true only the first time.
void MapPlaySequenceController::stop()
{
    if (close())
        emit closeRequested();
}

// The page is already going, so closeRequested() is not emitted.
void MapPlaySequenceController::pageClosed()
{
    close();
}

bool MapPlaySequenceController::close()
{
    m_ticker->stop();
    if (m_closed)
        return false;
    // Set before update(), so whoever reacts to changed() already finds the play closed.
    m_closed = true;
    update();
    return true;
}

void MapPlaySequenceController::restartTicker()
{
    // Stopping first replaces any running interval; a paused, closed or modeless play then stays
    // stopped.
    m_ticker->stop();
    if (m_paused || m_mode == Mode::none || m_closed)
        return;
    m_ticker->start(intervalFor(m_baseInterval, m_speed), [this] { onTick(); });
}

void MapPlaySequenceController::handOverLabelMode()
{
    emit labelModeHandedOver(labelModeName());
    // After the frame that shows the change, so the map rebuilds its markers outside it;
    // a later hand-over replaces one still waiting.
    const int handOver = ++m_handOvers;
    QQuickWindow *window = m_mapState && m_mapState->map() ? m_mapState->map()->window() : nullptr;
    afterNextFrame(this, [this, handOver] {
        // Checked when the callback runs, since the play may have closed or lost its map state
        // while it waited.
        if (handOver != m_handOvers || m_closed || !m_mapState)
            return;
        m_mapState->setLabelModeExternal(m_labelMode);
    }, window);
}

} // namespace hortana::presentation
