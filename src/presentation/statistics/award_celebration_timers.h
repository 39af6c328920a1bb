// The two clocks of one award celebration: taps count only after 1.5 s, and it closes by
// itself after 3.5 s. They run on the wall clock: Qt Quick's own timers follow the
// animation clock, which runs ahead of real time while frames are slow.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QQmlEngine>
#include <QTimer>

namespace hortana::presentation {

class AwardCelebrationTimers : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int dismissDelay READ dismissDelay WRITE setDismissDelay NOTIFY delaysChanged)
    Q_PROPERTY(int closeDelay READ closeDelay WRITE setCloseDelay NOTIFY delaysChanged)
    Q_PROPERTY(bool dismissable READ dismissable NOTIFY dismissableChanged)
    Q_PROPERTY(bool running READ running NOTIFY runningChanged)

public:
    explicit AwardCelebrationTimers(QObject *parent = nullptr);

    [[nodiscard]] int dismissDelay() const { return m_dismiss.interval(); }
    void setDismissDelay(int ms);
    [[nodiscard]] int closeDelay() const { return m_close.interval(); }
    void setCloseDelay(int ms);
    [[nodiscard]] bool dismissable() const { return m_dismissable; }
    [[nodiscard]] bool running() const { return m_close.isActive(); }

    // Starts both clocks from now, not dismissable.
    Q_INVOKABLE void start();
    // Cancels both (the dialog closed or left the screen).
    Q_INVOKABLE void stop();
    // Milliseconds since start().
    Q_INVOKABLE double elapsed() const;

signals:
    void delaysChanged();
    void dismissableChanged();
    void runningChanged();
    // The close delay passed.
    void timedOut();

private:
    void setDismissable(bool value);

    QTimer m_dismiss;
    QTimer m_close;
    QElapsedTimer m_since;
    bool m_dismissable = false;
};

} // namespace hortana::presentation
