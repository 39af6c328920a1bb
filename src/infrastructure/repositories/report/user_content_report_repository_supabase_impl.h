// Content reports as failure-or-value results over the report data source.
#pragma once

#include "domain/repositories/user_content_report_repository.h"
#include "infrastructure/datasources/report/user_content_report_remote_data_source.h"

namespace hortana::infrastructure {

class UserContentReportRepositorySupabaseImpl final : public domain::UserContentReportRepository
{
public:
    explicit UserContentReportRepositorySupabaseImpl(UserContentReportRemoteDataSource &dataSource)
        : m_dataSource(dataSource)
    {
    }

    [[nodiscard]] QCoro::Task<domain::UnitResult> addReport(domain::UserContentReport report) override;
    [[nodiscard]] QCoro::Task<domain::Result<bool>> hasUserReportedContent(QString userId, QString contentType,
                                                                           QString contentId) override;
    [[nodiscard]] QCoro::Task<domain::Result<QList<domain::UserContentReport>>> getAllReports(int limit) override;
    [[nodiscard]] QCoro::Task<domain::UnitResult> updateReportStatus(qint64 reportId, QString status) override;

private:
    UserContentReportRemoteDataSource &m_dataSource;
};

} // namespace hortana::infrastructure
