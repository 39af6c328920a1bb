// Content reports as failure-or-value results over the report data source.
#include "infrastructure/repositories/report/user_content_report_repository_supabase_impl.h"

namespace hortana::infrastructure {

using domain::Result;
using domain::UnitResult;

namespace {

// A report failure passes on unchanged; anything else gets the operation's prefix.
std::unexpected<domain::FailurePtr> failureOf(std::exception_ptr error, const QString &prefix)
{
    try {
        std::rethrow_exception(error);
    } catch (const ReportFailureError &failure) {
        return domain::fail(failure.failure());
    } catch (const std::exception &other) {
        return domain::fail<domain::ReportDatabaseFailure>(prefix + QString::fromUtf8(other.what()));
    } catch (...) {
        return domain::fail<domain::ReportDatabaseFailure>(prefix);
    }
}

} // namespace

QCoro::Task<UnitResult> UserContentReportRepositorySupabaseImpl::addReport(domain::UserContentReport report)
{
    // The reported user's counter is raised by the server with the insert: a
    // reporter cannot write another user's row.
    std::exception_ptr error;
    try {
        // A named model: g++ 12 destroys a braced temporary in a co_await twice.
        UserContentReportModel model{report};
        co_await m_dataSource.addReport(std::move(model));
        co_return domain::unit;
    } catch (...) {
        error = std::current_exception();
    }
    co_return failureOf(error, u"Failed to add report: "_qs);
}

QCoro::Task<Result<bool>> UserContentReportRepositorySupabaseImpl::hasUserReportedContent(QString userId,
                                                                                         QString contentType,
                                                                                         QString contentId)
{
    std::exception_ptr error;
    try {
        co_return co_await m_dataSource.hasUserReportedContent(userId, contentType, contentId);
    } catch (...) {
        error = std::current_exception();
    }
    co_return failureOf(error, u"Failed to check user report status: "_qs);
}

QCoro::Task<Result<QList<domain::UserContentReport>>> UserContentReportRepositorySupabaseImpl::getAllReports(int limit)
{
    std::exception_ptr error;
    try {
        const QList<UserContentReportModel> models = co_await m_dataSource.getAllReports(limit);
        QList<domain::UserContentReport> reports;
        for (const UserContentReportModel &model : models)
            reports.append(model.toEntity());
        co_return reports;
    } catch (...) {
        error = std::current_exception();
    }
    co_return failureOf(error, u"Failed to get all reports: "_qs);
}

QCoro::Task<UnitResult> UserContentReportRepositorySupabaseImpl::updateReportStatus(qint64 reportId, QString status)
{
    std::exception_ptr error;
    try {
        co_await m_dataSource.updateReportStatus(reportId, status);
        co_return domain::unit;
    } catch (...) {
        error = std::current_exception();
    }
    co_return failureOf(error, u"Failed to update report status: "_qs);
}

} // namespace hortana::infrastructure
