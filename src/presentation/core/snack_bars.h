// QML's view of the app's snack bar queue and of the error report sender:
// the app's container by default, or what a host (a test scene) installs.
#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlEngine>

#include <functional>
#include <memory>

namespace hortana::app {
class ErrorReportSender;
class AppFeedbackSender;
class SnackBarQueue;
} // namespace hortana::app

namespace hortana::presentation {

class SnackBars final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool shown READ shown NOTIFY currentChanged)
    Q_PROPERTY(QString text READ text NOTIFY currentChanged)
    // "plain", "primary", "error" or "warning" (orange).
    Q_PROPERTY(QString tone READ tone NOTIFY currentChanged)
    // The shown bar's own colour, "" when its tone decides.
    Q_PROPERTY(QString background READ background NOTIFY currentChanged)
    Q_PROPERTY(bool floating READ floating NOTIFY currentChanged)
    Q_PROPERTY(QString actionLabel READ actionLabel NOTIFY currentChanged)
    // How far up from the window's bottom edge the shown bar reaches, 0 while none shows;
    // set by the bars' host. Overlays over the whole window keep their controls above it.
    Q_PROPERTY(qreal coveredHeight READ coveredHeight WRITE setCoveredHeight NOTIFY coveredHeightChanged)

public:
    static SnackBars *create(QQmlEngine *, QJSEngine *);
    ~SnackBars() override;

    [[nodiscard]] bool shown() const;
    [[nodiscard]] QString text() const;
    [[nodiscard]] QString tone() const;
    [[nodiscard]] QString background() const;
    [[nodiscard]] bool floating() const;
    [[nodiscard]] QString actionLabel() const;
    [[nodiscard]] qreal coveredHeight() const { return m_coveredHeight; }
    void setCoveredHeight(qreal height);

    // `durationMs` 0: the long duration of a bar with an action.
    Q_INVOKABLE void show(const QString &text, const QString &tone = QStringLiteral("plain"), int durationMs = 4000);
    Q_INVOKABLE void showPlant(const QString &plantName, bool edited = false);
    Q_INVOKABLE void dismiss();
    Q_INVOKABLE void triggerAction();
    // The host of the bars in `window` (a QQuickWindow): a bar's time counts from the first
    // frame of the window after it is shown, until the window goes.
    Q_INVOKABLE void paintIn(QObject *window);

    // Sends an error report; answers with reportSent() or reportFailed().
    Q_INVOKABLE void sendErrorReport(const QString &errorText);
    // Stores an app rating; answers with feedbackStored() whether or not it was stored.
    Q_INVOKABLE void sendAppFeedback(int stars, const QString &comment);

    [[nodiscard]] static std::shared_ptr<app::SnackBarQueue> queue();
    static void install(std::shared_ptr<app::SnackBarQueue> queue, std::shared_ptr<app::ErrorReportSender> reports,
                        std::shared_ptr<app::AppFeedbackSender> feedback);

signals:
    void currentChanged();
    void coveredHeightChanged();
    void errorDetailsRequested(const QString &errorText);
    void reportSent();
    void reportFailed(const QString &error);
    void feedbackStored();

private:
    explicit SnackBars(std::shared_ptr<app::SnackBarQueue> queue);

    std::shared_ptr<app::SnackBarQueue> m_queue;
    qreal m_coveredHeight = 0;
    QMetaObject::Connection m_frames;
    QMetaObject::Connection m_windowGone;
    bool m_painting = false;
};

} // namespace hortana::presentation
