// The "KEY=value" lines of an environment file such as assets/config/.env.
#pragma once

#include <QHash>
#include <QString>

namespace hortana::domain {

class EnvFile final
{
public:
    // Blank lines and lines starting with '#' are skipped; values may be quoted.
    [[nodiscard]] static EnvFile parse(const QString &text);

    [[nodiscard]] QString value(const QString &key) const { return m_values.value(key); }
    [[nodiscard]] bool contains(const QString &key) const { return m_values.contains(key); }

private:
    QHash<QString, QString> m_values;
};

} // namespace hortana::domain
