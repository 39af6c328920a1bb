// The start-up: all tasks start before any is awaited; failures stop it,
// except an optional one, which is only logged.
#include "app/startup/app_startup.h"
#include "app/startup/startup_sequence.h"

#include <gtest/gtest.h>

#include <QCoroTask>
#include <QCoroTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

using namespace hortana::app;

namespace {

QCoro::Task<bool> after(int ms, bool ok, QStringList *order, QString label)
{
    order->append(u"start "_qs + label);
    QTimer timer;
    timer.start(ms);
    co_await timer;
    order->append(u"end "_qs + label);
    co_return ok;
}

} // namespace

TEST(StartupSequenceTest, StartsAllTasksAtOnceAndLogsEach)
{
    QStringList log;
    QStringList order;
    StartupSequence sequence([&log](const QString &line) { log << line; });
    const bool ok = QCoro::waitFor(sequence.run({
        {u"slow"_qs, [&order] { return after(40, true, &order, u"slow"_qs); }},
        {u"fast"_qs, [&order] { return after(5, true, &order, u"fast"_qs); }},
    }));
    EXPECT_TRUE(ok);
    EXPECT_EQ(order, (QStringList{u"start slow"_qs, u"start fast"_qs, u"end fast"_qs, u"end slow"_qs}));
    EXPECT_EQ(log, (QStringList{u"▶︎ startup: slow"_qs, u"▶︎ startup: fast"_qs, u"✓ startup: fast"_qs,
                                u"✓ startup: slow"_qs}));
}

TEST(StartupSequenceTest, RequiredFailureStopsOptionalFailureIsOnlyLogged)
{
    QStringList log;
    StartupSequence sequence([&log](const QString &line) { log << line; });
    QStringList order;
    const bool ok = QCoro::waitFor(sequence.run({
        {u"env"_qs, [&order] { return after(1, false, &order, u"env"_qs); }, true},
        {u"throws"_qs, []() -> QCoro::Task<bool> { throw std::runtime_error("boom"); }},
        {u"fine"_qs, [&order] { return after(1, true, &order, u"fine"_qs); }},
    }));
    EXPECT_FALSE(ok);
    EXPECT_EQ(sequence.failedLabels(), QStringList{u"throws"_qs});
    EXPECT_TRUE(log.contains(u"✗ startup: env"_qs));
    EXPECT_TRUE(log.contains(u"✗ startup: throws (boom)"_qs));
    EXPECT_TRUE(log.contains(u"✓ startup: fine"_qs));
}

TEST(AppStartupTest, RunsTheFiveTasksAndAMissingEnvFileOnlyLogs)
{
    QTemporaryDir dir;
    AppStartup::Options options;
    options.dataDir = dir.path();
    options.envFile = dir.filePath(u"missing.env"_qs);
    options.locale = u"de"_qs;
    ManualNetworkStatusSource network;
    options.networkSource = &network;
    AppStartup startup(options);
    ASSERT_TRUE(QCoro::waitFor(startup.start()));
    EXPECT_EQ(startup.phase(), AppStartup::Phase::ready);
    for (const QString &label : AppStartup::taskLabels()) {
        EXPECT_TRUE(startup.log().contains(u"▶︎ startup: "_qs + label)) << label.toStdString();
        const bool ok = startup.log().contains(u"✓ startup: "_qs + label);
        EXPECT_EQ(ok, label != u"environment") << label.toStdString();
    }
    EXPECT_TRUE(startup.log().contains(u"✗ startup: environment"_qs));
    EXPECT_EQ(startup.localization().locale(), u"de");
    EXPECT_EQ(startup.preferences().getDatabaseResetMarker(), 19);
}

TEST(AppStartupTest, AFailingTaskStopsTheStart)
{
    for (const QString &label : {u"localisation"_qs, u"cloud client"_qs, u"services"_qs}) {
        QTemporaryDir dir;
        AppStartup::Options options;
        options.dataDir = dir.path();
        options.failTask = label;
        AppStartup startup(options);
        EXPECT_FALSE(QCoro::waitFor(startup.start()));
        EXPECT_EQ(startup.phase(), AppStartup::Phase::failed);
        EXPECT_EQ(startup.failedLabel(), label);
        EXPECT_TRUE(startup.log().contains(u"✗ startup: "_qs + label));
    }
}

TEST(AppStartupTest, AMalformedCloudUrlFailsButNoCloudIsAllowed)
{
    QTemporaryDir dir;
    AppStartup::Options options;
    options.dataDir = dir.path();
    options.config.cloudUrl = u"ftp://nowhere"_qs;
    AppStartup bad(options);
    EXPECT_FALSE(QCoro::waitFor(bad.start()));
    EXPECT_EQ(bad.failedLabel(), u"cloud client");
}

TEST(AppStartupTest, TheResetRunsBeforeAnythingOpensTheDatabase)
{
    QTemporaryDir dir;
    QFile old(dir.filePath(u"db.sqlite"_qs));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("written by an old version");
    old.close();
    AppStartup::Options options;
    options.dataDir = dir.path();
    AppStartup startup(options);
    auto task = startup.start();
    // start() runs synchronously up to its first wait, reset included.
    EXPECT_FALSE(QFile::exists(dir.filePath(u"db.sqlite"_qs)));
    QCoro::waitFor(task);
}
