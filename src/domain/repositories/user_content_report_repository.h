// Stored reports of objectionable content; failures are of the report family.
#pragma once

#include "domain/community/user_content_report.h"
#include "domain/core/result.h"

#include <QCoroTask>

#include <QList>

namespace hortana::domain {

class UserContentReportRepository
{
public:
    virtual ~UserContentReportRepository() = default;

    [[nodiscard]] virtual QCoro::Task<UnitResult> addReport(UserContentReport report) = 0;
    [[nodiscard]] virtual QCoro::Task<Result<bool>> hasUserReportedContent(QString userId, QString contentType,
                                                                           QString contentId) = 0;
    // The newest reports first, at most `limit`.
    [[nodiscard]] virtual QCoro::Task<Result<QList<UserContentReport>>> getAllReports(int limit) = 0;
    [[nodiscard]] virtual QCoro::Task<UnitResult> updateReportStatus(qint64 reportId, QString status) = 0;
};

} // namespace hortana::domain
