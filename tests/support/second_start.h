// A second start of the app program with a link, as a desktop opens a link while the app
// runs: the second start hands the link to the running one (here `links`, listening under a
// runtime folder of its own) and ends.
#pragma once

#include "app/deeplinks/app_links.h"
#include "app/deeplinks/single_instance.h"
#include "support/ui_harness.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace hortana::test {

inline ::testing::AssertionResult secondStartHandsOver(app::AppLinks &links, const QString &link,
                                                       int timeoutMs = 20000)
{
    QTemporaryDir runtime;
    QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    app::SingleInstance running(runtime.filePath(QStringLiteral("hortana-instance")));
    if (!running.listen())
        return ::testing::AssertionFailure() << "the running side cannot listen";
    QObject::connect(&running, &app::SingleInstance::linkReceived, &links, &app::AppLinks::deliver);

    QProcess second;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    second.setProcessEnvironment(env);
    second.setProcessChannelMode(QProcess::MergedChannels);
    second.start(qEnvironmentVariable("HORTANA_APP_BINARY"), {link});
    if (!second.waitForStarted(10000))
        return ::testing::AssertionFailure() << "the second start did not start";
    // The event loop runs while the second start talks to this one.
    if (!UiHarness::waitFor([&] { return second.state() == QProcess::NotRunning; }, timeoutMs))
        return ::testing::AssertionFailure() << "the second start did not end: " << second.readAll().toStdString();
    if (second.exitStatus() != QProcess::NormalExit || second.exitCode() != 0)
        return ::testing::AssertionFailure() << "the second start ended with " << second.exitCode() << ": "
                                             << second.readAll().toStdString();
    return ::testing::AssertionSuccess();
}

} // namespace hortana::test
