// The real program: started against the local cloud under Xvfb, it runs the
// five start-up tasks and keeps its window open.
#include "support/app_process.h"
#include "support/cloud_env.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

TEST(AppProcessTest, StartsUnderXvfbAndLogsTheFiveTasks)
{
    QTemporaryDir home;
    QProcess app;
    // The tasks' lines are info lines of the app's log, shown when asked for.
    QProcessEnvironment env = hortana::test::appProcessEnvironment(home);
    env.insert(u"QT_LOGGING_RULES"_qs, u"hortana.app.info=true"_qs);
    ASSERT_TRUE(hortana::test::startAppProcess(app, env));
    QString output;
    const bool allStarted = QTest::qWaitFor(
        [&] {
            output += QString::fromUtf8(app.readAll());
            return output.count(u"✓ startup: "_qs) >= 5;
        },
        20000);
    EXPECT_TRUE(allStarted) << output.toStdString();
    for (const char *label : {"localisation", "preferences", "cloud client", "services"})
        EXPECT_TRUE(output.contains(u"✓ startup: "_qs + QLatin1String(label))) << label;
    EXPECT_TRUE(output.contains(u"▶︎ startup: environment"_qs));
    EXPECT_EQ(app.state(), QProcess::Running) << "the window stays open";
    app.terminate();
    if (!app.waitForFinished(5000))
        app.kill();
}

// The areas' debug lines are off by default; the environment's logging rules bring them back.
TEST(AppProcessTest, TheLoggingRulesOfTheEnvironmentBringTheDebugLinesBack)
{
    QTemporaryDir home;
    QProcess app;
    QProcessEnvironment env = hortana::test::appProcessEnvironment(home);
    env.insert(u"QT_LOGGING_RULES"_qs, u"hortana.*.debug=true"_qs);
    ASSERT_TRUE(hortana::test::startAppProcess(app, env));
    QString output;
    // The garden session's first look for a user, right after the start.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            output += QString::fromUtf8(app.readAll());
            return output.contains(u"hortana.app: GardenSession"_qs);
        },
        30000))
        << output.toStdString();
    app.terminate();
    if (!app.waitForFinished(5000))
        app.kill();
}

TEST(AppProcessTest, HelpAndVersionAnswerWithoutAWindow)
{
    for (const char *option : {"--help", "--version"}) {
        QProcess app;
        app.start(qEnvironmentVariable("HORTANA_APP_BINARY"), {QString::fromLatin1(option)});
        ASSERT_TRUE(app.waitForFinished(10000)) << option;
        EXPECT_EQ(app.exitCode(), 0) << option;
        EXPECT_TRUE(app.readAllStandardOutput().contains("ortana")) << option;
    }
}
