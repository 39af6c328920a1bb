// The clock the design duel's banners, floating scores and counting figures run on: the
// wall clock, ticking once a frame while any of them runs, or a clock a test steps by hand.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QQmlEngine>
#include <QTimer>

namespace hortana::presentation {

class DesignDuellAnimationClock : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // Milliseconds since the clock started.
    Q_PROPERTY(double now READ now NOTIFY ticked)

public:
    static DesignDuellAnimationClock &instance();
    static DesignDuellAnimationClock *create(QQmlEngine *, QJSEngine *engine);

    [[nodiscard]] double now() const;

    // An animation starts or ends: the clock ticks while one runs.
    Q_INVOKABLE void acquire();
    Q_INVOKABLE void release();

    // A test's hand: from now on the clock only moves by advance().
    void setManual(bool manual);
    void advance(double ms);
    [[nodiscard]] int running() const { return m_running; }

signals:
    void ticked();

private:
    DesignDuellAnimationClock();

    QElapsedTimer m_wall;
    QTimer m_frames;
    bool m_manual = false;
    double m_manualNow = 0.0;
    int m_running = 0;
};

} // namespace hortana::presentation
