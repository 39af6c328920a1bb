// Report use cases the report screens hold but never call: each keeps the
// report repository for the queries its name announces.
#pragma once

#include "domain/repositories/user_content_report_repository.h"

#include <memory>

namespace hortana::domain {

class ReportRepositoryHolder
{
public:
    explicit ReportRepositoryHolder(std::shared_ptr<UserContentReportRepository> repository)
        : m_repository(std::move(repository))
    {
    }

    [[nodiscard]] const std::shared_ptr<UserContentReportRepository> &repository() const { return m_repository; }

private:
    std::shared_ptr<UserContentReportRepository> m_repository;
};

class GetUserReportCountUseCase final : public ReportRepositoryHolder
{
    using ReportRepositoryHolder::ReportRepositoryHolder;
};

class CheckUserReportStatusUseCase final : public ReportRepositoryHolder
{
    using ReportRepositoryHolder::ReportRepositoryHolder;
};

class GetReportsForContentUseCase final : public ReportRepositoryHolder
{
    using ReportRepositoryHolder::ReportRepositoryHolder;
};

} // namespace hortana::domain
