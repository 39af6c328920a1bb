// The time-lapse clock on a precise Qt timer.
#include "presentation/timelapse/sequence_ticker.h"

namespace hortana::presentation {

PreciseSequenceTicker::PreciseSequenceTicker()
{
    m_timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
        // Copied: a tick may stop or restart the ticker, replacing the callback it runs in.
        if (auto onTick = m_onTick)
            onTick();
    });
}

void PreciseSequenceTicker::start(std::chrono::microseconds interval, std::function<void()> onTick)
{
    m_timer.stop();
    m_onTick = std::move(onTick);
    // Qt's timers count whole milliseconds; every interval the speeds give is one.
    m_timer.start(std::chrono::round<std::chrono::milliseconds>(interval));
}

void PreciseSequenceTicker::stop()
{
    m_timer.stop();
    m_onTick = nullptr;
}

} // namespace hortana::presentation
