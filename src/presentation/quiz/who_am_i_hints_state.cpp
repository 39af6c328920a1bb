// The who-am-I text hints and their reveal timer.
#include "presentation/quiz/who_am_i_hints_state.h"

#include "presentation/shared/installed_scheduler.h"
#include "presentation/shared/plant_variant.h"

namespace hortana::presentation {

namespace {

// Turns a plant into a list of hints and reveals them one at a time. setPlant cancels the running
// timer, rebuilds the list, shows the first hint and starts a chain in which each timer reveals
// one hint and schedules the next.
InstalledScheduler &hintScheduler()
{
    static InstalledScheduler scheduler;
    return scheduler;
}

// The switch has no default, so a compiler can warn when a new hint type lacks a name.
QString typeName(domain::WhoAmIHintType type)
{
    switch (type) {
    case domain::WhoAmIHintType::edible: return u"edible"_qs;
    case domain::WhoAmIHintType::medicinal: return u"medicinal"_qs;
    case domain::WhoAmIHintType::other: return u"other"_qs;
    case domain::WhoAmIHintType::specialty: return u"specialty"_qs;
    case domain::WhoAmIHintType::subtitle: return u"subtitle"_qs;
    }
    return {};
}

} // namespace

void WhoAmIHintsState::install(std::shared_ptr<app::Scheduler> scheduler)
{
    hintScheduler().install(std::move(scheduler));
}

WhoAmIHintsState::WhoAmIHintsState(QObject *parent)
    : QObject(parent)
    , m_scheduler(hintScheduler().current())
{
}

WhoAmIHintsState::~WhoAmIHintsState()
{
    // The pending callback captures this and must not outlive the object.
    cancelTimer();
}

void WhoAmIHintsState::cancelTimer()
{
    if (m_ticket)
        m_scheduler->cancel(std::exchange(m_ticket, 0));
}

void WhoAmIHintsState::setPlant(const QVariant &plant)
{
    std::optional<domain::Plant> read = plantFromVariant(plant);
    // Setting a plant with the same id again keeps the hints revealed so far and the running
    // timer, even if other fields differ.
    if (read && m_plant && read->plantId() == m_plant->plantId())
        return;
    cancelTimer();
    m_source = plant;
    m_plant = std::move(read);
    m_hints = m_plant ? domain::whoAmIHints(*m_plant) : QList<domain::WhoAmIHint>();
    m_hintMaps.clear();
    for (const domain::WhoAmIHint &hint : m_hints)
        m_hintMaps << QVariantMap{{u"type"_qs, typeName(hint.type)}, {u"text"_qs, hint.text}};
    m_visible = 1;
    emit plantChanged();
    emit visibleCountChanged();
    if (m_plant)
        setNextTimer();
}

// Needs a plant and m_visible between 1 and the number of hints, since the newest visible hint
// decides the wait.
void WhoAmIHintsState::setNextTimer()
{
    const domain::WhoAmIHint &newest = m_hints.at(m_visible - 1);
    m_ticket = m_scheduler->schedule(domain::whoAmIHintIntervalMs(newest.type, *m_plant), [this] {
        m_ticket = 0;
        // Ends the chain: with 3 hints, two timers reveal the second and third, and one more fires
        // and stops here.
        if (m_visible >= m_hints.size())
            return;
        ++m_visible;
        emit visibleCountChanged();
        emit revealed();
        setNextTimer();
    });
}

} // namespace hortana::presentation
