// Content reports: validation order and limits, row form, identity.
#include "domain/community/user_content_report.h"

#include <gtest/gtest.h>

using namespace hortana::domain;

namespace {

UserContentReport validReport()
{
    return UserContentReport{
        .userId = QStringLiteral("reporter"),
        .targetUserId = QStringLiteral("author"),
        .contentType = QStringLiteral("comment"),
        .contentId = QStringLiteral("42"),
        .reason = QStringLiteral("spam"),
        .createdAt = QDateTime(QDate(2024, 5, 1), QTime(10, 0), Qt::UTC),
    };
}

} // namespace

TEST(UserContentReportTest, ValidationRulesInOrder)
{
    struct Case
    {
        const char *name;
        UserContentReport report;
        const char *message; // nullptr: valid
    };
    auto with = [](auto change) {
        UserContentReport report = validReport();
        change(report);
        return report;
    };
    const Case cases[] = {
        {"valid", validReport(), nullptr},
        {"no user, no target", with([](auto &r) { r.userId.clear(); r.targetUserId.clear(); }), "User ID is required"},
        {"no target", with([](auto &r) { r.targetUserId.clear(); }), "Target user ID is required"},
        {"no content type", with([](auto &r) { r.contentType.clear(); }), "Content type is required"},
        {"no content id", with([](auto &r) { r.contentId.clear(); }), "Content ID is required"},
        {"empty reason before self report",
         with([](auto &r) { r.reason.clear(); r.targetUserId = r.userId; }), "Reason is required"},
        {"self report", with([](auto &r) { r.targetUserId = r.userId; }), "Cannot report yourself"},
        {"blank reason is valid", with([](auto &r) { r.reason = QStringLiteral(" "); }), nullptr},
        {"reason 500", with([](auto &r) { r.reason = QString(500, u'x'); }), nullptr},
        {"reason 501", with([](auto &r) { r.reason = QString(501, u'x'); }), "Reason cannot exceed 500 characters"},
        // 250 emoji are 500 UTF-16 units; one more letter breaks the limit.
        {"reason counts UTF-16 units", with([](auto &r) { r.reason = QString::fromUtf8("🌱").repeated(250) + u'x'; }),
         "Reason cannot exceed 500 characters"},
        {"details 1000", with([](auto &r) { r.additionalDetails = QString(1000, u'd'); }), nullptr},
        {"details 1001", with([](auto &r) { r.additionalDetails = QString(1001, u'd'); }),
         "Additional details cannot exceed 1000 characters"},
        {"long reason before long details",
         with([](auto &r) { r.reason = QString(501, u'x'); r.additionalDetails = QString(1001, u'd'); }),
         "Reason cannot exceed 500 characters"},
    };
    for (const Case &c : cases) {
        const std::optional<QString> error = c.report.getValidationError();
        if (c.message)
            EXPECT_EQ(error.value_or(QStringLiteral("<valid>")), QString::fromUtf8(c.message)) << c.name;
        else
            EXPECT_FALSE(error) << c.name << ": " << error->toStdString();
    }
}

TEST(UserContentReportTest, RowFormWritesIdAndDetailsOnlyWhenSet)
{
    UserContentReport report = validReport();
    nlohmann::ordered_json row = report.toJson();
    EXPECT_EQ(row.dump(), R"({"user_id":"reporter","target_user_id":"author","content_type":"comment",)"
                          R"("content_id":"42","reason":"spam","created_at":"2024-05-01T10:00:00.000Z",)"
                          R"("report_status":"pending"})");

    report.id = 7;
    report.additionalDetails = QStringLiteral("more");
    row = report.toJson();
    EXPECT_EQ(row.size(), 9u);
    EXPECT_EQ(row["id"], 7);
    EXPECT_EQ(row["additional_details"], "more");
}

TEST(UserContentReportTest, TextForm)
{
    UserContentReport report = validReport();
    EXPECT_EQ(report.toString(), u"UserContentReport{id: null, userId: reporter, targetUserId: author, "
                                 u"contentType: comment, contentId: 42, reason: spam, "
                                 u"createdAt: 2024-05-01 10:00:00.000Z, status: pending}");
}

TEST(UserContentReportTest, EqualityIsTheReportsIdentity)
{
    UserContentReport other = validReport();
    other.reason = QStringLiteral("rude");
    other.status = QStringLiteral("resolved");
    other.additionalDetails = QStringLiteral("x");
    EXPECT_EQ(other, validReport());
    EXPECT_EQ(qHash(other), qHash(validReport()));

    UserContentReport stored = validReport();
    stored.id = 3;
    EXPECT_NE(stored, validReport());
    UserContentReport otherContent = validReport();
    otherContent.contentId = QStringLiteral("43");
    EXPECT_NE(otherContent, validReport());
}
