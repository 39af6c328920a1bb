// A "usercontent_reports" row as the app reads and writes it.
#include "infrastructure/models/report/user_content_report_model.h"

#include "domain/core/iso_date_time.h"
#include "domain/core/map_reader.h"

namespace hortana::infrastructure {

using domain::MapReadError;

namespace {

QString requiredText(const nlohmann::ordered_json &row, const char *key)
{
    if (!domain::presentValue(row, key))
        throw MapReadError(key, std::string("\"") + key + "\" is missing");
    return domain::readText(row, key);
}

} // namespace

UserContentReportModel UserContentReportModel::fromJson(const nlohmann::ordered_json &row)
{
    domain::requireObject(row, "usercontent_reports row");
    const std::optional<QDateTime> createdAt = domain::parseIsoDateTime(requiredText(row, "created_at"));
    if (!createdAt)
        throw MapReadError("created_at", "\"created_at\" is no ISO-8601 time");
    domain::UserContentReport report;
    report.userId = requiredText(row, "user_id");
    report.targetUserId = requiredText(row, "target_user_id");
    report.contentType = requiredText(row, "content_type");
    report.contentId = requiredText(row, "content_id");
    report.reason = requiredText(row, "reason");
    report.createdAt = *createdAt;
    report.status = domain::readOptText(row, "report_status").value_or(u"pending"_qs);
    if (const std::optional<QString> id = domain::readOptAnyAsText(row, "id")) {
        bool ok = false;
        const qint64 value = id->toLongLong(&ok);
        if (ok)
            report.id = value;
    }
    report.additionalDetails = domain::readOptText(row, "additional_details");
    return UserContentReportModel{report};
}

} // namespace hortana::infrastructure
