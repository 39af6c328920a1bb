// Setting a report's review status.
#include "domain/usecases/update_report_status_use_case.h"

#include "domain/core/report_failure.h"

namespace hortana::domain {

QCoro::Task<UnitResult> UpdateReportStatusUseCase::call(qint64 reportId, QString status) const
{
    if (reportId < 1)
        co_return fail<ReportValidationFailure>(QStringLiteral("Report ID must be greater than 0"));
    if (status.isEmpty())
        co_return fail<ReportValidationFailure>(QStringLiteral("Status cannot be empty"));
    if (!Statuses.contains(status))
        co_return fail<ReportValidationFailure>(
            QStringLiteral("Invalid status. Must be one of: pending, reviewed, resolved, dismissed"));
    co_return co_await m_repository->updateReportStatus(reportId, std::move(status));
}

} // namespace hortana::domain
