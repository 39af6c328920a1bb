// The plant card overlay's states and its auto-close.
#include "presentation/statistics/interactive_plant_card_state.h"

#include "presentation/shared/installed_scheduler.h"
#include "presentation/shared/plant_variant.h"

#include <QPointer>

namespace hortana::presentation {

namespace {

// Keeps a plant card's overlay state: closed, open, or open with info, which is possible only
// while open. toggleOverlay() schedules an automatic close on opening, and each way of closing
// clears the info and the timer. Signals go out after the state is settled, overlayChanged()
// first. The scheduler holder is shared by the cards, created on first use, and read once in each
// card's constructor.
InstalledScheduler &cardSchedulers()
{
    static InstalledScheduler schedulers;
    return schedulers;
}

} // namespace

InteractivePlantCardState::InteractivePlantCardState(QObject *parent)
    : QObject(parent)
    , m_scheduler(cardSchedulers().current())
{
}

InteractivePlantCardState::~InteractivePlantCardState()
{
    cancelTimer();
}

void InteractivePlantCardState::install(std::shared_ptr<app::Scheduler> scheduler)
{
    cardSchedulers().install(std::move(scheduler));
}

void InteractivePlantCardState::setPlant(const QVariant &plant)
{
    m_plant = plant;
    const std::optional<domain::Plant> read = plantFromVariant(plant);
    // A value that cannot be read as a plant resets the derived fields to 0 or empty, so nothing
    // of the previous plant remains.
    m_plantId = read ? read->plantId() : 0;
    m_imageUrl = read ? read->getPriorityImageUrl() : QString();
    m_shadeImage = read ? read->getShadowToleranceImg() : QString();
    m_pollinationImage = read ? read->getPollinationImg() : QString();
    m_growRateImage = read ? read->getGrowRateImg() : QString();
    m_heightText = read ? read->getHeightTxt() : QString();
    emit plantChanged();
}

void InteractivePlantCardState::cancelTimer()
{
    // Ticket 0 stands for no pending timer, which makes repeated calls harmless.
    if (m_ticket == 0)
        return;
    m_scheduler->cancel(m_ticket);
    m_ticket = 0;
}

void InteractivePlantCardState::toggleOverlay()
{
    m_open = !m_open;
    if (!m_open)
        m_info = false;
    cancelTimer();
    if (m_open) {
        // The scheduler may hold the callback longer than the card lives, so it captures a guarded
        // pointer instead of this.
        QPointer<InteractivePlantCardState> self(this);
        m_ticket = m_scheduler->schedule(autoCloseMs, [self] {
            if (!self)
                return;
            // The timer has already fired, so its ticket is forgotten first; otherwise
            // closeOverlay() would cancel a ticket that is spent.
            self->m_ticket = 0;
            self->closeOverlay();
        });
    }
    emit overlayChanged();
    if (m_open)
        emit overlayOpened();
    else
        emit overlayClosed();
}

void InteractivePlantCardState::closeOverlay()
{
    // Closing twice emits nothing the second time.
    if (!m_open)
        return;
    m_open = false;
    m_info = false;
    cancelTimer();
    emit overlayChanged();
    emit overlayClosed();
}

void InteractivePlantCardState::showInfo()
{
    if (!m_open || m_info)
        return;
    m_info = true;
    emit overlayChanged();
}

} // namespace hortana::presentation
