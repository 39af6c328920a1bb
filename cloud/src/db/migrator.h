// Applies the SQL migrations in name order, once each, recording them.
#pragma once

#include "db/pg_connection.h"

#include <QStringList>

namespace hortana::cloud {

class Migrator final
{
public:
    // `directory` holds the *.sql files (":/migrations" for the built-in ones).
    explicit Migrator(QString directory = QStringLiteral(":/migrations"));

    // Applies every migration not yet recorded, each in its own transaction,
    // and returns the names applied now. Throws PgError and stops at the
    // first failing file, which is left unrecorded.
    QStringList apply(PgConnection &connection) const;

    [[nodiscard]] QStringList available() const;

private:
    QString m_directory;
};

} // namespace hortana::cloud
