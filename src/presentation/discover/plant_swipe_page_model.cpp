// The swipe page's cards, swipes, discovery reports and details panel.
#include "presentation/discover/plant_swipe_page_model.h"

#include "app/navigation/scheduler.h"
#include "domain/core/logger.h"
#include "presentation/garden_plant/garden_plant_handle.h"

#include <QRandomGenerator>

#include <algorithm>
#include <random>

namespace hortana::presentation {

using application::ObserverStateCode;

// Runs a page of plant cards from the load to the last swipe. start() asks the backend for plants;
// an answer, a failure or the timeout, whichever counts first, ends the load in finishLoading(),
// which shuffles the list. The stack controller decides whether a card may move and reports a
// finished swipe to onSwiped(), which adds a right-swiped plant to the garden and moves this
// model's own index along. The garden has to be set before start(), because it shapes both the
// request and the browse filter.
PlantSwipePageModel::PlantSwipePageModel(QObject *parent)
    : QObject(parent), m_backend(DiscoverBackend::current()), m_stack(new SwipeStackController(this)),
      m_addHelper(new PlantAddHelper(this))
{
    connect(m_stack, &SwipeStackController::swiped, this, &PlantSwipePageModel::onSwiped);
}

// Pending timers and the backend connection end here, so that they do not outlast the page.
PlantSwipePageModel::~PlantSwipePageModel()
{
    cancelTimer(m_discoveryTicket);
    cancelTimer(m_loadTicket);
    disconnect(m_recommendationsConnection);
}

void PlantSwipePageModel::setGardenMap(const QVariantMap &garden)
{
    m_gardenMap = garden;
    const QVariant id = garden.value(u"id"_qs);
    // A missing, null or zero id means browse mode; an id of 7 means garden mode.
    m_gardenId = id.isValid() && !id.isNull() && id.toLongLong() != 0 ? std::optional(id.toLongLong()) : std::nullopt;
    emit gardenChanged();
}

// Looks for the id in the loaded garden list or the single loaded garden. If neither has it, the
// result carries just the id and the name from the route's map, so callers cannot count on its
// other fields.
std::optional<domain::Garden> PlantSwipePageModel::garden() const
{
    if (!m_gardenId)
        return std::nullopt;
    // The bloc's garden carries the soil and climate the recommendations read.
    if (m_backend.gardens.state) {
        const application::GardenState state = m_backend.gardens.state();
        if (const auto *list = std::get_if<application::GardenListLoaded>(&state)) {
            for (const domain::Garden &garden : list->gardens) {
                if (garden.id() == m_gardenId)
                    return garden;
            }
        } else if (const auto *single = std::get_if<application::GardenLoaded>(&state)) {
            if (single->garden.id() == m_gardenId)
                return single->garden;
        }
    }
    domain::Garden::Fields fields;
    fields.id = m_gardenId;
    fields.name = m_gardenMap.value(u"name"_qs).toString();
    return domain::Garden(fields);
}

void PlantSwipePageModel::start()
{
    // The flag is not reset, so a second call sends no new request even after a failed load.
    if (m_started)
        return;
    m_started = true;
    m_loading = true;
    emit plantsChanged();
    if (!m_backend.recommendations.request || !m_backend.recommendations.state) {
        finishLoading({});
        return;
    }
    // The bloc may still be answering an earlier request: only an answer after a load counts.
    m_sawLoading = m_backend.recommendations.state().code == ObserverStateCode::LOADING;
    // The listener and the timeout are both in place before the request, so an answer given during
    // the request call is still seen and finishLoading() has the ticket to cancel.
    if (m_backend.recommendations.onState)
        m_recommendationsConnection = m_backend.recommendations.onState(this, [this] { onRecommendations(); });
    if (m_backend.scheduler) {
        QPointer<PlantSwipePageModel> self(this);
        m_loadTicket = m_backend.scheduler->schedule(loadTimeoutMs, [self] {
            if (!self)
                return;
            // This ticket has already fired; clearing it keeps finishLoading() from cancelling it.
            self->m_loadTicket = 0;
            domain::logger.error(u"Recommended plants did not arrive in time"_qs);
            self->finishLoading({});
        });
    }
    m_backend.recommendations.request(garden());
}

void PlantSwipePageModel::onRecommendations()
{
    if (!m_loading)
        return;
    const application::ObserverState state = m_backend.recommendations.state();
    switch (state.code) {
    case ObserverStateCode::LOADING: m_sawLoading = true; return;
    case ObserverStateCode::INITIAL: return;
    // A failure or success with no LOADING before it is skipped, and the page keeps waiting for a
    // later state or the timeout.
    case ObserverStateCode::FAILURE:
        if (m_sawLoading)
            finishLoading({});
        return;
    case ObserverStateCode::SUCCESS:
    case ObserverStateCode::SUCCESS_FILTERED:
        if (m_sawLoading)
            finishLoading(state.plants);
        return;
    }
}

void PlantSwipePageModel::finishLoading(QList<domain::Plant> plants)
{
    // The first caller ends the load; a late answer or timeout must not replace the cards the user
    // is already swiping.
    if (!m_loading)
        return;
    cancelTimer(m_loadTicket);
    disconnect(m_recommendationsConnection);
    // Browse mode keeps the plants whose read permission is P, S or Z; garden mode takes the
    // answer unfiltered.
    if (browseMode()) {
        plants.removeIf([](const domain::Plant &plant) {
            const QString permission = plant.read_permission();
            return permission != u"P" && permission != u"S" && permission != u"Z";
        });
    }
    std::shuffle(plants.begin(), plants.end(), std::mt19937(QRandomGenerator::global()->generate()));
    m_plants = std::move(plants);
    // The flags change before the signals, because loading, noPlants and count are all read again
    // on plantsChanged.
    m_loading = false;
    m_loaded = true;
    m_currentIndex = 0;
    emit plantsChanged();
    emit currentChanged();
    startDiscoveryTimer();
}

QString PlantSwipePageModel::topLatinName() const
{
    return m_currentIndex < m_plants.size() ? m_plants[m_currentIndex].name_latin() : QString();
}

QVariantMap PlantSwipePageModel::plantAt(int index) const
{
    if (index < 0 || index >= m_plants.size())
        return {};
    return jsonToVariantMap(m_plants[index].toMap());
}

bool PlantSwipePageModel::hasAd(int index) const
{
    // Indexes 4, 13, 22 and so on match: 13 % 9 is 4.
    return index >= 0 && index % 9 == 4 && !m_dismissedAds.contains(index);
}

void PlantSwipePageModel::dismissAd(int index)
{
    // adRevision is the size of this set, so closing the same card twice changes nothing and needs
    // no signal.
    if (m_dismissedAds.contains(index))
        return;
    m_dismissedAds.insert(index);
    emit adsChanged();
}

void PlantSwipePageModel::swipeTop(const QString &direction)
{
    if (m_plants.isEmpty())
        return;
    // The index does not move here: the stack may refuse, and onSwiped() runs when the fly-out has
    // ended.
    m_stack->swipe(direction);
}

void PlantSwipePageModel::onSwiped(int index, const QString &direction)
{
    if (index < 0 || index >= m_plants.size())
        return;
    if (direction == u"right"_qs)
        like(m_plants[index]);
    // With 5 plants, swiping card 3 gives index 4, the last one, and the page is asked to close.
    // With one plant the index stays 0 and the first swipe closes the page.
    m_currentIndex = std::clamp(m_currentIndex + 1, 0, int(m_plants.size()) - 1);
    emit currentChanged();
    startDiscoveryTimer();
    // The last plant on top closes the page: that card is never swiped itself.
    if (m_currentIndex >= m_plants.size() - 1)
        emit closeRequested();
}

void PlantSwipePageModel::like(const domain::Plant &plant)
{
    // Browse mode has no garden, so a right swipe there adds nothing.
    const std::optional<domain::Garden> target = garden();
    if (!target)
        return;
    const QDateTime now = m_backend.now ? m_backend.now() : QDateTime::currentDateTime();
    const GardenPlantAddSettings &settings = m_addHelper->settings();
    domain::Result<domain::GardenPlant> built =
        PlantAddHelper::createGardenPlantFromSettings(*target, plant, settings, now);
    if (!built) {
        // The card still counts as swiped; nothing is added.
        const auto *named = dynamic_cast<const domain::WithMessage<domain::Failure> *>(built.error().get());
        domain::logger.error(u"Liked plant not added"_qs, named ? named->message() : domain::failureName(built.error()));
        return;
    }
    if (settings.alwaysShowAddDialog) {
        // One handle serves all three dialog entries. The model is its parent, so it goes with the
        // page at the latest. The plant is not sent to the garden on this path.
        auto *handle = new GardenPlantHandle(*target, *built, this);
        emit addDialogRequested({{u"alterExistingPlant"_qs, false},
                                 {u"garden"_qs, QVariant::fromValue<QObject *>(handle)},
                                 {u"plant"_qs, QVariant::fromValue<QObject *>(handle)},
                                 {u"existingPlant"_qs, QVariant::fromValue<QObject *>(handle)},
                                 {u"showQuestionText"_qs, false},
                                 {u"presetStatus"_qs, domain::PlantStatusExtension::name(settings.defaultStatus)},
                                 {u"presetGpAge"_qs, settings.age},
                                 {u"presetWidth"_qs, built->fields().diameter.value_or(0.0)},
                                 {u"presetIsPlanted"_qs, built->fields().isPlanted}});
        return;
    }
    if (m_backend.gardens.send)
        m_backend.gardens.send(application::AddGardenPlantEvent{*built});
}

bool PlantSwipePageModel::rewind()
{
    // The index is tested first, so the stack does not start a rewind that this model could not
    // follow.
    if (m_currentIndex == 0 || !m_stack->rewind())
        return false;
    m_currentIndex = std::clamp(m_currentIndex - 1, 0, std::max(0, int(m_plants.size()) - 1));
    emit currentChanged();
    startDiscoveryTimer();
    setPanel(collapsedPanel, 250);
    return true;
}

void PlantSwipePageModel::startDiscoveryTimer()
{
    // Each change of the top card restarts the wait, so a plant passed in under 3000 ms is not
    // reported.
    cancelTimer(m_discoveryTicket);
    if (m_plants.isEmpty() || !m_backend.scheduler)
        return;
    const domain::Plant &plant = m_plants[std::clamp(m_currentIndex, 0, int(m_plants.size()) - 1)];
    // The id is copied into the callback, which then needs no access to the plant list.
    const QString reference = QString::number(plant.plantId());
    QPointer<PlantSwipePageModel> self(this);
    m_discoveryTicket = m_backend.scheduler->schedule(discoveryDelayMs, [self, reference] {
        if (!self)
            return;
        self->m_discoveryTicket = 0;
        if (self->m_backend.logActivity)
            self->m_backend.logActivity(u"plant_discovered"_qs, reference);
    });
}

void PlantSwipePageModel::cancelTimer(int &ticket)
{
    // Ticket 0 stands for no timer, so cancelling twice is harmless.
    if (ticket && m_backend.scheduler)
        m_backend.scheduler->cancel(ticket);
    ticket = 0;
}

void PlantSwipePageModel::setPanel(double fraction, int duration)
{
    m_panelFraction = std::clamp(fraction, collapsedPanel, expandedPanel);
    m_panelDuration = duration;
    emit panelChanged();
}

void PlantSwipePageModel::toggleDetails()
{
    // A panel that is open at all, even partly, collapses; it expands just from the collapsed
    // height.
    setPanel(m_panelFraction > collapsedPanel ? collapsedPanel : expandedPanel, 300);
}

void PlantSwipePageModel::dragPanel(double delta, double height)
{
    if (height <= 0)
        return;
    // From 0.5, a drag of -80 on a height of 800 gives 0.5 + 0.1 = 0.6. The zero duration makes
    // the panel follow the finger without animation.
    setPanel(m_panelFraction - delta / height, 0);
}

void PlantSwipePageModel::endPanelDrag()
{
    // 0.54 is the midpoint of 0.23 and 0.85, so the panel snaps to the nearer end.
    setPanel(m_panelFraction >= 0.54 ? expandedPanel : collapsedPanel, 220);
}

double PlantSwipePageModel::cardWidth(double width, double height, double area)
{
    // In landscape a 1000 wide screen with a 500 high area gives 350; the width less 32 is the
    // upper limit.
    if (width > height)
        return std::clamp(0.7 * area, 0.0, std::max(0.0, width - 32));
    return width;
}

} // namespace hortana::presentation
