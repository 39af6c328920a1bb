// One request a second to Nominatim.
#include "services/geocoding/nominatim_pace.h"

#include <QCoro/QCoroTimer>

namespace hortana::services {

NominatimPace::NominatimPace(std::chrono::milliseconds interval)
    : m_interval(interval)
{
}

NominatimPace &NominatimPace::shared()
{
    static NominatimPace pace;
    return pace;
}

QCoro::Task<> NominatimPace::waitForTurn()
{
    const QDeadlineTimer now = QDeadlineTimer::current();
    const QDeadlineTimer turn = m_anySent && now < m_nextSlot ? m_nextSlot : now;
    m_anySent = true;
    m_nextSlot = turn + m_interval.count();
    // Timers may fire a little early: wait until the turn has really come.
    while (!turn.hasExpired())
        co_await QCoro::sleepFor(std::chrono::milliseconds(turn.remainingTime() + 1));
}

} // namespace hortana::services
