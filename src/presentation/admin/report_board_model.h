// The content reports as the board page and the home page's pending list show them:
// the app-wide report bloc's latest list, filtered by type and status with the board's
// counters (or only the pending ones), status changes sent to the bloc, and a new fetch
// after each successful change. Rows: {id, userId, targetUserId, contentType, contentId,
// reason, details, status, statusText, statusIcon, statusColour, typeIcon, typeColour,
// createdAt, reportedAt}.
#pragma once

#include "application/report/report_bloc.h"
#include "services/admin/report_board.h"

#include <QObject>
#include <QQmlEngine>
#include <QVariantList>

#include <functional>
#include <memory>
#include <optional>

namespace hortana::presentation {

class ReportBoardModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The home page's list: only pending reports, and its own wording of failures.
    Q_PROPERTY(bool pendingOnly READ pendingOnly WRITE setPendingOnly NOTIFY filtersChanged)
    Q_PROPERTY(QString typeFilter READ typeFilter WRITE setTypeFilter NOTIFY filtersChanged)
    Q_PROPERTY(QString statusFilter READ statusFilter WRITE setStatusFilter NOTIFY filtersChanged)
    // [{label, value}] of both filters, in their order.
    Q_PROPERTY(QVariantList typeItems READ typeItems CONSTANT)
    Q_PROPERTY(QVariantList statusItems READ statusItems CONSTANT)
    // The four statuses the row's dropdown offers.
    Q_PROPERTY(QStringList statuses READ statuses CONSTANT)
    // "loading", "loaded" or "none" (before the first list, and after a change until
    // the next fetch starts).
    Q_PROPERTY(QString state READ state NOTIFY changed)
    Q_PROPERTY(QVariantList reports READ reports NOTIFY changed)
    Q_PROPERTY(int total READ total NOTIFY changed)
    Q_PROPERTY(int pending READ pending NOTIFY changed)
    Q_PROPERTY(int resolved READ resolved NOTIFY changed)
    Q_PROPERTY(int dismissed READ dismissed NOTIFY changed)

public:
    using BlocProvider = std::function<std::shared_ptr<application::ReportBloc>()>;
    // A scene's bloc; none: the app's own again.
    static void install(std::optional<BlocProvider> bloc);

    explicit ReportBoardModel(QObject *parent = nullptr);

    [[nodiscard]] bool pendingOnly() const { return m_pendingOnly; }
    void setPendingOnly(bool pendingOnly);
    [[nodiscard]] QString typeFilter() const { return m_type; }
    void setTypeFilter(const QString &type);
    [[nodiscard]] QString statusFilter() const { return m_status; }
    void setStatusFilter(const QString &status);
    [[nodiscard]] QVariantList typeItems() const;
    [[nodiscard]] QVariantList statusItems() const;
    [[nodiscard]] QStringList statuses() const;
    [[nodiscard]] QString state() const { return m_state; }
    [[nodiscard]] QVariantList reports() const { return m_rows; }
    [[nodiscard]] int total() const { return m_counts.total; }
    [[nodiscard]] int pending() const { return m_counts.pending; }
    [[nodiscard]] int resolved() const { return m_counts.resolved; }
    [[nodiscard]] int dismissed() const { return m_counts.dismissed; }

    // Asks the bloc for the newest reports.
    Q_INVOKABLE void load();
    // The row's dropdown: sends the change only when `chosen` is not empty and differs
    // from `current`.
    Q_INVOKABLE void chooseStatus(qint64 reportId, const QString &current, const QString &chosen);
    // The details dialog's "Resolve" and "Dismiss": always sent.
    Q_INVOKABLE void setStatus(qint64 reportId, const QString &status);

    // A report in the row form; also for tests.
    [[nodiscard]] static QVariantMap rowOf(const domain::UserContentReport &report);

signals:
    void filtersChanged();
    void changed();
    // A text for the snack bar: tone "error", or "primary" for a success.
    void notice(const QString &text, const QString &tone);

private:
    void read();
    void rebuild();
    [[nodiscard]] QString failureText(const application::ReportFailureState &failure) const;

    std::shared_ptr<application::ReportBloc> m_bloc;
    bool m_pendingOnly = false;
    QString m_type = QStringLiteral("all");
    QString m_status = QStringLiteral("pending");
    QString m_state = QStringLiteral("none");
    QList<domain::UserContentReport> m_loaded;
    QVariantList m_rows;
    services::ReportCounts m_counts;
};

} // namespace hortana::presentation
