// The content reports board as data: how a status and a content type are shown, the
// board's type and status filters with their counters, the reported-at date and which
// text stands for a report's content.
#pragma once

#include "domain/community/user_content_report.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <array>
#include <optional>

namespace hortana::services {

// A Material icon name and a colour ("#rrggbb"; empty: the theme's primary colour).
struct ReportLook
{
    QString icon;
    QString colour;
};

// The chip of a status: "pending", "reviewed", "resolved", "dismissed", or any other text
// with the help icon and the primary colour.
[[nodiscard]] ReportLook reportStatusLook(const QString &status);
// The icon of a content type: "comment", "review", "user", or the flag for all others.
[[nodiscard]] ReportLook reportTypeLook(const QString &contentType);
// The status with its first letter in upper case ("Pending").
[[nodiscard]] QString capitalisedStatus(const QString &status);

// The four statuses a report can be set to, in the dropdown's order.
[[nodiscard]] const std::array<QString, 4> &reportStatuses();

struct ReportFilterItem
{
    const char *label;
    const char *value;
};
[[nodiscard]] const std::array<ReportFilterItem, 4> &reportTypeFilterItems();
[[nodiscard]] const std::array<ReportFilterItem, 5> &reportStatusFilterItems();

struct ReportCounts
{
    int total = 0;
    int pending = 0;
    int resolved = 0;
    int dismissed = 0;
    bool operator==(const ReportCounts &) const = default;
};

// The positions, in the loaded order, of the reports whose type and status pass the
// filters ("all" passes every value).
[[nodiscard]] QList<int> filterReports(const QList<domain::UserContentReport> &reports, const QString &type,
                                       const QString &status);
[[nodiscard]] ReportCounts countReports(const QList<domain::UserContentReport> &reports, const QList<int> &shown);

// Day/month/year hour:minutes, without leading zeros but for the minutes, in the
// date-time's own zone.
[[nodiscard]] QString formatReportDate(const QDateTime &time);

// Where a report's content text comes from.
enum class ReportContentSource { comment, review, details, none };
struct ReportContentRequest
{
    ReportContentSource source = ReportContentSource::none;
    // The comment's or review's id; none when the content id is not a whole number.
    std::optional<qint64> id;
    // The report's own details, for messages and market entries.
    QString details;
};
[[nodiscard]] ReportContentRequest reportContentRequest(const domain::UserContentReport &report);

} // namespace hortana::services
