// Sends a failure's technical details to the support account as a chat
// message; signed out, the installation's anonymous reporter is the sender.
#pragma once

#include <QCoroTask>
#include <QDateTime>
#include <QString>

#include <memory>
#include <optional>

namespace hortana::infrastructure {
class CloudService;
}

namespace hortana::app {

class ErrorReportSender final
{
public:
    ErrorReportSender(std::shared_ptr<infrastructure::CloudService> cloud, QString supportUserId,
                      QString anonymousReporterId);

    // "ERROR REPORT", the sender and the local time, then the error text.
    [[nodiscard]] static QString reportText(const QString &senderId, const QDateTime &localTime,
                                            const QString &errorText);
    // The reports' own conversation with the support account: sender "_" support.
    [[nodiscard]] static QString conversationId(const QString &senderId, const QString &supportUserId);

    // The failure's text, or none when the report was stored. Never throws: no
    // cloud, no support account and a refused insert are all failures.
    [[nodiscard]] QCoro::Task<std::optional<QString>> send(QString errorText) const;

private:
    std::shared_ptr<infrastructure::CloudService> m_cloud;
    QString m_supportUserId;
    QString m_anonymousReporterId;
};

} // namespace hortana::app
