// Uncaught errors are sorted; three fatal ones within 30 s switch to the crash screen.
#include "app/errors/global_error_handler.h"

#include "domain/core/logger.h"

#include <gtest/gtest.h>

using hortana::app::GlobalErrorHandler;
using Sort = GlobalErrorHandler::Sort;

namespace {
struct LogCapture
{
    QStringList levels;
    hortana::domain::LogSink previous;
    LogCapture()
    {
        previous = hortana::domain::setLogSink(
            [this](const QString &level, const QString &, const QString &, const QString &) { levels << level; });
    }
    ~LogCapture() { hortana::domain::setLogSink(previous); }
};
} // namespace

TEST(GlobalErrorHandlerTest, SortsEachErrorAndLogsAccordingly)
{
    bool offline = true;
    GlobalErrorHandler handler([&offline] { return offline; });
    struct Case
    {
        const char *error;
        bool offline;
        Sort expected;
        const char *logged;
    };
    const Case cases[] = {
        {"RealtimeSubscribeException: channelError", false, Sort::transientRealtime, nullptr},
        {"SocketException: Failed host lookup: 'x'", true, Sort::expectedOffline, nullptr},
        {"SocketException: Failed host lookup: 'x'", false, Sort::error, "error"},
        {"SqliteException: database disk image is malformed", false, Sort::fatal, "fatal"},
        {"type 'Null' is not a subtype of 'String'", false, Sort::error, "error"},
    };
    for (const Case &c : cases) {
        LogCapture logs;
        offline = c.offline;
        EXPECT_EQ(handler.handle(QString::fromUtf8(c.error)), c.expected) << c.error;
        EXPECT_EQ(logs.levels, c.logged ? QStringList{QString::fromLatin1(c.logged)} : QStringList{}) << c.error;
    }
    EXPECT_EQ(GlobalErrorHandler::fatalMarkers().size(), 10);
}

TEST(GlobalErrorHandlerTest, ThreeFatalErrorsWithinThirtySecondsCrash)
{
    LogCapture logs;
    GlobalErrorHandler handler;
    QDateTime now = QDateTime::fromSecsSinceEpoch(1800000000, Qt::UTC);
    handler.setClock([&now] { return now; });
    const QString fatal = u"out of memory\nat frame 1"_qs;

    handler.handle(fatal);
    now = now.addSecs(20);
    handler.handle(fatal);
    now = now.addSecs(15); // the first is now 35 s old
    handler.handle(fatal);
    EXPECT_FALSE(handler.crashed());
    now = now.addSecs(5);
    handler.handle(fatal, u"stack line"_qs);
    EXPECT_TRUE(handler.crashed());
    EXPECT_EQ(handler.crashLine(), u"out of memory");
    EXPECT_TRUE(handler.crashDetails().contains(u"stack line"));

    handler.clearCrash();
    EXPECT_FALSE(handler.crashed());
    handler.handle(fatal);
    EXPECT_FALSE(handler.crashed()) << "the count starts again after a restart";
}
