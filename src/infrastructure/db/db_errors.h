// Errors raised by the local database layer; only the data sources above it catch them.
#pragma once

#include <QString>

#include <stdexcept>

namespace hortana::infrastructure::db {

class DbError : public std::runtime_error {
public:
    explicit DbError(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message)
    {
    }
    [[nodiscard]] const QString &message() const noexcept { return m_message; }

private:
    QString m_message;
};

// A statement SQLite refused (syntax, constraint, I/O); carries SQLite's result code.
class SqliteError final : public DbError {
public:
    SqliteError(int code, const QString &message) : DbError(message), m_code(code) {}
    [[nodiscard]] int code() const noexcept { return m_code; }

private:
    int m_code;
};

// Values refused before any SQL ran: the integrity check, or a null for a NOT NULL slot.
class InvalidDataError final : public DbError {
public:
    using DbError::DbError;
};

// A stored value that cannot become a row field: NULL in a NOT NULL column, a value a
// converter cannot read back, a single-row query without a row.
class RowReadError final : public DbError {
public:
    using DbError::DbError;
};

} // namespace hortana::infrastructure::db
