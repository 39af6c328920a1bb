// The auto-play clock of the photo carousels: a tick every interval while running, on the
// app's scheduler so that scenes can run it on a fake clock.
#pragma once

#include "app/navigation/scheduler.h"

#include <QObject>
#include <QQmlEngine>

#include <memory>

namespace hortana::presentation {

class CarouselTicker : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int interval READ interval WRITE setInterval NOTIFY intervalChanged)
    Q_PROPERTY(bool running READ running WRITE setRunning NOTIFY runningChanged)

public:
    explicit CarouselTicker(QObject *parent = nullptr);
    ~CarouselTicker() override;

    // A test scene's scheduler; none: Qt's timers.
    static void install(std::shared_ptr<app::Scheduler> scheduler);

    [[nodiscard]] int interval() const { return m_interval; }
    void setInterval(int ms);
    [[nodiscard]] bool running() const { return m_running; }
    void setRunning(bool running);
    // Starts the interval anew (after the user paged by hand).
    Q_INVOKABLE void restart();

signals:
    void intervalChanged();
    void runningChanged();
    void tick();

private:
    void arm();
    void disarm();

    std::shared_ptr<app::Scheduler> m_scheduler;
    int m_interval = 15000;
    bool m_running = false;
    int m_ticket = 0;
};

} // namespace hortana::presentation
