// A "usercontent_reports" row as the app reads and writes it.
#pragma once

#include "domain/community/user_content_report.h"

namespace hortana::infrastructure {

struct UserContentReportModel
{
    domain::UserContentReport report;

    // Throws domain::MapReadError for a missing or ill-typed required value or
    // a creation time that is no ISO-8601 text.
    [[nodiscard]] static UserContentReportModel fromJson(const nlohmann::ordered_json &row);
    // Seven keys, then "id" and "additional_details" only when set.
    [[nodiscard]] nlohmann::ordered_json toJson() const { return report.toJson(); }
    [[nodiscard]] domain::UserContentReport toEntity() const { return report; }
};

} // namespace hortana::infrastructure
