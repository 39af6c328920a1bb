// The community actions of comments and reviews: filing a content report and
// blocking the author (with the optional report that goes with it).
#pragma once

#include "domain/community/user_content_report.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>

#include <functional>
#include <memory>
#include <optional>

namespace hortana::domain {
class UserContentReportRepository;
}

namespace hortana::presentation {

class CommunityActions final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString userId READ userId NOTIFY userChanged)

public:
    static constexpr auto blockReportReason = "violates community guidelines";

    struct Backend
    {
        std::function<QString()> userId;
        std::shared_ptr<domain::UserContentReportRepository> reports;
        // (success, message on failure) of blocking `blockedId`.
        std::function<QCoro::Task<std::pair<bool, QString>>(QString blockedId, bool alsoReport, bool spam)> block;
    };

    static CommunityActions &instance();
    static CommunityActions *create(QQmlEngine *, QJSEngine *engine);
    // A test scene's backend; none: the app's cloud again.
    static void install(std::optional<Backend> backend);

    [[nodiscard]] QString userId() const;

    // The report a dialog answer makes, or none: a blank answer, nobody signed in
    // or content without an author files nothing. `details` (a reported message's text,
    // say) go with it as its additional details when not empty.
    [[nodiscard]] static std::optional<domain::UserContentReport>
    composeReport(const QString &reporterId, const QString &authorId, const QString &contentType,
                  const QString &contentId, const QString &answer, const QString &details = {});

    // Files the report of a dialog answer; answers with reportFiled() or reportRefused(message).
    Q_INVOKABLE bool reportContent(const QString &contentType, const QString &contentId, const QString &authorId,
                                   const QString &answer, const QString &details = {});
    // "" when the user may be blocked, else the message to show.
    Q_INVOKABLE QString blockRefusal(const QString &blockedId) const;
    // After the block dialog was confirmed; every text to show goes to the snack bar queue and arrives as notice().
    Q_INVOKABLE void blockUser(const QString &contentId, const QString &contentType, const QString &blockedId,
                               bool markAsSpam, bool alsoReport);

signals:
    void userChanged();
    void reportFiled();
    void reportRefused(const QString &message);
    void notice(const QString &text);

private:
    // Not default-constructible from outside: QML would build an instance of its own
    // instead of asking create() for the shared one.
    CommunityActions() = default;
    friend QCoro::Task<bool> fileReport(QPointer<CommunityActions> self, Backend backend, domain::UserContentReport report);
    friend QCoro::Task<> runBlock(QPointer<CommunityActions> self, Backend backend, QString contentId,
                                  QString contentType, QString blockedId, bool spam, bool alsoReport);
};

} // namespace hortana::presentation
