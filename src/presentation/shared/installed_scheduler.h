// The timers of one kind of timed component: the scheduler a test scene installed for it,
// else Qt's timers on the event loop.
#pragma once

#include "app/navigation/scheduler.h"

#include <memory>

namespace hortana::presentation {

class InstalledScheduler final
{
public:
    void install(std::shared_ptr<app::Scheduler> scheduler) { m_scheduler = std::move(scheduler); }
    [[nodiscard]] std::shared_ptr<app::Scheduler> current() const
    {
        return m_scheduler ? m_scheduler : std::make_shared<app::QtScheduler>();
    }

private:
    std::shared_ptr<app::Scheduler> m_scheduler;
};

} // namespace hortana::presentation
