// One report of the board as its row and its details dialog need it: the reporter's and
// the target's names and the reported content, each loaded once for a report, the target
// user for the "User Details" dialog, and the jump to the plant a reported comment or
// review belongs to.
#pragma once

#include "domain/plant/plant.h"
#include "domain/repositories/comment_repository.h"
#include "domain/repositories/review_repository.h"
#include "domain/repositories/user_repository.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>

namespace hortana::presentation {

class ReportRow : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // A row of ReportBoardModel.
    Q_PROPERTY(QVariantMap report READ report WRITE setReport NOTIFY reportChanged)
    // Off for the dialog, which shows no names and no content.
    Q_PROPERTY(bool loadsDetails READ loadsDetails WRITE setLoadsDetails NOTIFY reportChanged)
    // Empty until loaded ("..." on screen); "Unknown" for a missing user or nickname.
    Q_PROPERTY(QString reporterName READ reporterName NOTIFY namesChanged)
    Q_PROPERTY(QString targetName READ targetName NOTIFY namesChanged)
    // Empty until loaded and when there is none.
    Q_PROPERTY(QString content READ content NOTIFY contentChanged)

public:
    struct Sources
    {
        std::shared_ptr<domain::UserRepository> users;
        std::shared_ptr<domain::CommentRepository> comments;
        std::shared_ptr<domain::ReviewRepository> reviews;
        // The plants the search currently observes.
        std::function<QList<domain::Plant>()> observedPlants;
    };
    // A scene's repositories; none: the app's own again.
    static void install(std::optional<std::function<Sources()>> sources);

    explicit ReportRow(QObject *parent = nullptr);

    [[nodiscard]] QVariantMap report() const { return m_report; }
    void setReport(const QVariantMap &report);
    [[nodiscard]] bool loadsDetails() const { return m_loadsDetails; }
    void setLoadsDetails(bool loads);
    [[nodiscard]] QString reporterName() const { return m_reporterName; }
    [[nodiscard]] QString targetName() const { return m_targetName; }
    [[nodiscard]] QString content() const { return m_content; }

    // Reads the target user: userShown({name, email, nickname, role}). From the row a missing
    // user is an error; from the dialog it shows nothing.
    Q_INVOKABLE void viewUser(bool fromDialog);
    // Opens the plant of the reported comment or review at its comments, when the search
    // observes it; every other type, and every failure, says why not.
    Q_INVOKABLE void viewContent();

    // The content text of a report: the comment's or review's text, a message's or market
    // entry's details, else empty; failures log and give empty.
    [[nodiscard]] static QCoro::Task<QString> reportContent(Sources sources, QVariantMap report);

signals:
    void reportChanged();
    void namesChanged();
    void contentChanged();
    void userShown(const QVariantMap &user);
    // A text for the snack bar, tone "error".
    void notice(const QString &text, const QString &tone);
    // The details of `plants` (maps) opened at `index`.
    void plantOpened(const QVariantList &plants, int index);
    // viewContent() has ended, whatever it led to.
    void contentViewEnded();

private:
    friend QCoro::Task<> runReportNamesLoad(QPointer<ReportRow> self, Sources sources, QVariantMap report);
    friend QCoro::Task<> runReportContentLoad(QPointer<ReportRow> self, Sources sources, QVariantMap report);
    friend QCoro::Task<> runReportViewUser(QPointer<ReportRow> self, Sources sources, QString userId, bool fromDialog);
    friend QCoro::Task<> runReportViewContent(QPointer<ReportRow> self, Sources sources, QVariantMap report);

    void startLoads();

    QVariantMap m_report;
    bool m_loadsDetails = true;
    qint64 m_loadedId = -1;
    QString m_reporterName;
    QString m_targetName;
    QString m_content;
};

} // namespace hortana::presentation
