// A second start of the program while one runs: it hands over to the running one, which
// brings its window to the front, says so in the terminal and ends; a running one that takes
// no message keeps the second from starting beside it on the same data.
#include "app/deeplinks/single_instance.h"
#include "support/app_process.h"
#include "support/ui_harness.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QLocalServer>
#include <QTemporaryDir>

using hortana::test::UiHarness;

namespace {

struct Running
{
    const char *label;
    bool answers;  // the running start takes the second one's message
    int exitCode;  // the second start's
    const char *says;
    friend void PrintTo(const Running &running, std::ostream *out) { *out << running.label; }
};

class SecondInstanceTest : public ::testing::TestWithParam<Running>
{
};

} // namespace

TEST_P(SecondInstanceTest, ASecondStartEndsAtOnceAndSaysThatHortanaIsRunning)
{
    const Running &case_ = GetParam();
    QTemporaryDir runtime;
    QTemporaryDir home;
    QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString name = runtime.filePath(u"hortana-instance"_qs);
    hortana::app::SingleInstance running(name);
    // Holds the socket and takes no message, as an app stuck in a long task would.
    QLocalServer stuck;
    int activations = 0;
    if (case_.answers) {
        ASSERT_TRUE(running.listen());
        QObject::connect(&running, &hortana::app::SingleInstance::activationRequested, [&] { ++activations; });
    } else {
        ASSERT_TRUE(stuck.listen(name));
    }

    QProcess second;
    QProcessEnvironment env = hortana::test::appProcessEnvironment(home);
    env.insert(u"XDG_RUNTIME_DIR"_qs, runtime.path());
    ASSERT_TRUE(hortana::test::startAppProcess(second, env));
    // The event loop runs while the second start talks to this one.
    ASSERT_TRUE(UiHarness::waitFor([&] { return second.state() == QProcess::NotRunning; }, 30000))
        << "the second start ends by itself";
    const QString output = QString::fromUtf8(second.readAll());
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), case_.exitCode) << output.toStdString();
    EXPECT_TRUE(output.contains(QString::fromUtf8(case_.says))) << output.toStdString();
    EXPECT_FALSE(output.contains(u"startup:"_qs)) << "no second app starts: " << output.toStdString();
    EXPECT_EQ(activations, case_.answers ? 1 : 0) << "the running window is brought to the front";
}

INSTANTIATE_TEST_SUITE_P(
    Running, SecondInstanceTest,
    ::testing::Values(
        Running{"answering", true, 0, "Hortana is already running: its window was brought to the front."},
        Running{"not_answering", false, 1, "Hortana is already running, but it does not answer."}),
    [](const auto &info) { return std::string(info.param.label); });
