// The pace of requests to the Nominatim service: its public instance allows one
// request a second from one application, so every caller in the process shares one pace.
#pragma once

#include <QCoro/QCoroTask>
#include <QDeadlineTimer>

#include <chrono>

namespace hortana::services {

class NominatimPace final
{
public:
    static constexpr std::chrono::milliseconds defaultInterval{1000};

    explicit NominatimPace(std::chrono::milliseconds interval = defaultInterval);

    // The process's one pace.
    [[nodiscard]] static NominatimPace &shared();

    // Waits for this request's turn so that requests start at least one interval
    // apart, also when many are started at once.
    [[nodiscard]] QCoro::Task<> waitForTurn();

private:
    std::chrono::milliseconds m_interval;
    QDeadlineTimer m_nextSlot;
    bool m_anySent = false;
};

} // namespace hortana::services
