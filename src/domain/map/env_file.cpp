// Parsing of environment files.
#include "domain/map/env_file.h"

#include <QStringList>

namespace hortana::domain {

EnvFile EnvFile::parse(const QString &text)
{
    EnvFile file;
    for (const QString &raw : text.split(u'\n')) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const qsizetype eq = line.indexOf(u'=');
        if (eq <= 0)
            continue;
        QString key = line.left(eq).trimmed();
        if (key.startsWith(u"export "_qs))
            key = key.mid(7).trimmed();
        QString value = line.mid(eq + 1).trimmed();
        if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') && value.back() == value.front())
            value = value.mid(1, value.size() - 2);
        file.m_values.insert(key, value);
    }
    return file;
}

} // namespace hortana::domain
