// What a database job works with on the worker thread: typed inserts, upserts, updates,
// deletes, selects and batches over the connection, recording which tables it wrote.
#pragma once

#include "infrastructure/db/db_errors.h"
#include "infrastructure/db/sqlite_connection.h"
#include "infrastructure/db/table_macros.h"

#include <QSet>

#include <memory>
#include <optional>
#include <vector>

namespace hortana::infrastructure::db {

enum class InsertMode { Insert, InsertOrReplace, InsertOrIgnore };

// A where clause built from schema column names, with every value bound.
struct SelectQuery {
    QString where;
    std::vector<SqlValue> args;
    QString orderBy;
    std::optional<qint64> limit;
};

class DbSession {
public:
    explicit DbSession(SqliteConnection &connection) : m_connection(connection) {}

    [[nodiscard]] SqliteConnection &connection() noexcept { return m_connection; }
    // Tables written by this job, told to the watched queries once it has finished.
    [[nodiscard]] const QSet<QString> &writtenTables() const noexcept { return m_written; }
    void markWritten(const QString &table) { m_written.insert(table); }

    // Inserts a companion after the integrity check; returns the new row id.
    template<class Table>
    qint64 insert(const Table &table, const typename Table::Companion &companion, InsertMode mode = InsertMode::Insert)
    {
        return insertValues(table.description(), detail::companionToColumns(companion, false), mode,
                            [&] { return companion.toString(); });
    }
    template<class Table>
    qint64 insertRow(const Table &table, const typename Table::Row &row, InsertMode mode = InsertMode::Insert)
    {
        return insertValues(table.description(), row.toColumns(), mode, [&] { return row.toString(); });
    }
    // Insert, or on a key conflict update the given columns from the proposed row
    // ("excluded"), the insert-or-update of the data sources.
    template<class Table>
    qint64 insertOnConflictUpdate(const Table &table, const typename Table::Companion &companion)
    {
        return upsertValues(table.description(), table.createAlias(QStringLiteral("excluded")).aliasedName(),
                            detail::companionToColumns(companion, false), [&] { return companion.toString(); });
    }
    // One prepared statement for the whole batch while the columns stay the same; the
    // caller's transaction (or the batch job's own) makes it all or nothing.
    template<class Table>
    void batchInsert(const Table &table, const std::vector<typename Table::Companion> &companions,
                     InsertMode mode = InsertMode::Insert)
    {
        BatchInserter inserter(*this, table.description(), mode);
        for (const auto &companion : companions) {
            inserter.add(detail::companionToColumns(companion, false), [&] { return companion.toString(); });
        }
    }
    template<class Table>
    void batchUpsert(const Table &table, const std::vector<typename Table::Companion> &companions)
    {
        BatchInserter inserter(*this, table.description(), InsertMode::Insert,
                               table.createAlias(QStringLiteral("excluded")).aliasedName());
        for (const auto &companion : companions) {
            inserter.add(detail::companionToColumns(companion, false), [&] { return companion.toString(); });
        }
    }
    // Updates the present columns of the rows matching where; returns the changed count.
    template<class Table>
    int update(const Table &table, const typename Table::Companion &companion, const QString &where = {},
               const std::vector<SqlValue> &args = {})
    {
        return updateValues(table.description(), detail::companionToColumns(companion, false), where, args,
                            [&] { return companion.toString(); });
    }
    // Updates from a whole row: its null nullable fields are left out, so the stored
    // values of those columns stay.
    template<class Table>
    int updateRow(const Table &table, const typename Table::Row &row, const QString &where = {},
                  const std::vector<SqlValue> &args = {})
    {
        return updateValues(table.description(), row.toColumns(), where, args, [&] { return row.toString(); });
    }
    template<class Table>
    int deleteWhere(const Table &table, const QString &where = {}, const std::vector<SqlValue> &args = {})
    {
        return deleteRows(table.description(), where, args);
    }
    template<class Table>
    [[nodiscard]] std::vector<typename Table::Row> select(const Table &table, const SelectQuery &query = {})
    {
        std::vector<typename Table::Row> rows;
        forEachRow(table, query, [&rows](auto &statement, const std::vector<int> &positions) {
            detail::readRow(rows.emplace_back(), statement, positions);
        });
        return rows;
    }
    // Hands each selected row to `consume` as it is read, so that a large result
    // need not be held twice (as rows and as what the caller makes of them).
    template<class Table, class Consume>
    void forEach(const Table &table, const SelectQuery &query, Consume &&consume)
    {
        forEachRow(table, query, [&consume](auto &statement, const std::vector<int> &positions) {
            typename Table::Row row;
            detail::readRow(row, statement, positions);
            consume(std::move(row));
        });
    }
    // Exactly one row, or RowReadError.
    template<class Table>
    [[nodiscard]] typename Table::Row getSingle(const Table &table, const SelectQuery &query = {})
    {
        auto rows = select(table, query);
        if (rows.size() != 1) {
            throw RowReadError(QStringLiteral("Expected exactly one row from %1, got %2")
                                   .arg(table.actualTableName())
                                   .arg(rows.size()));
        }
        return std::move(rows.front());
    }
    template<class Table>
    [[nodiscard]] std::optional<typename Table::Row> getSingleOrNull(const Table &table, const SelectQuery &query = {})
    {
        auto rows = select(table, query);
        if (rows.size() > 1) {
            throw RowReadError(QStringLiteral("Expected at most one row from %1").arg(table.actualTableName()));
        }
        return rows.empty() ? std::nullopt : std::optional(std::move(rows.front()));
    }

    [[nodiscard]] std::vector<ResultRow> query(const QString &sql, const std::vector<SqlValue> &args = {});
    // A statement of the caller's own; `writes` names the tables it changes.
    void execute(const QString &sql, const std::vector<SqlValue> &args = {}, const QStringList &writes = {});

    // Runs body inside a transaction (a savepoint when one is open already); any
    // exception rolls the whole body back and is rethrown.
    template<class F>
    auto transaction(F &&body) -> decltype(body(*this))
    {
        Savepoint savepoint(*this);
        if constexpr (std::is_void_v<decltype(body(*this))>) {
            body(*this);
            savepoint.release();
        } else {
            auto result = body(*this);
            savepoint.release();
            return result;
        }
    }

private:
    template<class Table, class Read>
    void forEachRow(const Table &table, const SelectQuery &query, Read &&read)
    {
        SqliteStatement statement(m_connection, selectSql(table.description(), table.aliasedName(), query));
        statement.bindAll(query.args);
        const std::vector<int> positions = statement.resultColumns()->positionsFor(table.description(), QString());
        while (statement.step()) {
            read(statement, positions);
        }
    }

    class Savepoint {
    public:
        explicit Savepoint(DbSession &session);
        ~Savepoint();
        void release();

    private:
        DbSession &m_session;
        QString m_name;
        QSet<QString> m_writtenBefore;
        bool m_released = false;
    };

    class BatchInserter {
    public:
        BatchInserter(DbSession &session, const TableDescription &table, InsertMode mode, QString upsertAlias = {});
        ~BatchInserter();
        BatchInserter(const BatchInserter &) = delete;
        BatchInserter &operator=(const BatchInserter &) = delete;
        void add(const ColumnValues &values, const std::function<QString()> &textForm);

    private:
        [[nodiscard]] bool sameColumns(const ColumnValues &values) const;
        DbSession &m_session;
        const TableDescription &m_table;
        InsertMode m_mode;
        QString m_upsertAlias;
        std::vector<int> m_columns;
        std::unique_ptr<SqliteStatement> m_statement;
    };

    qint64 insertValues(const TableDescription &table, const ColumnValues &values, InsertMode mode,
                        const std::function<QString()> &textForm);
    qint64 upsertValues(const TableDescription &table, const QString &alias, const ColumnValues &values,
                        const std::function<QString()> &textForm);
    int updateValues(const TableDescription &table, const ColumnValues &values, const QString &where,
                     const std::vector<SqlValue> &args, const std::function<QString()> &textForm);
    int deleteRows(const TableDescription &table, const QString &where, const std::vector<SqlValue> &args);
    static QString selectSql(const TableDescription &table, const QString &alias, const SelectQuery &query);

    SqliteConnection &m_connection;
    QSet<QString> m_written;
    int m_savepointDepth = 0;
};

} // namespace hortana::infrastructure::db
