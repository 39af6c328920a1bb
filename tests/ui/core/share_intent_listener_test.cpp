// Content shared into the app: a later start of the real app binary with
// --share-text and --share-file hands them over the single-instance socket to
// the listener around the pages; malformed hand-overs reach nobody.
#include "support/ui_harness.h"
#include "support/zero_timers.h"

#include "app/deeplinks/share_intent_service.h"
#include "app/deeplinks/single_instance.h"

#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using hortana::app::ShareIntentService;
using hortana::app::SharedIntentPayload;
using hortana::app::SingleInstance;
using hortana::test::UiHarness;

namespace {

QVariantMap lastShared(const UiHarness &ui)
{
    return ui.object(u"shareIntentListener"_qs)->property("lastShared").toMap();
}

bool loadListener(UiHarness &ui)
{
    const bool loaded = ui.loadPage(u"Hortana.Core"_qs, u"ShareIntentListener"_qs, {}, {480, 320});
    if (!loaded)
        ADD_FAILURE() << ui.errors().join(u'\n').toStdString();
    return loaded;
}

} // namespace

TEST(NavShareIntentTest, ASecondStartHandsItsTextAndFileToTheListener)
{
    QTemporaryDir runtime;
    QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    SingleInstance running(runtime.filePath(u"hortana-instance"_qs));
    ASSERT_TRUE(running.listen());
    QObject::connect(&running, &SingleInstance::shareReceived, &ShareIntentService::instance(),
                     &ShareIntentService::publish);
    UiHarness ui;
    ASSERT_TRUE(loadListener(ui));

    QTemporaryDir files;
    QFile photo(files.filePath(u"beet plan.txt"_qs));
    ASSERT_TRUE(photo.open(QIODevice::WriteOnly));
    photo.write("rows of beetroot");
    photo.close();

    QProcess second;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"XDG_RUNTIME_DIR"_qs, runtime.path());
    second.setProcessEnvironment(env);
    second.setProcessChannelMode(QProcess::MergedChannels);
    // The file is named relative to the second start's folder.
    second.setWorkingDirectory(files.path());
    const QString text = u"Mulch the beds\nbefore winter"_qs;
    second.start(qEnvironmentVariable("HORTANA_APP_BINARY"),
                 {u"--share-text"_qs, text, u"--share-file"_qs, u"beet plan.txt"_qs, u"--share-file"_qs, u"missing.jpg"_qs});
    ASSERT_TRUE(second.waitForStarted(10000));
    ASSERT_TRUE(UiHarness::waitFor([&] { return second.state() == QProcess::NotRunning; }, 20000))
        << second.readAll().toStdString();
    EXPECT_EQ(second.exitCode(), 0) << second.readAll().toStdString();
    ASSERT_TRUE(UiHarness::waitFor([&] { return !lastShared(ui).isEmpty(); }));
    const QVariantMap shared = lastShared(ui);
    EXPECT_EQ(shared.value(u"text"_qs).toString(), text);
    // The file that does not exist is left out.
    EXPECT_EQ(shared.value(u"files"_qs).toStringList(), QStringList{photo.fileName()});
    ui.screenshot(u"share_intent_listener"_qs);
}

TEST(NavShareIntentTest, TheShareTheAppStartedWithWaitsForTheFirstListener)
{
    ShareIntentService::instance().setLaunchPayload(SharedIntentPayload{u"Hello garden"_qs, {}});
    UiHarness ui;
    ASSERT_TRUE(loadListener(ui));
    ASSERT_TRUE(UiHarness::waitFor([&] { return !lastShared(ui).isEmpty(); }));
    EXPECT_EQ(lastShared(ui).value(u"text"_qs).toString(), u"Hello garden");
    // Taken once: a second listener does not see it again.
    UiHarness again;
    ASSERT_TRUE(loadListener(again));
    // A share taken at loading is handed over on a zero timer.
    ASSERT_TRUE(hortana::test::earlierZeroTimersFired());
    EXPECT_TRUE(lastShared(again).isEmpty());
}

TEST(NavShareIntentTest, OnlyWellFormedSharesWithTextOrExistingFilesGetThrough)
{
    QTemporaryDir dir;
    QFile file(dir.filePath(u"seeds.csv"_qs));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const SharedIntentPayload both{u"Zeilen\nmit Umbruch"_qs, {file.fileName()}};
    EXPECT_EQ(SharedIntentPayload::fromMessage(both.toMessage()), both);

    struct Case
    {
        const char *label;
        QByteArray line;
    };
    const Case refused[] = {
        {"not a share", QByteArray("link hortana://gp/1")},
        {"not base64", QByteArray("share !!!")},
        {"not JSON", QByteArray("share ") + QByteArray("{text").toBase64()},
        {"a list, no object", QByteArray("share ") + QByteArray("[1,2]").toBase64()},
        {"nothing shared", QByteArray("share ") + QByteArray(R"({"text":"","files":[]})").toBase64()},
        {"a relative path", QByteArray("share ") + QByteArray(R"({"files":["seeds.csv"]})").toBase64()},
        {"a file that is gone", QByteArray("share ") +
                                    (R"({"files":[")" + dir.filePath(u"gone.csv"_qs).toUtf8() + R"("]})").toBase64()},
        {"a folder", QByteArray("share ") + (R"({"files":[")" + dir.path().toUtf8() + R"("]})").toBase64()},
    };
    for (const Case &c : refused)
        EXPECT_FALSE(SharedIntentPayload::fromMessage(c.line).has_value()) << c.label;

    // A text with a wrongly typed file list keeps its text.
    const auto textOnly = SharedIntentPayload::fromMessage(
        QByteArray("share ") + QByteArray(R"({"text":"Kale","files":"x"})").toBase64());
    ASSERT_TRUE(textOnly);
    EXPECT_EQ(textOnly->text, u"Kale");
    EXPECT_TRUE(textOnly->files.isEmpty());

    // Nothing to share: no payload from the command line either.
    EXPECT_FALSE(SharedIntentPayload::fromArguments(QString(), {u"nope.jpg"_qs}, dir.path()));
    const auto relative = SharedIntentPayload::fromArguments(QString(), {u"seeds.csv"_qs}, dir.path());
    ASSERT_TRUE(relative);
    EXPECT_EQ(relative->files, QStringList{file.fileName()});
}
