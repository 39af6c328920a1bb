// Content reports in the cloud table "usercontent_reports"; throws ReportFailure cases.
#pragma once

#include "domain/core/report_failure.h"
#include "infrastructure/cloud/cloud_service.h"
#include "infrastructure/models/report/user_content_report_model.h"

#include <QList>

#include <memory>

namespace hortana::infrastructure {

// A report failure as a thrown error, so the repository can pass it on unchanged.
class ReportFailureError final : public std::runtime_error
{
public:
    explicit ReportFailureError(std::shared_ptr<const domain::ReportFailure> failure);
    [[nodiscard]] const std::shared_ptr<const domain::ReportFailure> &failure() const { return m_failure; }

private:
    std::shared_ptr<const domain::ReportFailure> m_failure;
};

class UserContentReportRemoteDataSource final
{
public:
    explicit UserContentReportRemoteDataSource(CloudService &cloud) : m_cloud(cloud) {}

    // The server raises the reported user's counter with the insert.
    [[nodiscard]] QCoro::Task<> addReport(UserContentReportModel report);
    [[nodiscard]] QCoro::Task<bool> hasUserReportedContent(QString userId, QString contentType, QString contentId);
    [[nodiscard]] QCoro::Task<QList<UserContentReportModel>> getAllReports(int limit);
    [[nodiscard]] QCoro::Task<> updateReportStatus(qint64 reportId, QString status);

private:
    CloudService &m_cloud;
};

} // namespace hortana::infrastructure
