// Files a content report after checking it and that it is not a repeat.
#pragma once

#include "domain/repositories/user_content_report_repository.h"

#include <memory>

namespace hortana::domain {

class AddReportUseCase final
{
public:
    explicit AddReportUseCase(std::shared_ptr<UserContentReportRepository> repository)
        : m_repository(std::move(repository))
    {
    }

    // An invalid report is refused before the repository is asked; a report
    // of content the user already reported gives ReportDuplicateFailure.
    [[nodiscard]] QCoro::Task<UnitResult> call(UserContentReport report) const;

private:
    std::shared_ptr<UserContentReportRepository> m_repository;
};

} // namespace hortana::domain
