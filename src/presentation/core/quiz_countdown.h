// A timed quiz's clock: whole seconds counted down on a scheduler; 0 shows for a second
// before the game ends.
#pragma once

#include "app/navigation/scheduler.h"

#include <functional>
#include <memory>
#include <utility>

namespace hortana::presentation {

class QuizCountdown final
{
public:
    QuizCountdown(std::shared_ptr<app::Scheduler> scheduler, int seconds)
        : m_scheduler(std::move(scheduler))
        , m_seconds(seconds)
        , m_secondsLeft(seconds)
    {
    }
    QuizCountdown(const QuizCountdown &) = delete;
    QuizCountdown &operator=(const QuizCountdown &) = delete;
    ~QuizCountdown() { stop(); }

    // From the game's seconds; `ticked` after each second taken off, `ended` once after 0
    // has shown. Without a scheduler the clock stands.
    void start(std::function<void()> ticked, std::function<void()> ended)
    {
        stop();
        m_secondsLeft = m_seconds;
        m_ticked = std::move(ticked);
        m_ended = std::move(ended);
        if (m_scheduler)
            schedule();
    }
    void stop()
    {
        if (m_ticket && m_scheduler)
            m_scheduler->cancel(std::exchange(m_ticket, 0));
    }
    [[nodiscard]] int secondsLeft() const { return m_secondsLeft; }

private:
    void schedule()
    {
        m_ticket = m_scheduler->schedule(1000, [this] {
            m_ticket = 0;
            if (m_secondsLeft < 1) {
                m_ended();
                return;
            }
            --m_secondsLeft;
            m_ticked();
            schedule();
        });
    }

    std::shared_ptr<app::Scheduler> m_scheduler;
    std::function<void()> m_ticked;
    std::function<void()> m_ended;
    int m_seconds = 0;
    int m_secondsLeft = 0;
    int m_ticket = 0;
};

} // namespace hortana::presentation
