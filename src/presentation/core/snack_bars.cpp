// The snack bar queue and the senders behind QML.
#include "presentation/core/snack_bars.h"

#include "app/navigation/app_feedback_sender.h"
#include "app/navigation/error_report_sender.h"
#include "app/navigation/snack_bar_helper.h"
#include "app/navigation/snack_bar_queue.h"
#include "app/startup/app_startup.h"

#include <QQuickWindow>

namespace hortana::presentation {

namespace {

// Connects QML to the app's snack bar queue and to the two senders. The queue holds the bars: the
// getters read its current one, and its currentChanged() is relayed so that bindings read again.
// Each service is looked up first in what install() set and then in the app's container; the queue
// alone has a further fallback. Sending runs in coroutines that share ownership of their sender
// and answer through a QPointer, so a view destroyed in the meantime gets no signal.
struct Installed
{
    std::shared_ptr<app::SnackBarQueue> queue;
    std::shared_ptr<app::ErrorReportSender> reports;
    std::shared_ptr<app::AppFeedbackSender> feedback;
};

Installed &installed()
{
    static Installed services;
    return services;
}

// Null when no app is started or T is not registered in it, so the callers need an answer for
// that: queue() falls back to a queue of its own, and the send coroutines test the pointer.
template <class T>
std::shared_ptr<T> fromContainer()
{
    app::AppStartup *startup = app::AppStartup::instance();
    if (!startup || !startup->services().isRegistered<T>())
        return nullptr;
    return startup->services().get<T>();
}

std::shared_ptr<app::ErrorReportSender> reportSender()
{
    return installed().reports ? installed().reports : fromContainer<app::ErrorReportSender>();
}

std::shared_ptr<app::AppFeedbackSender> feedbackSender()
{
    return installed().feedback ? installed().feedback : fromContainer<app::AppFeedbackSender>();
}

// The arguments are taken by value because the coroutine's frame then owns them; a reference could
// dangle once the caller has returned at the first co_await.
QCoro::Task<> sendReport(QPointer<SnackBars> self, std::shared_ptr<app::ErrorReportSender> sender, QString text)
{
    // Starts out as a failure, so a missing sender is reported with this text. Otherwise the
    // result of send() replaces it, and an empty one means the report was sent.
    std::optional<QString> failure = u"cloud client not initialised"_qs;
    if (sender)
        failure = co_await sender->send(text);
    if (!self)
        co_return;
    if (failure)
        emit self->reportFailed(*failure);
    else
        emit self->reportSent();
}

QCoro::Task<> sendFeedback(QPointer<SnackBars> self, std::shared_ptr<app::AppFeedbackSender> sender, int stars,
                           QString comment)
{
    if (sender)
        (void)co_await sender->send(stars, comment);
    if (self)
        emit self->feedbackStored();
}

} // namespace

std::shared_ptr<app::SnackBarQueue> SnackBars::queue()
{
    if (installed().queue)
        return installed().queue;
    if (auto queue = fromContainer<app::SnackBarQueue>())
        return queue;
    // Without an app (a component shown alone) the bars still show.
    static auto own = std::make_shared<app::SnackBarQueue>();
    return own;
}

// Replaces all three at once; a null argument brings back the container's service. An existing
// SnackBars keeps the queue it was made with but looks up its senders at each send, so a later
// call changes only those for it.
void SnackBars::install(std::shared_ptr<app::SnackBarQueue> queue, std::shared_ptr<app::ErrorReportSender> reports,
                        std::shared_ptr<app::AppFeedbackSender> feedback)
{
    installed() = {std::move(queue), std::move(reports), std::move(feedback)};
}

SnackBars *SnackBars::create(QQmlEngine *, QJSEngine *)
{
    return new SnackBars(queue());
}

// The queue must not be null, as the methods use m_queue unchecked; create() ensures this by
// passing queue(), which ends in a queue of its own when nothing else is found.
SnackBars::SnackBars(std::shared_ptr<app::SnackBarQueue> queue)
    : m_queue(std::move(queue))
{
    connect(m_queue.get(), &app::SnackBarQueue::currentChanged, this, &SnackBars::currentChanged);
    connect(m_queue.get(), &app::SnackBarQueue::errorDetailsRequested, this, &SnackBars::errorDetailsRequested);
}

SnackBars::~SnackBars()
{
    // The queue outlives its views: its bars count on their own again.
    if (m_painting)
        m_queue->setPaintedByWindow(false);
}

bool SnackBars::shown() const
{
    return m_queue->current().has_value();
}

QString SnackBars::text() const
{
    return m_queue->current() ? m_queue->current()->text : QString();
}

QString SnackBars::tone() const
{
    if (!m_queue->current())
        return u"plain"_qs;
    switch (m_queue->current()->tone) {
    case app::SnackBar::Tone::primary:
        return u"primary"_qs;
    case app::SnackBar::Tone::error:
        return u"error"_qs;
    case app::SnackBar::Tone::warning:
        return u"warning"_qs;
    default:
        return u"plain"_qs;
    }
}

QString SnackBars::background() const
{
    return m_queue->current() ? m_queue->current()->background : QString();
}

bool SnackBars::floating() const
{
    return m_queue->current() && m_queue->current()->floating;
}

QString SnackBars::actionLabel() const
{
    return m_queue->current() ? m_queue->current()->actionLabel : QString();
}

void SnackBars::show(const QString &text, const QString &tone, int durationMs)
{
    app::SnackBar bar;
    bar.text = text;
    bar.durationMs = durationMs;
    // A name other than these three gives a plain bar, matching the default of tone().
    bar.tone = tone == u"error" ? app::SnackBar::Tone::error
               : tone == u"primary" ? app::SnackBar::Tone::primary
               : tone == u"warning" ? app::SnackBar::Tone::warning
                                    : app::SnackBar::Tone::plain;
    m_queue->show(std::move(bar));
}

void SnackBars::showPlant(const QString &plantName, bool edited)
{
    app::SnackBarHelper::showPlantSnackBar(
        *m_queue, edited ? app::PlantSnackBarAction::edited : app::PlantSnackBarAction::added, plantName);
}

void SnackBars::setCoveredHeight(qreal height)
{
    // qFuzzyCompare() measures the difference relative to the smaller value, so next to 0 even a
    // tiny rounding remainder would count as a change. Adding 1 gives both sides a scale: 0 to 48
    // compares 1 with 49 and emits, while 0 to 0 compares 1 with 1 and returns.
    if (qFuzzyCompare(m_coveredHeight + 1, height + 1))
        return;
    m_coveredHeight = height;
    emit coveredHeightChanged();
}

void SnackBars::dismiss()
{
    m_queue->hideCurrent();
}

void SnackBars::triggerAction()
{
    m_queue->triggerAction();
}

void SnackBars::paintIn(QObject *windowObject)
{
    auto *window = qobject_cast<QQuickWindow *>(windowObject);
    // A repeated call moves the bars to another window. With the old connections left in place,
    // the former window's frames would still reach the queue, and its end would clear the flag set
    // for the new one.
    disconnect(m_frames);
    disconnect(m_windowGone);
    // Null, or an object that is not a QQuickWindow, ends the painting: the flag is cleared in the
    // queue too, and no new connection is made.
    m_painting = window != nullptr;
    m_queue->setPaintedByWindow(m_painting);
    if (!window)
        return;
    // Frames are swapped on the render thread: the queue hears of them on its own.
    m_frames = connect(window, &QQuickWindow::frameSwapped, this, [queue = std::weak_ptr(m_queue)] {
        if (const auto alive = queue.lock())
            alive->onScreen();
    }, Qt::QueuedConnection);
    m_windowGone = connect(window, &QObject::destroyed, this, [this] {
        // Clearing the flag here also keeps the destructor from telling the queue a second time.
        m_painting = false;
        m_queue->setPaintedByWindow(false);
    });
}

void SnackBars::sendErrorReport(const QString &errorText)
{
    (void)sendReport(QPointer<SnackBars>(this), reportSender(), errorText);
}

void SnackBars::sendAppFeedback(int stars, const QString &comment)
{
    (void)sendFeedback(QPointer<SnackBars>(this), feedbackSender(), stars, comment);
}

} // namespace hortana::presentation
