// The carousel auto-play clock.
#include "presentation/core/carousel_ticker.h"

#include "presentation/shared/installed_scheduler.h"

#include <QPointer>

namespace hortana::presentation {

namespace {

InstalledScheduler &tickerSchedulers()
{
    static InstalledScheduler schedulers;
    return schedulers;
}

} // namespace

CarouselTicker::CarouselTicker(QObject *parent)
    : QObject(parent)
    , m_scheduler(tickerSchedulers().current())
{
}

CarouselTicker::~CarouselTicker()
{
    disarm();
}

void CarouselTicker::install(std::shared_ptr<app::Scheduler> scheduler)
{
    tickerSchedulers().install(std::move(scheduler));
}

void CarouselTicker::setInterval(int ms)
{
    if (ms == m_interval)
        return;
    m_interval = ms;
    emit intervalChanged();
    restart();
}

void CarouselTicker::setRunning(bool running)
{
    if (running == m_running)
        return;
    m_running = running;
    emit runningChanged();
    restart();
}

void CarouselTicker::restart()
{
    disarm();
    if (m_running)
        arm();
}

void CarouselTicker::arm()
{
    QPointer<CarouselTicker> self(this);
    m_ticket = m_scheduler->schedule(m_interval, [self] {
        if (!self)
            return;
        self->m_ticket = 0;
        if (!self->m_running)
            return;
        self->arm();
        emit self->tick();
    });
}

void CarouselTicker::disarm()
{
    if (m_ticket)
        m_scheduler->cancel(m_ticket);
    m_ticket = 0;
}

} // namespace hortana::presentation
