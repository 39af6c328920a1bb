// The reports board's filters and counters, its date form, the looks of statuses and
// types, and where a report's content text comes from.
#include "services/admin/report_board.h"

#include <gtest/gtest.h>

namespace svc = hortana::services;
using hortana::domain::UserContentReport;

namespace {

UserContentReport report(const char *type, const char *status, const char *contentId = "7")
{
    UserContentReport r;
    r.contentType = QString::fromUtf8(type);
    r.status = QString::fromUtf8(status);
    r.contentId = QString::fromUtf8(contentId);
    return r;
}

} // namespace

TEST(ReportBoardTest, FiltersKeepTheLoadedOrderAndCountWhatPasses)
{
    const QList<UserContentReport> reports = {
        report("user", "resolved"), report("comment", "pending"), report("user", "pending"),
        report("message", "dismissed"), report("user", "resolved"), report("review", "reviewed"),
        report("market_entry", "pending")};
    struct Case
    {
        const char *type;
        const char *status;
        QList<int> shown;
        svc::ReportCounts counts;
    };
    const Case cases[] = {
        {"all", "all", {0, 1, 2, 3, 4, 5, 6}, {7, 3, 2, 1}},
        {"all", "pending", {1, 2, 6}, {3, 3, 0, 0}},
        {"user", "resolved", {0, 4}, {2, 0, 2, 0}},
        {"user", "all", {0, 2, 4}, {3, 1, 2, 0}},
        // Messages and market entries only show under "All".
        {"comment", "dismissed", {}, {0, 0, 0, 0}},
        {"review", "all", {5}, {1, 0, 0, 0}},
    };
    for (const Case &c : cases) {
        const QList<int> shown = svc::filterReports(reports, QString::fromUtf8(c.type), QString::fromUtf8(c.status));
        EXPECT_EQ(shown, c.shown) << c.type << " + " << c.status;
        EXPECT_EQ(svc::countReports(reports, shown), c.counts) << c.type << " + " << c.status;
    }
    EXPECT_EQ(svc::countReports({}, {}), svc::ReportCounts{}) << "nothing loaded: every counter 0";
}

TEST(ReportBoardTest, ReportedAtHasNoLeadingZerosButInTheMinutesAndKeepsItsZone)
{
    struct Case
    {
        QDateTime time;
        QString text;
    };
    const Case cases[] = {
        {QDateTime(QDate(2026, 3, 4), QTime(5, 7), Qt::UTC), u"4/3/2026 5:07"_qs},
        {QDateTime(QDate(2026, 12, 31), QTime(23, 59), Qt::UTC), u"31/12/2026 23:59"_qs},
        {QDateTime(QDate(2026, 1, 1), QTime(0, 0), Qt::OffsetFromUTC, 5 * 3600), u"1/1/2026 0:00"_qs},
    };
    for (const Case &c : cases)
        EXPECT_EQ(svc::formatReportDate(c.time), c.text);
}

TEST(ReportBoardTest, StatusAndTypeLooks)
{
    struct Case
    {
        const char *status;
        const char *icon;
        bool themeColour;
        const char *text;
    };
    const Case statuses[] = {{"pending", "hourglass_empty", false, "Pending"},
                             {"reviewed", "visibility", false, "Reviewed"},
                             {"resolved", "check_circle", false, "Resolved"},
                             {"dismissed", "cancel", false, "Dismissed"},
                             {"escalated", "help", true, "Escalated"}};
    for (const Case &c : statuses) {
        const svc::ReportLook look = svc::reportStatusLook(QString::fromUtf8(c.status));
        EXPECT_EQ(look.icon, QString::fromUtf8(c.icon)) << c.status;
        EXPECT_EQ(look.colour.isEmpty(), c.themeColour) << c.status;
        EXPECT_EQ(svc::capitalisedStatus(QString::fromUtf8(c.status)), QString::fromUtf8(c.text));
    }
    EXPECT_EQ(svc::reportTypeLook(u"comment"_qs).icon, u"comment"_qs);
    EXPECT_EQ(svc::reportTypeLook(u"review"_qs).icon, u"star"_qs);
    EXPECT_EQ(svc::reportTypeLook(u"user"_qs).icon, u"person"_qs);
    EXPECT_EQ(svc::reportTypeLook(u"market_entry"_qs).icon, u"report"_qs);
    EXPECT_EQ(svc::reportTypeLook(u"conversation"_qs).colour, svc::reportTypeLook(u"message"_qs).colour);
}

TEST(ReportBoardTest, ContentComesFromTheCommentTheReviewOrTheDetails)
{
    UserContentReport message = report("message", "pending");
    message.additionalDetails = u"rude words"_qs;
    struct Case
    {
        UserContentReport report;
        svc::ReportContentSource source;
        std::optional<qint64> id;
        QString details;
    };
    const Case cases[] = {
        {report("comment", "pending", "42"), svc::ReportContentSource::comment, 42, {}},
        {report("review", "pending", "9"), svc::ReportContentSource::review, 9, {}},
        {report("comment", "pending", "abc"), svc::ReportContentSource::comment, std::nullopt, {}},
        {report("comment", "pending", "4.5"), svc::ReportContentSource::comment, std::nullopt, {}},
        {message, svc::ReportContentSource::details, std::nullopt, u"rude words"_qs},
        {report("market_entry", "pending"), svc::ReportContentSource::details, std::nullopt, {}},
        {report("user", "pending"), svc::ReportContentSource::none, std::nullopt, {}},
        {report("conversation", "pending"), svc::ReportContentSource::none, std::nullopt, {}},
    };
    for (const Case &c : cases) {
        const svc::ReportContentRequest request = svc::reportContentRequest(c.report);
        EXPECT_EQ(request.source, c.source) << c.report.contentType.toStdString();
        EXPECT_EQ(request.id, c.id) << c.report.contentId.toStdString();
        EXPECT_EQ(request.details, c.details);
    }
}
