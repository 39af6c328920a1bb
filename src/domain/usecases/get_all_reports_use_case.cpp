// Reading the newest content reports.
#include "domain/usecases/get_all_reports_use_case.h"

#include "domain/core/report_failure.h"

namespace hortana::domain {

QCoro::Task<Result<QList<UserContentReport>>> GetAllReportsUseCase::call(int limit) const
{
    if (limit < 1 || limit > MaxLimit)
        co_return fail<ReportValidationFailure>(QStringLiteral("Limit must be between 1 and 100"));
    co_return co_await m_repository->getAllReports(limit);
}

} // namespace hortana::domain
