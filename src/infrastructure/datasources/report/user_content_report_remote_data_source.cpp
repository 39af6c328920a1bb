// Content reports in the cloud table "usercontent_reports"; throws ReportFailure cases.
#include "infrastructure/datasources/report/user_content_report_remote_data_source.h"

namespace hortana::infrastructure {

using Json = CloudService::Json;

namespace {

const QString ReportsTable = QStringLiteral("usercontent_reports");

// Built outside the coroutine: g++ 12 rejects braced JSON literals inside one.
Json statusChange(const QString &status)
{
    return Json{{"report_status", status.toStdString()}};
}

template <class F>
[[noreturn]] void raise(const QString &message)
{
    throw ReportFailureError(std::make_shared<const F>(message));
}

} // namespace

ReportFailureError::ReportFailureError(std::shared_ptr<const domain::ReportFailure> failure)
    : std::runtime_error(failure->message().toStdString())
    , m_failure(std::move(failure))
{
}

QCoro::Task<> UserContentReportRemoteDataSource::addReport(UserContentReportModel report)
{
    QString text;
    try {
        co_await m_cloud.execute(CloudQuery::from(ReportsTable).insert(report.toJson()));
        co_return;
    } catch (const std::exception &error) {
        text = QString::fromUtf8(error.what());
    }
    if (text.contains(u"duplicate key"))
        raise<domain::ReportDuplicateFailure>(u"Report already exists"_qs);
    raise<domain::ReportDatabaseFailure>(u"Failed to add report: "_qs + text);
}

QCoro::Task<bool> UserContentReportRemoteDataSource::hasUserReportedContent(QString userId, QString contentType,
                                                                            QString contentId)
{
    QString text;
    try {
        const std::optional<Json> row = co_await m_cloud.maybeSingle(CloudQuery::from(ReportsTable)
                                                                         .select(u"id"_qs)
                                                                         .eq(u"user_id"_qs, userId)
                                                                         .eq(u"content_type"_qs, contentType)
                                                                         .eq(u"content_id"_qs, contentId));
        co_return row.has_value();
    } catch (const std::exception &error) {
        text = QString::fromUtf8(error.what());
    }
    raise<domain::ReportDatabaseFailure>(u"Failed to check user report status: "_qs + text);
}

QCoro::Task<QList<UserContentReportModel>> UserContentReportRemoteDataSource::getAllReports(int limit)
{
    QString text;
    try {
        const Json rows =
            co_await m_cloud.list(CloudQuery::from(ReportsTable).order(u"created_at"_qs, false).limit(limit));
        QList<UserContentReportModel> reports;
        for (const Json &row : rows)
            reports.append(UserContentReportModel::fromJson(row));
        co_return reports;
    } catch (const std::exception &error) {
        text = QString::fromUtf8(error.what());
    }
    raise<domain::ReportDatabaseFailure>(u"Failed to get all reports: "_qs + text);
}

QCoro::Task<> UserContentReportRemoteDataSource::updateReportStatus(qint64 reportId, QString status)
{
    QString text;
    try {
        co_await m_cloud.execute(CloudQuery::from(ReportsTable)
                                     .update(statusChange(status))
                                     .eq(u"id"_qs, reportId));
        co_return;
    } catch (const std::exception &error) {
        text = QString::fromUtf8(error.what());
    }
    raise<domain::ReportDatabaseFailure>(u"Failed to update report status: "_qs + text);
}

} // namespace hortana::infrastructure
