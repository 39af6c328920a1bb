// The real program as a test starts it: its home and data folders under a folder of the
// test's own, a cloud address nobody listens on (a start needs no answering cloud), English,
// and its standard error merged into its output.
#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

namespace hortana::test {

[[nodiscard]] inline QProcessEnvironment appProcessEnvironment(const QTemporaryDir &home)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"HOME"_qs, home.path());
    env.insert(u"XDG_DATA_HOME"_qs, home.filePath(u"data"_qs));
    env.insert(u"XDG_CONFIG_HOME"_qs, home.filePath(u"config"_qs));
    env.insert(u"HORTANA_CLOUD_URL"_qs, u"http://127.0.0.1:9"_qs);
    return env;
}

[[nodiscard]] inline bool startAppProcess(QProcess &app, const QProcessEnvironment &env)
{
    app.setProcessEnvironment(env);
    app.setProcessChannelMode(QProcess::MergedChannels);
    app.start(qEnvironmentVariable("HORTANA_APP_BINARY"), {u"--language"_qs, u"en"_qs});
    return app.waitForStarted(10000);
}

} // namespace hortana::test
