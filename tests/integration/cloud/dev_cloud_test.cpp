// The local cloud start script: health, reuse of a running cloud, clean stop.
#include "support/cloud_env.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QTemporaryDir>

#include <csignal>

using hortana::test::CloudEnv;

namespace {

int httpStatus(const QString &url)
{
    QNetworkAccessManager manager;
    QNetworkRequest request{QUrl(url)};
    request.setTransferTimeout(5000);
    QNetworkReply *reply = manager.get(request);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    reply->deleteLater();
    return status;
}

QString devCloud(const QStringList &args, int *exitCode)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(qEnvironmentVariable("HORTANA_SOURCE_DIR") + u"/scripts/dev-cloud"_qs,
                  args + QStringList{u"--server"_qs, qEnvironmentVariable("HORTANA_CLOUD_SERVER")});
    process.waitForFinished(180000);
    *exitCode = process.exitCode();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// A zombie counts as gone: on some machines nothing reaps orphans.
bool processAlive(qint64 pid)
{
    if (pid <= 0 || ::kill(pid_t(pid), 0) != 0)
        return false;
    QFile stat(u"/proc/%1/stat"_qs.arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray line = stat.readAll();
    const qsizetype close = line.lastIndexOf(')');
    return close < 0 || line.mid(close + 2, 1) != "Z";
}

qint64 pidFrom(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    return file.readLine().trimmed().toLongLong();
}

} // namespace

TEST(DevCloudTest, FixtureCloudAnswersHealth)
{
    const auto env = CloudEnv::fixture();
    ASSERT_TRUE(env) << "no fixture env file";
    EXPECT_TRUE(env->url.startsWith(u"http://127.0.0.1:"));
    EXPECT_FALSE(env->anonKey.isEmpty());
    EXPECT_NE(env->anonKey, env->serviceKey);
    EXPECT_EQ(httpStatus(env->url + u"/auth/v1/health"_qs), 200);
}

TEST(DevCloudTest, SecondStartReusesAndStopLeavesNothingRunning)
{
    // A blank in the path, as in a checkout under "My projects"; open to the
    // database's own user (when run as root), so the cluster and its socket lie inside.
    QTemporaryDir data(QDir::tempPath() + u"/hortana dev cloud-XXXXXX"_qs);
    ASSERT_TRUE(data.isValid());
    ASSERT_TRUE(QFile::setPermissions(data.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                                       | QFileDevice::ReadOther | QFileDevice::ExeOther));
    int code = -1;
    const QString first = devCloud({u"start"_qs, u"--data"_qs, data.path()}, &code);
    ASSERT_EQ(code, 0) << first.toStdString();
    const auto env = CloudEnv::fromFile(data.filePath(u"env"_qs));
    ASSERT_TRUE(env);
    EXPECT_TRUE(first.contains(u"HORTANA_CLOUD_URL="_qs + env->url));
    EXPECT_EQ(httpStatus(env->url + u"/auth/v1/health"_qs), 200);
    const qint64 serverPid = pidFrom(data.filePath(u"server.pid"_qs));
    ASSERT_TRUE(processAlive(serverPid));
    QFile pgDirFile(data.filePath(u"pgdir"_qs));
    ASSERT_TRUE(pgDirFile.open(QIODevice::ReadOnly));
    const QString pgDir = QString::fromUtf8(pgDirFile.readAll()).trimmed();
    const qint64 postgresPid = pidFrom(pgDir + u"/cluster/postmaster.pid"_qs);
    ASSERT_TRUE(processAlive(postgresPid));

    const QString second = devCloud({u"start"_qs, u"--data"_qs, data.path()}, &code);
    ASSERT_EQ(code, 0);
    EXPECT_EQ(second, first);
    EXPECT_EQ(pidFrom(data.filePath(u"server.pid"_qs)), serverPid);

    devCloud({u"stop"_qs, u"--data"_qs, data.path()}, &code);
    EXPECT_EQ(code, 0);
    EXPECT_FALSE(processAlive(serverPid));
    EXPECT_FALSE(processAlive(postgresPid));

    // A killed run leaves stale pid files behind; the next start cleans them up.
    QFile stale(data.filePath(u"server.pid"_qs));
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write("999999\n");
    stale.close();
    const QString third = devCloud({u"start"_qs, u"--data"_qs, data.path()}, &code);
    ASSERT_EQ(code, 0) << third.toStdString();
    const auto again = CloudEnv::fromFile(data.filePath(u"env"_qs));
    ASSERT_TRUE(again);
    EXPECT_EQ(again->anonKey, env->anonKey) << "keys are made once per data folder";
    EXPECT_EQ(httpStatus(again->url + u"/auth/v1/health"_qs), 200);
    devCloud({u"stop"_qs, u"--data"_qs, data.path()}, &code);
    EXPECT_FALSE(processAlive(pidFrom(data.filePath(u"server.pid"_qs))));
    QDir(pgDir).removeRecursively();
}
