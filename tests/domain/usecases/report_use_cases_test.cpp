// Report use cases: argument checks in order, before any repository call.
#include "domain/core/db_failure.h"
#include "domain/core/report_failure.h"
#include "domain/usecases/add_report_use_case.h"
#include "domain/usecases/get_all_reports_use_case.h"
#include "domain/usecases/update_report_status_use_case.h"

#include <gtest/gtest.h>

using namespace hortana::domain;

namespace {

// Keeps reports in memory and records every call, so a test can show that a
// refused request never reached the store.
class RecordingReportRepository final : public UserContentReportRepository
{
public:
    QStringList calls;
    QList<UserContentReport> stored;
    FailurePtr checkFailure;
    int lastLimit = 0;

    QCoro::Task<UnitResult> addReport(UserContentReport report) override
    {
        calls.append(QStringLiteral("addReport"));
        stored.append(report);
        co_return unit;
    }
    QCoro::Task<Result<bool>> hasUserReportedContent(QString userId, QString contentType, QString contentId) override
    {
        calls.append(QStringLiteral("hasUserReportedContent"));
        if (checkFailure)
            co_return fail(checkFailure);
        const bool found = std::any_of(stored.cbegin(), stored.cend(), [&](const UserContentReport &r) {
            return r.userId == userId && r.contentType == contentType && r.contentId == contentId;
        });
        co_return found;
    }
    QCoro::Task<Result<QList<UserContentReport>>> getAllReports(int limit) override
    {
        calls.append(QStringLiteral("getAllReports"));
        lastLimit = limit;
        co_return stored.mid(0, limit);
    }
    QCoro::Task<UnitResult> updateReportStatus(qint64, QString) override
    {
        calls.append(QStringLiteral("updateReportStatus"));
        co_return unit;
    }
};

UserContentReport report(const char *reporter, const char *target)
{
    return UserContentReport{.userId = QString::fromUtf8(reporter), .targetUserId = QString::fromUtf8(target),
                             .contentType = QStringLiteral("comment"), .contentId = QStringLiteral("7"),
                             .reason = QStringLiteral("spam"), .createdAt = QDateTime::currentDateTimeUtc()};
}

template <class F, class T>
QString failureMessage(const Result<T> &result)
{
    if (result.has_value())
        return QStringLiteral("<success>");
    const F *failure = failureAs<F>(result.error());
    return failure ? failure->message() : QStringLiteral("<other failure: %1>").arg(failureName(result.error()));
}

} // namespace

TEST(AddReportUseCaseTest, StoresOnceThenRefusesTheRepeat)
{
    auto repository = std::make_shared<RecordingReportRepository>();
    const AddReportUseCase addReport(repository);

    EXPECT_TRUE(QCoro::waitFor(addReport.call(report("ann", "bob"))).has_value());
    const UnitResult again = QCoro::waitFor(addReport.call(report("ann", "bob")));
    EXPECT_EQ(failureMessage<ReportDuplicateFailure>(again), u"You have already reported this content");
    EXPECT_EQ(repository->stored.size(), 1);
    EXPECT_EQ(repository->calls, (QStringList{"hasUserReportedContent", "addReport", "hasUserReportedContent"}));
}

TEST(AddReportUseCaseTest, InvalidReportNeverReachesTheRepository)
{
    auto repository = std::make_shared<RecordingReportRepository>();
    const AddReportUseCase addReport(repository);
    const UnitResult self = QCoro::waitFor(addReport.call(report("ann", "ann")));
    EXPECT_EQ(failureMessage<ReportValidationFailure>(self), u"Cannot report yourself");
    EXPECT_TRUE(repository->calls.isEmpty());
}

TEST(AddReportUseCaseTest, AFailedCheckIsPassedOnAndNothingIsStored)
{
    auto repository = std::make_shared<RecordingReportRepository>();
    repository->checkFailure = std::make_shared<ReportDatabaseFailure>(QStringLiteral("Failed to check"));
    const AddReportUseCase addReport(repository);
    const UnitResult result = QCoro::waitFor(addReport.call(report("ann", "bob")));
    ASSERT_FALSE(result.has_value());
    EXPECT_EQ(result.error(), repository->checkFailure);
    EXPECT_TRUE(repository->stored.isEmpty());
}

TEST(UpdateReportStatusUseCaseTest, ChecksIdThenStatusBeforeTheRepository)
{
    struct Case
    {
        qint64 id;
        const char *status;
        const char *message; // nullptr: reaches the repository
    };
    const Case cases[] = {
        {0, "", "Report ID must be greater than 0"},
        {-3, "resolved", "Report ID must be greater than 0"},
        {1, "", "Status cannot be empty"},
        {1, "Resolved", "Invalid status. Must be one of: pending, reviewed, resolved, dismissed"},
        {1, "resolved ", "Invalid status. Must be one of: pending, reviewed, resolved, dismissed"},
        {1, "resolved", nullptr},
        {9, "dismissed", nullptr},
        {9, "pending", nullptr},
        {9, "reviewed", nullptr},
    };
    for (const Case &c : cases) {
        auto repository = std::make_shared<RecordingReportRepository>();
        const UpdateReportStatusUseCase update(repository);
        const UnitResult result = QCoro::waitFor(update.call(c.id, QString::fromUtf8(c.status)));
        if (c.message) {
            EXPECT_EQ(failureMessage<ReportValidationFailure>(result), QString::fromUtf8(c.message)) << c.status;
            EXPECT_TRUE(repository->calls.isEmpty()) << c.status;
        } else {
            EXPECT_TRUE(result.has_value()) << c.status;
            EXPECT_EQ(repository->calls, QStringList{"updateReportStatus"}) << c.status;
        }
    }
}

TEST(GetAllReportsUseCaseTest, LimitMustLieWithinOneToHundred)
{
    struct Case
    {
        std::optional<int> limit;
        bool reachesRepository;
        int askedFor;
    };
    const Case cases[] = {{std::nullopt, true, 10}, {1, true, 1}, {100, true, 100}, {0, false, 0}, {101, false, 0},
                          {-1, false, 0}};
    for (const Case &c : cases) {
        auto repository = std::make_shared<RecordingReportRepository>();
        const GetAllReportsUseCase getAll(repository);
        const auto result = QCoro::waitFor(c.limit ? getAll.call(*c.limit) : getAll.call());
        EXPECT_EQ(result.has_value(), c.reachesRepository) << c.limit.value_or(-99);
        EXPECT_EQ(repository->lastLimit, c.askedFor) << c.limit.value_or(-99);
        if (!c.reachesRepository) {
            EXPECT_EQ(failureMessage<ReportValidationFailure>(result), u"Limit must be between 1 and 100");
        }
    }
}
