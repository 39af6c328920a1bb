// The database of a running dev cloud, for the benchmarks that start their
// own server over it: found from the data folder given on the command line
// (default: the test fixture's folder).
#pragma once

#include <QCoreApplication>
#include <QFile>
#include <QString>

#include <cstdio>
#include <optional>

namespace hortana::bench {

inline QString readDevCloudFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).trimmed() : QString();
}

// The data folder given on the command line, or the test fixture's.
inline QString devCloudDataDir(int argc, char *argv[])
{
    return argc > 1 ? QString::fromLocal8Bit(argv[1]) : QCoreApplication::applicationDirPath() + u"/../test-cloud"_qs;
}

// One KEY=value line of the folder's "env" file (URL, keys, demo account); empty when missing.
inline QString devCloudEnvValue(const QString &dataDir, const QString &key)
{
    const QString env = readDevCloudFile(dataDir + u"/env"_qs);
    for (const QString &line : env.split(u'\n'))
        if (line.startsWith(key + u'='))
            return line.mid(key.size() + 1);
    return {};
}

// The owner's connection string, or nullopt (with the reason printed) when no dev cloud runs there.
inline std::optional<QString> devCloudConninfo(int argc, char *argv[], const char *program)
{
    const QString data = devCloudDataDir(argc, argv);
    const QString port = readDevCloudFile(data + u"/pg.port"_qs);
    if (port.isEmpty()) {
        std::fprintf(stderr, "%s: no running dev cloud in %s (scripts/dev-cloud start --data DIR)\n", program,
                     qPrintable(data));
        return std::nullopt;
    }
    return u"host=127.0.0.1 port=%1 dbname=hortana user=postgres password=%2"_qs.arg(
        port, readDevCloudFile(data + u"/pg-password"_qs));
}

// A running dev cloud's address and settings, or nullopt (with the reason printed) when its
// data folder names none.
struct DevCloudSettings
{
    QString dataDir;
    QString url;
    [[nodiscard]] QString value(const char *key) const { return devCloudEnvValue(dataDir, QString::fromLatin1(key)); }
};

inline std::optional<DevCloudSettings> runningDevCloud(int argc, char *argv[], const char *program)
{
    DevCloudSettings settings{devCloudDataDir(argc, argv), {}};
    settings.url = settings.value("HORTANA_CLOUD_URL");
    if (settings.url.isEmpty()) {
        std::fprintf(stderr, "%s: no running dev cloud in %s (scripts/dev-cloud start --data DIR)\n", program,
                     qPrintable(settings.dataDir));
        return std::nullopt;
    }
    return settings;
}

} // namespace hortana::bench
