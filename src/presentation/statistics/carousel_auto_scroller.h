// Auto-scrolling of a horizontal plant row: every 4 s one step of a card and a gap, forth
// and back between the ends; no step while the user drags or a card's overlay is open.
// Its clock can be a fake one that a caller advances.
#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTimer>

namespace hortana::presentation {

class CarouselAutoScroller : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The list's Flickable (a ListView).
    Q_PROPERTY(QQuickItem *flickable READ flickable WRITE setFlickable NOTIFY flickableChanged)
    Q_PROPERTY(bool autoplay READ autoplay WRITE setAutoplay NOTIFY autoplayChanged)
    Q_PROPERTY(int startDelay READ startDelay WRITE setStartDelay NOTIFY startDelayChanged)
    // Release the overlay pause by itself after 10 s (the garden-plant row).
    Q_PROPERTY(bool timedOverlayRelease MEMBER m_timedRelease NOTIFY timedOverlayReleaseChanged)
    // A clock that only moves through advance().
    Q_PROPERTY(bool fakeClock READ fakeClock WRITE setFakeClock NOTIFY fakeClockChanged)
    Q_PROPERTY(bool userScrolling READ userScrolling WRITE setUserScrolling NOTIFY stateChanged)
    Q_PROPERTY(bool pausedForOverlay READ pausedForOverlay NOTIFY stateChanged)
    Q_PROPERTY(bool ticking READ ticking NOTIFY stateChanged)
    Q_PROPERTY(int index READ index NOTIFY stateChanged)
    Q_PROPERTY(int direction READ direction NOTIFY stateChanged)
    // The offset of the latest step.
    Q_PROPERTY(double lastTarget READ lastTarget NOTIFY stepped)

public:
    static constexpr int tickMs = 4000;
    static constexpr int overlayReleaseMs = 10000;
    static constexpr double step = 152.0;
    static constexpr int animationMs = 600;

    explicit CarouselAutoScroller(QObject *parent = nullptr);

    [[nodiscard]] QQuickItem *flickable() const { return m_flickable; }
    void setFlickable(QQuickItem *flickable);
    [[nodiscard]] bool autoplay() const { return m_autoplay; }
    void setAutoplay(bool on);
    [[nodiscard]] int startDelay() const { return m_startDelay; }
    void setStartDelay(int ms);
    [[nodiscard]] bool fakeClock() const { return m_fakeClock; }
    void setFakeClock(bool fake);
    [[nodiscard]] bool userScrolling() const { return m_userScrolling; }
    void setUserScrolling(bool scrolling);
    [[nodiscard]] bool pausedForOverlay() const { return m_pausedForOverlay; }
    [[nodiscard]] bool ticking() const { return m_ticking; }
    [[nodiscard]] int index() const { return m_index; }
    [[nodiscard]] int direction() const { return m_direction; }
    [[nodiscard]] double lastTarget() const { return m_lastTarget; }

    // Jumps to the start and begins auto-scrolling after the start delay.
    Q_INVOKABLE void start();
    // One tick; false when it made no step.
    Q_INVOKABLE bool tick();
    // A card's overlay opened or closed.
    Q_INVOKABLE void pauseForOverlay();
    Q_INVOKABLE void resumeFromOverlay();
    // Moves the fake clock on by `ms`, firing what falls due.
    Q_INVOKABLE void advance(int ms);

    // The next target for the maximal scroll extent, updating index and direction.
    struct Step
    {
        int index;
        int direction;
        double target;
    };
    [[nodiscard]] static Step nextStep(int index, int direction, double maxExtent);

signals:
    void flickableChanged();
    void autoplayChanged();
    void startDelayChanged();
    void timedOverlayReleaseChanged();
    void fakeClockChanged();
    void stateChanged();
    // The list is moving to `target` in 600 ms.
    void stepped(double target);

private:
    void restartTicking();
    void stopTicking();
    [[nodiscard]] double maxExtent() const;
    void scrollTo(double target);

    QPointer<QQuickItem> m_flickable;
    bool m_autoplay = true;
    int m_startDelay = 0;
    bool m_timedRelease = true;
    bool m_fakeClock = false;
    bool m_userScrolling = false;
    bool m_pausedForOverlay = false;
    bool m_ticking = false;
    int m_index = 0;
    int m_direction = 1;
    double m_lastTarget = 0;
    QTimer m_startTimer;
    QTimer m_tickTimer;
    QTimer m_releaseTimer;
    // Fake clock: time now and when each pending thing falls due (-1: none).
    qint64 m_now = 0;
    qint64 m_startDue = -1;
    qint64 m_nextTick = -1;
    qint64 m_releaseDue = -1;
};

} // namespace hortana::presentation
