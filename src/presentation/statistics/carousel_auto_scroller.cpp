// Auto-scrolling plant rows.
#include "presentation/statistics/carousel_auto_scroller.h"

#include <QPropertyAnimation>

#include <cmath>

namespace hortana::presentation {

// Moves a row back and forth in fixed steps by animating the attached item's contentX. start()
// waits out the delay, restartTicking() then begins the repeated ticks, and tick() takes the new
// index, direction and target from nextStep() before scrollTo() moves the row. With the fake
// clock, the due moments are kept as numbers and fired by advance() instead of the QTimers. User
// scrolling or an open overlay turns a tick into a no-op, but the ticking itself goes on.
CarouselAutoScroller::CarouselAutoScroller(QObject *parent) : QObject(parent)
{
    m_startTimer.setSingleShot(true);
    m_tickTimer.setInterval(tickMs);
    m_releaseTimer.setSingleShot(true);
    m_releaseTimer.setInterval(overlayReleaseMs);
    connect(&m_startTimer, &QTimer::timeout, this, &CarouselAutoScroller::restartTicking);
    connect(&m_tickTimer, &QTimer::timeout, this, [this] { tick(); });
    connect(&m_releaseTimer, &QTimer::timeout, this, [this] {
        m_pausedForOverlay = false;
        emit stateChanged();
    });
}

void CarouselAutoScroller::setFlickable(QQuickItem *flickable)
{
    if (m_flickable == flickable)
        return;
    m_flickable = flickable;
    emit flickableChanged();
}

void CarouselAutoScroller::setAutoplay(bool on)
{
    if (m_autoplay == on)
        return;
    m_autoplay = on;
    emit autoplayChanged();
    // A row starts over whenever its autoplay input changes.
    restartTicking();
}

void CarouselAutoScroller::setStartDelay(int ms)
{
    if (m_startDelay == ms)
        return;
    m_startDelay = ms;
    emit startDelayChanged();
}

void CarouselAutoScroller::setFakeClock(bool fake)
{
    if (m_fakeClock == fake)
        return;
    // Ends ticking under the old clock, because a tick is tracked either by the QTimer or by
    // m_nextTick. This method does not begin it again under the new one.
    stopTicking();
    m_fakeClock = fake;
    emit fakeClockChanged();
}

void CarouselAutoScroller::setUserScrolling(bool scrolling)
{
    if (m_userScrolling == scrolling)
        return;
    m_userScrolling = scrolling;
    emit stateChanged();
}

void CarouselAutoScroller::start()
{
    if (m_flickable)
        m_flickable->setProperty("contentX", 0.0);
    if (m_fakeClock) {
        m_startDue = m_now + m_startDelay;
        // A zero delay is already due, so advance(0) fires it without moving the clock.
        if (m_startDelay == 0)
            advance(0);
    } else {
        m_startTimer.start(m_startDelay);
    }
}

void CarouselAutoScroller::stopTicking()
{
    m_tickTimer.stop();
    m_nextTick = -1;
    if (m_ticking) {
        m_ticking = false;
        emit stateChanged();
    }
}

void CarouselAutoScroller::restartTicking()
{
    // Dropping the pending tick first means the next one comes a full interval from now.
    stopTicking();
    if (!m_autoplay)
        return;
    if (m_fakeClock)
        m_nextTick = m_now + tickMs;
    else
        m_tickTimer.start();
    m_ticking = true;
    emit stateChanged();
}

double CarouselAutoScroller::maxExtent() const
{
    if (!m_flickable)
        return 0;
    const double content = m_flickable->property("contentWidth").toDouble();
    return std::max(0.0, content - m_flickable->width());
}

CarouselAutoScroller::Step CarouselAutoScroller::nextStep(int index, int direction, double maxExtent)
{
    double target = (index + direction) * step;
    if (target > maxExtent) {
        // Turns round at the far end. With an extent of 400, index 2 going forward aims at 456, so
        // the index becomes floor(400 / 152) = 2 and the target 152, returned as index 1. With an
        // extent below one step, such as 100, the target is -152 and the next call gives 152;
        // scrollTo() clamps these to 0 and 100.
        direction = -1;
        index = int(std::floor(maxExtent / step));
        target = (index + direction) * step;
    } else if (target < 0) {
        direction = 1;
        index = 0;
        target = step;
    }
    return {index + direction, direction, target};
}

bool CarouselAutoScroller::tick()
{
    // A skipped tick leaves index and direction alone, so the row carries on from there once the
    // hold ends.
    if (!m_flickable || m_flickable->width() <= 0 || m_userScrolling || m_pausedForOverlay)
        return false;
    const Step next = nextStep(m_index, m_direction, maxExtent());
    m_index = next.index;
    m_direction = next.direction;
    m_lastTarget = next.target;
    emit stateChanged();
    scrollTo(next.target);
    emit stepped(next.target);
    return true;
}

void CarouselAutoScroller::scrollTo(double target)
{
    // The list stays inside its scroll range whatever the target.
    const double clamped = std::clamp(target, 0.0, maxExtent());
    // No start value is set, so the animation sets out from the current contentX.
    auto *animation = new QPropertyAnimation(m_flickable, "contentX", this);
    animation->setDuration(m_fakeClock ? 0 : animationMs);
    animation->setEasingCurve(QEasingCurve::InOutCubic);
    animation->setEndValue(clamped);
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void CarouselAutoScroller::pauseForOverlay()
{
    m_pausedForOverlay = true;
    emit stateChanged();
    if (!m_timedRelease)
        return;
    // Pausing again while a release is pending starts its delay over, under either clock.
    if (m_fakeClock)
        m_releaseDue = m_now + overlayReleaseMs;
    else
        m_releaseTimer.start();
}

void CarouselAutoScroller::resumeFromOverlay()
{
    // Cancels the pending release for both clocks, so that it cannot cut a later pause short.
    m_releaseTimer.stop();
    m_releaseDue = -1;
    m_pausedForOverlay = false;
    emit stateChanged();
}

void CarouselAutoScroller::advance(int ms)
{
    if (!m_fakeClock)
        return;
    const qint64 until = m_now + ms;
    // Fire whatever falls due, in time order.
    for (;;) {
        qint64 due = -1;
        for (qint64 candidate : {m_startDue, m_nextTick, m_releaseDue}) {
            if (candidate >= 0 && candidate <= until && (due < 0 || candidate < due))
                due = candidate;
        }
        if (due < 0)
            break;
        // The clock stops at each due moment so that follow-up times count from there. From 0 with
        // a start delay of 500, advance(9000) starts ticking at 500, ticks at 4500 and 8500, and
        // ends at 9000.
        m_now = due;
        if (due == m_startDue) {
            m_startDue = -1;
            restartTicking();
        } else if (due == m_releaseDue) {
            // Tested before the tick, so when both fall due together the pause is lifted first and
            // the tick can move the row.
            m_releaseDue = -1;
            m_pausedForOverlay = false;
            emit stateChanged();
        } else {
            // Set before tick(), because a listener that stops ticking from there resets this to
            // -1, and adding the interval afterwards would revive it.
            m_nextTick += tickMs;
            tick();
        }
    }
    m_now = until;
}

} // namespace hortana::presentation
