// The environment file.
#include "app/config/env_file.h"

#include <QFile>

namespace hortana::app {

bool EnvFile::load(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QHash<QString, QString> values;
    for (const QByteArray &raw : file.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const qsizetype eq = line.indexOf(u'=');
        if (eq <= 0)
            continue;
        QString value = line.mid(eq + 1).trimmed();
        if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') && value.back() == value.front())
            value = value.mid(1, value.size() - 2);
        values.insert(line.left(eq).trimmed(), value);
    }
    m_values = std::move(values);
    m_loaded = true;
    return true;
}

QString EnvFile::value(const QString &key) const
{
    if (!m_loaded)
        throw EnvNotInitializedError();
    if (QString fromProcess = qEnvironmentVariable(key.toLocal8Bit().constData()); !fromProcess.isEmpty())
        return fromProcess;
    return m_values.value(key);
}

} // namespace hortana::app
