// Reads the newest content reports, for the admin board.
#pragma once

#include "domain/repositories/user_content_report_repository.h"

#include <memory>

namespace hortana::domain {

class GetAllReportsUseCase final
{
public:
    static constexpr int DefaultLimit = 10;
    static constexpr int MaxLimit = 100;

    explicit GetAllReportsUseCase(std::shared_ptr<UserContentReportRepository> repository)
        : m_repository(std::move(repository))
    {
    }

    // A limit outside 1..100 is a ReportValidationFailure without a cloud read.
    [[nodiscard]] QCoro::Task<Result<QList<UserContentReport>>> call(int limit = DefaultLimit) const;

private:
    std::shared_ptr<UserContentReportRepository> m_repository;
};

} // namespace hortana::domain
