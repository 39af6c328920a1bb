// A time-lapse ticker on a clock a test moves by hand: no real time passes.
#pragma once

#include "presentation/timelapse/sequence_ticker.h"

#include <chrono>
#include <functional>
#include <optional>

namespace hortana::test {

// A ticker on a clock the test moves by hand.
struct FakeClock
{
    std::optional<std::chrono::microseconds> interval; // none: stopped
    std::chrono::microseconds sinceStart{0};
    int starts = 0;
    std::function<void()> onTick;

    void advance(std::chrono::microseconds by)
    {
        while (interval) {
            const std::chrono::microseconds toNext = *interval - sinceStart;
            if (by < toNext) {
                sinceStart += by;
                return;
            }
            by -= toNext;
            sinceStart = std::chrono::microseconds{0};
            // Copied: the tick may stop or restart this ticker.
            auto tick = onTick;
            tick();
        }
    }
};

class FakeTicker final : public presentation::SequenceTicker
{
public:
    explicit FakeTicker(FakeClock &clock)
        : m_clock(clock)
    {
    }
    void start(std::chrono::microseconds interval, std::function<void()> onTick) override
    {
        m_clock.interval = interval;
        m_clock.sinceStart = std::chrono::microseconds{0};
        ++m_clock.starts;
        m_clock.onTick = std::move(onTick);
    }
    void stop() override
    {
        m_clock.interval.reset();
        m_clock.onTick = nullptr;
    }

private:
    FakeClock &m_clock;
};

} // namespace hortana::test
