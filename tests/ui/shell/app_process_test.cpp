// The real program: started against the local cloud under Xvfb, it runs the
// five start-up tasks and keeps its window open.
#include "support/cloud_env.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

TEST(AppProcessTest, StartsUnderXvfbAndLogsTheFiveTasks)
{
    QTemporaryDir home;
    QProcess app;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"HOME"_qs, home.path());
    env.insert(u"XDG_DATA_HOME"_qs, home.filePath(u"data"_qs));
    env.insert(u"XDG_CONFIG_HOME"_qs, home.filePath(u"config"_qs));
    // The start needs no answering cloud: an address nobody listens on will do.
    env.insert(u"HORTANA_CLOUD_URL"_qs, u"http://127.0.0.1:9"_qs);
    app.setProcessEnvironment(env);
    app.setProcessChannelMode(QProcess::MergedChannels);
    app.start(qEnvironmentVariable("HORTANA_APP_BINARY"), {u"--language"_qs, u"en"_qs});
    ASSERT_TRUE(app.waitForStarted(10000));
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
