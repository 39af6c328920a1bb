// A local cloud of one test's own, for a test that changes what all tests on
// the shared cloud see (a schedule the whole cloud has one of, say): started
// in a folder of its own and stopped at the end. While it lives,
// HORTANA_CLOUD_ENV_FILE names it, so the fixtures' clients and their direct
// database link talk to it.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace hortana::test {

class OwnCloud
{
public:
    // `startOptions` go to scripts/dev-cloud's start (a picture source of the server's, say).
    explicit OwnCloud(const QStringList &startOptions = {});
    ~OwnCloud();
    OwnCloud(const OwnCloud &) = delete;
    OwnCloud &operator=(const OwnCloud &) = delete;

    // Empty when the cloud runs; else what went wrong.
    [[nodiscard]] const QString &error() const { return m_error; }
    [[nodiscard]] QString envFile() const { return m_data.filePath(QStringLiteral("env")); }

private:
    QTemporaryDir m_data;
    QByteArray m_sharedEnvFile;
    QString m_error;
};

} // namespace hortana::test
