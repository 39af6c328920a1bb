// The clock of the time-lapse: a tick every interval, the first one full interval after the
// start. The app runs it on a precise Qt timer; tests drive a fake.
#pragma once

#include <QTimer>

#include <chrono>
#include <functional>

namespace hortana::presentation {

class SequenceTicker
{
public:
    virtual ~SequenceTicker() = default;
    // Starts anew: a running ticker is replaced, so its pending interval is dropped.
    virtual void start(std::chrono::microseconds interval, std::function<void()> onTick) = 0;
    virtual void stop() = 0;
};

class PreciseSequenceTicker final : public SequenceTicker
{
public:
    PreciseSequenceTicker();
    void start(std::chrono::microseconds interval, std::function<void()> onTick) override;
    void stop() override;

private:
    QTimer m_timer;
    std::function<void()> m_onTick;
};

} // namespace hortana::presentation
