// The design duel's animation clock.
#include "presentation/design_duel/design_duell_animation_clock.h"

#include "presentation/shared/shared_singleton.h"

namespace hortana::presentation {

// The clock is built on the first call, so elapsed time counts from then and not from program
// start.
DesignDuellAnimationClock &DesignDuellAnimationClock::instance()
{
    static DesignDuellAnimationClock clock;
    return clock;
}

DesignDuellAnimationClock *DesignDuellAnimationClock::create(QQmlEngine *, QJSEngine *engine)
{
    return sharedSingleton<DesignDuellAnimationClock>(engine);
}

DesignDuellAnimationClock::DesignDuellAnimationClock()
{
    m_wall.start();
    // About 60 ticks a second; the timer stays idle until the first acquire().
    m_frames.setInterval(16);
    connect(&m_frames, &QTimer::timeout, this, &DesignDuellAnimationClock::ticked);
}

double DesignDuellAnimationClock::now() const
{
    return m_manual ? m_manualNow : double(m_wall.elapsed());
}

void DesignDuellAnimationClock::acquire()
{
    // The count also rises in manual mode, so that setManual(false) knows whether to start the
    // timer.
    if (++m_running == 1 && !m_manual)
        m_frames.start();
}

void DesignDuellAnimationClock::release()
{
    // A surplus release() leaves the count at 0.
    if (m_running > 0 && --m_running == 0)
        m_frames.stop();
}

void DesignDuellAnimationClock::setManual(bool manual)
{
    m_manual = manual;
    m_manualNow = 0.0;
    if (manual)
        m_frames.stop();
    else if (m_running > 0)
        m_frames.start();
    // The time has just jumped, so readers of now must read it again.
    emit ticked();
}

void DesignDuellAnimationClock::advance(double ms)
{
    m_manualNow += ms;
    emit ticked();
}

} // namespace hortana::presentation
