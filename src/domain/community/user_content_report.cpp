// Content reports: validation, row form, text form and identity hash.
#include "domain/community/user_content_report.h"

#include "domain/core/db_time.h"
#include "domain/core/map_reader.h"

#include <QHashFunctions>

namespace hortana::domain {

std::optional<QString> UserContentReport::getValidationError() const
{
    if (userId.isEmpty())
        return QStringLiteral("User ID is required");
    if (targetUserId.isEmpty())
        return QStringLiteral("Target user ID is required");
    if (contentType.isEmpty())
        return QStringLiteral("Content type is required");
    if (contentId.isEmpty())
        return QStringLiteral("Content ID is required");
    if (reason.isEmpty())
        return QStringLiteral("Reason is required");
    if (userId == targetUserId)
        return QStringLiteral("Cannot report yourself");
    if (reason.size() > MaxReasonLength)
        return QStringLiteral("Reason cannot exceed 500 characters");
    if (additionalDetails && additionalDetails->size() > MaxDetailsLength)
        return QStringLiteral("Additional details cannot exceed 1000 characters");
    return std::nullopt;
}

nlohmann::ordered_json UserContentReport::toJson() const
{
    using domain::toJson;
    nlohmann::ordered_json map{
        {"user_id", toJson(userId)},
        {"target_user_id", toJson(targetUserId)},
        {"content_type", toJson(contentType)},
        {"content_id", toJson(contentId)},
        {"reason", toJson(reason)},
        {"created_at", toJson(DbTime::iso(createdAt))},
        {"report_status", toJson(status)},
    };
    if (id)
        map["id"] = *id;
    if (additionalDetails)
        map["additional_details"] = toJson(*additionalDetails);
    return map;
}

QString UserContentReport::toString() const
{
    QString time = createdAt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    if (createdAt.timeSpec() == Qt::UTC)
        time += u'Z';
    return QStringLiteral("UserContentReport{id: %1, userId: %2, targetUserId: %3, contentType: %4, "
                          "contentId: %5, reason: %6, createdAt: %7, status: %8}")
        .arg(id ? QString::number(*id) : QStringLiteral("null"), userId, targetUserId, contentType,
             contentId, reason, time, status);
}

size_t qHash(const UserContentReport &report, size_t seed)
{
    using ::qHash;
    const size_t idHash = report.id ? qHash(*report.id, seed) : qHash(nullptr, seed);
    return idHash ^ qHash(report.userId, seed) ^ qHash(report.targetUserId, seed)
           ^ qHash(report.contentType, seed) ^ qHash(report.contentId, seed);
}

} // namespace hortana::domain
