// Periodic timers and the current time behind one interface, so the usage
// timer runs on Qt timers in the app and on a fake clock in tests.
#pragma once

#include <QDateTime>
#include <QHash>
#include <QObject>

#include <functional>
#include <memory>

class QTimer;

namespace hortana::services {

class PeriodicScheduler
{
public:
    virtual ~PeriodicScheduler() = default;

    // Calls `callback` every `intervalMs` until cancelled; gives the timer's id.
    virtual int startPeriodic(int intervalMs, std::function<void()> callback) = 0;
    virtual void cancel(int id) = 0;
    [[nodiscard]] virtual QDateTime now() const = 0;
};

class QtPeriodicScheduler final : public QObject, public PeriodicScheduler
{
public:
    explicit QtPeriodicScheduler(QObject *parent = nullptr);
    ~QtPeriodicScheduler() override;

    int startPeriodic(int intervalMs, std::function<void()> callback) override;
    void cancel(int id) override;
    [[nodiscard]] QDateTime now() const override;

private:
    QHash<int, QTimer *> m_timers;
    int m_nextId = 1;
};

} // namespace hortana::services
