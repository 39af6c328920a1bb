// Filing a content report.
#include "domain/usecases/add_report_use_case.h"

#include "domain/core/report_failure.h"

namespace hortana::domain {

QCoro::Task<UnitResult> AddReportUseCase::call(UserContentReport report) const
{
    if (const std::optional<QString> error = report.getValidationError())
        co_return fail<ReportValidationFailure>(*error);

    const Result<bool> reported =
        co_await m_repository->hasUserReportedContent(report.userId, report.contentType, report.contentId);
    if (!reported)
        co_return fail(reported.error());
    if (*reported)
        co_return fail<ReportDuplicateFailure>(QStringLiteral("You have already reported this content"));
    co_return co_await m_repository->addReport(std::move(report));
}

} // namespace hortana::domain
