// The app's one queue of snack bars: each shows once, in turn, for its duration (or
// until dismissed), in its colour, with an optional action.
#pragma once

#include "app/navigation/scheduler.h"

#include <QObject>

#include <deque>
#include <functional>
#include <memory>
#include <optional>

namespace hortana::app {

struct SnackBar
{
    // warning: orange, for a failure the user can retry.
    enum class Tone { plain, primary, error, warning };

    QString text;
    // 0: long enough to read it and reach its action (`lingeringMs`); no bar stays for good,
    // or it covers every later page.
    int durationMs = 4000;
    Tone tone = Tone::plain;
    // A colour ("#RRGGBB") that replaces the tone's, for messages with a colour of their own.
    QString background;
    bool floating = false;
    QString actionLabel;
    // What the action does: "errorDetails" opens the details of `actionData`;
    // otherwise `action` runs.
    QString actionKind;
    QString actionData;
    std::function<void()> action;
    // Runs once when the bar's offer ends: its time ran out, it was hidden or replaced, it was
    // dropped from the queue, or its action ran (after the action).
    std::function<void()> closed;
    // Given by the queue when it is shown: what `SnackBarQueue::hide` takes.
    int ticket = 0;
};

class SnackBarQueue final : public QObject
{
    Q_OBJECT

public:
    explicit SnackBarQueue(std::shared_ptr<Scheduler> scheduler = nullptr, QObject *parent = nullptr);

    // How long a bar without a duration of its own shows.
    static constexpr int lingeringMs = 10000;

    // Gives the bar's ticket (> 0).
    int show(SnackBar bar);
    // Takes down the bar of `ticket`, wherever it is: shown, it is hidden and the next one
    // follows; waiting, it is dropped. Nothing once it is gone. For a bar that stays until
    // the work it speaks of ends, also when the page that showed it is gone.
    void hide(int ticket);
    // Drops the shown bar (the next one follows); `clearQueue` also drops the waiting ones.
    void hideCurrent(bool clearQueue = false);
    // Runs the shown bar's action and hides it.
    void triggerAction();
    // A window that paints the bars: from now on a bar's time counts from the first frame
    // that shows it (`onScreen`), so a window busy for a while never lets a message run
    // out unseen. Without one (a window-less run) it counts from when it is due.
    void setPaintedByWindow(bool painted);
    // The shown bar reached the screen: its time starts now, once.
    void onScreen();

    [[nodiscard]] const std::optional<SnackBar> &current() const { return m_current; }
    [[nodiscard]] int waiting() const { return int(m_queue.size()); }

signals:
    void currentChanged();
    void errorDetailsRequested(const QString &errorText);

private:
    void showNext();
    // Drops the shown bar and gives it back, so that its `closed` can run once the queue is in order.
    std::optional<SnackBar> takeCurrent(bool clearQueue, std::deque<SnackBar> *dropped);

    std::shared_ptr<Scheduler> m_scheduler;
    std::deque<SnackBar> m_queue;
    std::optional<SnackBar> m_current;
    void startCountdown();

    int m_timer = 0;
    int m_lastTicket = 0;
    bool m_paintedByWindow = false;
    bool m_counting = false;
};

} // namespace hortana::app
