// Sets the review status of a stored report after checking id and status.
#pragma once

#include "domain/repositories/user_content_report_repository.h"

#include <QStringList>

#include <memory>

namespace hortana::domain {

class UpdateReportStatusUseCase final
{
public:
    // The statuses a report can have; compared exactly.
    static inline const QStringList Statuses = {QStringLiteral("pending"), QStringLiteral("reviewed"),
                                                QStringLiteral("resolved"), QStringLiteral("dismissed")};

    explicit UpdateReportStatusUseCase(std::shared_ptr<UserContentReportRepository> repository)
        : m_repository(std::move(repository))
    {
    }

    // The id is checked first, then the status; either refusal is a
    // ReportValidationFailure and leaves the repository untouched.
    [[nodiscard]] QCoro::Task<UnitResult> call(qint64 reportId, QString status) const;

private:
    std::shared_ptr<UserContentReportRepository> m_repository;
};

} // namespace hortana::domain
