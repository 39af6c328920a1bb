// A local cloud of one test's own, run by scripts/dev-cloud.
#include "support/own_cloud.h"

#include <QDir>
#include <QFile>
#include <QProcess>

namespace hortana::test {

namespace {

// Generous: only a hanging start or stop reaches it.
constexpr int scriptTimeoutMs = 300000;

QString runDevCloud(const QStringList &args, bool *ok)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(qEnvironmentVariable("HORTANA_SOURCE_DIR") + u"/scripts/dev-cloud"_qs,
                  args + QStringList{u"--server"_qs, qEnvironmentVariable("HORTANA_CLOUD_SERVER")});
    *ok = process.waitForFinished(scriptTimeoutMs) && process.exitStatus() == QProcess::NormalExit
          && process.exitCode() == 0;
    return QString::fromUtf8(process.readAll());
}

} // namespace

OwnCloud::OwnCloud(const QStringList &startOptions)
    : m_data(QDir::tempPath() + u"/hortana-own-cloud-XXXXXX"_qs)
    , m_sharedEnvFile(qgetenv("HORTANA_CLOUD_ENV_FILE"))
{
    if (!m_data.isValid()) {
        m_error = u"no folder for the cloud: "_qs + m_data.errorString();
        return;
    }
    bool ok = false;
    const QString output = runDevCloud(QStringList{u"start"_qs, u"--data"_qs, m_data.path()} + startOptions, &ok);
    if (!ok || !QFile::exists(envFile())) {
        m_error = u"dev-cloud start failed: "_qs + output;
        return;
    }
    qputenv("HORTANA_CLOUD_ENV_FILE", envFile().toLocal8Bit());
}

OwnCloud::~OwnCloud()
{
    qputenv("HORTANA_CLOUD_ENV_FILE", m_sharedEnvFile);
    if (!m_data.isValid())
        return;
    bool ok = false;
    (void)runDevCloud({u"stop"_qs, u"--data"_qs, m_data.path()}, &ok);
    // The cluster lies outside the folder when the database's own user could not enter it.
    QFile pgDir(m_data.filePath(u"pgdir"_qs));
    if (pgDir.open(QIODevice::ReadOnly)) {
        const QString dir = QString::fromUtf8(pgDir.readAll()).trimmed();
        if (!dir.isEmpty() && !dir.startsWith(m_data.path()))
            QDir(dir).removeRecursively();
    }
}

} // namespace hortana::test
