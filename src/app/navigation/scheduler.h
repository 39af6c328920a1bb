// One-shot timers behind an interface, so that timed flows can run on a fake clock.
#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <map>
#include <memory>

namespace hortana::app {

class Scheduler
{
public:
    virtual ~Scheduler() = default;
    // Runs `action` once after `ms` milliseconds unless cancelled; gives its ticket (> 0).
    virtual int schedule(int ms, std::function<void()> action) = 0;
    virtual void cancel(int ticket) = 0;
};

// Qt's timers on the UI thread's event loop.
class QtScheduler final : public Scheduler
{
public:
    int schedule(int ms, std::function<void()> action) override;
    void cancel(int ticket) override;
    ~QtScheduler() override;

private:
    int m_next = 0;
    std::map<int, QPointer<QTimer>> m_timers;
};

} // namespace hortana::app
