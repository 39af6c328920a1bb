// RAII wrappers over the SQLite C API: one connection, its prepared statements, result rows.
#pragma once

#include "infrastructure/db/sql_value.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>
#include <span>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace hortana::infrastructure::db {

class TableDescription;

// The names of a result's columns, shared by all rows of one result. It also remembers,
// per table description and prefix, where each of the table's columns sits, so that
// reading many rows resolves the names once.
class ResultColumns {
public:
    explicit ResultColumns(QStringList names);

    [[nodiscard]] const QStringList &names() const noexcept { return m_names; }
    [[nodiscard]] int indexOf(const QString &name) const { return m_index.value(name, -1); }
    // Position of each column of the table under prefix + "." (or bare), -1 when missing.
    [[nodiscard]] const std::vector<int> &positionsFor(const TableDescription &table,
                                                       const QString &prefix) const;

private:
    struct Positions {
        const TableDescription *table;
        QString prefix;
        std::vector<int> positions;
    };
    QStringList m_names;
    QHash<QString, int> m_index;
    mutable std::vector<Positions> m_positions;
};

// One result row: a value per result column.
class ResultRow {
public:
    ResultRow(std::shared_ptr<const ResultColumns> columns, std::vector<SqlValue> values)
        : m_columns(std::move(columns)), m_values(std::move(values))
    {
    }

    [[nodiscard]] const ResultColumns &columns() const noexcept { return *m_columns; }
    [[nodiscard]] int size() const noexcept { return static_cast<int>(m_values.size()); }
    [[nodiscard]] const SqlValue &at(int index) const { return m_values.at(static_cast<size_t>(index)); }
    // The value under a result column name; NULL when the result has no such column.
    [[nodiscard]] SqlValue value(const QString &name) const;
    [[nodiscard]] bool contains(const QString &name) const { return m_columns->indexOf(name) >= 0; }

private:
    std::shared_ptr<const ResultColumns> m_columns;
    std::vector<SqlValue> m_values;
};

class SqliteConnection;

class SqliteStatement {
public:
    SqliteStatement(SqliteConnection &connection, const QString &sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement &) = delete;
    SqliteStatement &operator=(const SqliteStatement &) = delete;
    SqliteStatement(SqliteStatement &&other) noexcept;
    SqliteStatement &operator=(SqliteStatement &&) = delete;

    // Parameters are numbered from 1, as in SQLite.
    void bind(int index, const SqlValue &value);
    void bindAll(std::span<const SqlValue> values);
    // Steps once: true while a row is available.
    [[nodiscard]] bool step();
    void reset();
    // Runs to completion, ignoring any rows.
    void run();

    [[nodiscard]] int columnCount() const;
    [[nodiscard]] SqlValue column(int index) const;
    [[nodiscard]] const std::shared_ptr<const ResultColumns> &resultColumns();
    [[nodiscard]] ResultRow row();
    // Steps through all rows.
    [[nodiscard]] std::vector<ResultRow> rows();

    [[nodiscard]] sqlite3_stmt *handle() const noexcept { return m_stmt; }

private:
    SqliteConnection *m_connection;
    sqlite3_stmt *m_stmt = nullptr;
    std::shared_ptr<const ResultColumns> m_columns;
};

class SqliteConnection {
public:
    // Opens (and creates) the file; ":memory:" gives a private in-memory database.
    explicit SqliteConnection(const QString &path);
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection &) = delete;
    SqliteConnection &operator=(const SqliteConnection &) = delete;

    // Runs one or more statements without parameters.
    void execute(const QString &sql);
    // Runs one statement with bound parameters and returns its rows.
    std::vector<ResultRow> query(const QString &sql, std::span<const SqlValue> args = {});
    void run(const QString &sql, std::span<const SqlValue> args = {});

    [[nodiscard]] qint64 lastInsertRowId() const;
    [[nodiscard]] int changes() const;
    [[nodiscard]] bool inTransaction() const;
    [[nodiscard]] sqlite3 *handle() const noexcept { return m_db; }

    // Throws SqliteError with the connection's last message when code is an error.
    void check(int code, const QString &context) const;

private:
    sqlite3 *m_db = nullptr;
};

// BEGIN on construction; ROLLBACK unless commit() was called.
class SqliteTransaction {
public:
    explicit SqliteTransaction(SqliteConnection &connection);
    ~SqliteTransaction();
    SqliteTransaction(const SqliteTransaction &) = delete;
    SqliteTransaction &operator=(const SqliteTransaction &) = delete;
    void commit();

private:
    SqliteConnection &m_connection;
    bool m_done = false;
};

} // namespace hortana::infrastructure::db
