// The report board's tables and rules.
#include "services/admin/report_board.h"

namespace hortana::services {

ReportLook reportStatusLook(const QString &status)
{
    if (status == u"pending")
        return {u"hourglass_empty"_qs, u"#fb8c00"_qs};
    if (status == u"reviewed")
        return {u"visibility"_qs, u"#1e88e5"_qs};
    if (status == u"resolved")
        return {u"check_circle"_qs, u"#43a047"_qs};
    if (status == u"dismissed")
        return {u"cancel"_qs, u"#757575"_qs};
    return {u"help"_qs, QString()};
}

ReportLook reportTypeLook(const QString &contentType)
{
    if (contentType == u"comment")
        return {u"comment"_qs, u"#1e88e5"_qs};
    if (contentType == u"review")
        return {u"star"_qs, u"#ffb300"_qs};
    if (contentType == u"user")
        return {u"person"_qs, u"#e53935"_qs};
    return {u"report"_qs, u"#757575"_qs};
}

QString capitalisedStatus(const QString &status)
{
    return status.isEmpty() ? status : status.left(1).toUpper() + status.mid(1);
}

const std::array<QString, 4> &reportStatuses()
{
    static const std::array<QString, 4> statuses = {u"pending"_qs, u"reviewed"_qs, u"resolved"_qs, u"dismissed"_qs};
    return statuses;
}

const std::array<ReportFilterItem, 4> &reportTypeFilterItems()
{
    static const std::array<ReportFilterItem, 4> items = {
        {{"All", "all"}, {"Comments", "comment"}, {"Reviews", "review"}, {"Users", "user"}}};
    return items;
}

const std::array<ReportFilterItem, 5> &reportStatusFilterItems()
{
    static const std::array<ReportFilterItem, 5> items = {{{"All", "all"},
                                                           {"Pending", "pending"},
                                                           {"Reviewed", "reviewed"},
                                                           {"Resolved", "resolved"},
                                                           {"Dismissed", "dismissed"}}};
    return items;
}

QList<int> filterReports(const QList<domain::UserContentReport> &reports, const QString &type, const QString &status)
{
    QList<int> shown;
    for (int i = 0; i < reports.size(); ++i) {
        const domain::UserContentReport &report = reports[i];
        if ((type == u"all" || type == report.contentType) && (status == u"all" || status == report.status))
            shown.append(i);
    }
    return shown;
}

ReportCounts countReports(const QList<domain::UserContentReport> &reports, const QList<int> &shown)
{
    ReportCounts counts;
    for (const int index : shown) {
        if (index < 0 || index >= reports.size())
            continue;
        const QString &status = reports[index].status;
        ++counts.total;
        counts.pending += status == u"pending";
        counts.resolved += status == u"resolved";
        counts.dismissed += status == u"dismissed";
    }
    return counts;
}

QString formatReportDate(const QDateTime &time)
{
    const QDate day = time.date();
    const QTime clock = time.time();
    return u"%1/%2/%3 %4:%5"_qs.arg(day.day())
        .arg(day.month())
        .arg(day.year())
        .arg(clock.hour())
        .arg(clock.minute(), 2, 10, QLatin1Char('0'));
}

ReportContentRequest reportContentRequest(const domain::UserContentReport &report)
{
    ReportContentRequest request;
    if (report.contentType == u"comment" || report.contentType == u"review") {
        request.source = report.contentType == u"comment" ? ReportContentSource::comment : ReportContentSource::review;
        bool ok = false;
        const qint64 id = report.contentId.toLongLong(&ok);
        if (ok)
            request.id = id;
    } else if (report.contentType == u"message" || report.contentType == u"market_entry") {
        request.source = ReportContentSource::details;
        request.details = report.additionalDetails.value_or(QString());
    }
    return request;
}

} // namespace hortana::services
