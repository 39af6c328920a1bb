// Applies the SQL migrations in name order.
#include "db/migrator.h"

#include <QDir>
#include <QFile>

namespace hortana::cloud {

Migrator::Migrator(QString directory)
    : m_directory(std::move(directory))
{
}

QStringList Migrator::available() const
{
    return QDir(m_directory).entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
}

QStringList Migrator::apply(PgConnection &connection) const
{
    connection.execScript(QStringLiteral(
        "CREATE SCHEMA IF NOT EXISTS cloud_meta;"
        "CREATE TABLE IF NOT EXISTS cloud_meta.schema_migrations ("
        "  name text PRIMARY KEY, applied_at timestamptz NOT NULL DEFAULT now());"));
    // Two servers starting on one database must not apply a file twice.
    connection.exec(QStringLiteral("SELECT pg_advisory_lock(4242001)"));
    QStringList applied;
    try {
        for (const QString &name : available()) {
            const auto done = connection.exec(
                QStringLiteral("SELECT 1 FROM cloud_meta.schema_migrations WHERE name = $1"), {name});
            if (done.rows() > 0)
                continue;
            QFile file(m_directory + u'/' + name);
            if (!file.open(QIODevice::ReadOnly))
                throw PgError(QStringLiteral("58030"), QStringLiteral("cannot read migration %1").arg(name));
            const QString sql = QString::fromUtf8(file.readAll());
            connection.execScript(QStringLiteral("BEGIN"));
            try {
                connection.execScript(sql);
                connection.exec(QStringLiteral("INSERT INTO cloud_meta.schema_migrations(name) VALUES ($1)"), {name});
                connection.execScript(QStringLiteral("COMMIT"));
            } catch (const PgError &error) {
                connection.execScript(QStringLiteral("ROLLBACK"));
                throw PgError(error.code(), QStringLiteral("%1: %2").arg(name, error.message()), error.detail(),
                              error.hint());
            }
            applied << name;
        }
    } catch (...) {
        connection.exec(QStringLiteral("SELECT pg_advisory_unlock(4242001)"));
        throw;
    }
    connection.exec(QStringLiteral("SELECT pg_advisory_unlock(4242001)"));
    return applied;
}

} // namespace hortana::cloud
