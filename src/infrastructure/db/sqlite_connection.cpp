// RAII wrappers over the SQLite C API.
#include "infrastructure/db/sqlite_connection.h"

#include "infrastructure/db/db_errors.h"
#include "infrastructure/db/table_description.h"

#include <sqlite3.h>

namespace hortana::infrastructure::db {

QString describe(const SqlValue &value)
{
    if (std::holds_alternative<qint64>(value)) {
        return QString::number(std::get<qint64>(value));
    }
    if (std::holds_alternative<double>(value)) {
        return QString::number(std::get<double>(value), 'g', 17);
    }
    if (std::holds_alternative<QString>(value)) {
        return QLatin1Char('\'') + std::get<QString>(value) + QLatin1Char('\'');
    }
    return QStringLiteral("NULL");
}

ResultColumns::ResultColumns(QStringList names) : m_names(std::move(names))
{
    m_index.reserve(m_names.size());
    // The first column of a name wins, as SQLite's own name lookup does.
    for (int i = m_names.size() - 1; i >= 0; --i) {
        m_index.insert(m_names.at(i), i);
    }
}

const std::vector<int> &ResultColumns::positionsFor(const TableDescription &table, const QString &prefix) const
{
    for (const Positions &entry : m_positions) {
        if (entry.table == &table && entry.prefix == prefix) {
            return entry.positions;
        }
    }
    std::vector<int> positions;
    positions.reserve(table.columns().size());
    const QString lead = prefix.isEmpty() ? QString() : prefix + QLatin1Char('.');
    for (const ColumnDef &column : table.columns()) {
        positions.push_back(indexOf(lead + column.sqlName));
    }
    m_positions.push_back({&table, prefix, std::move(positions)});
    return m_positions.back().positions;
}

SqlValue ResultRow::value(const QString &name) const
{
    const int index = m_columns->indexOf(name);
    return index < 0 ? SqlValue{} : m_values[static_cast<size_t>(index)];
}

SqliteStatement::SqliteStatement(SqliteConnection &connection, const QString &sql) : m_connection(&connection)
{
    const QByteArray text = sql.toUtf8();
    connection.check(sqlite3_prepare_v2(connection.handle(), text.constData(), static_cast<int>(text.size()),
                                        &m_stmt, nullptr),
                     sql);
}

SqliteStatement::~SqliteStatement()
{
    sqlite3_finalize(m_stmt);
}

SqliteStatement::SqliteStatement(SqliteStatement &&other) noexcept
    : m_connection(other.m_connection), m_stmt(std::exchange(other.m_stmt, nullptr)),
      m_columns(std::move(other.m_columns))
{
}

void SqliteStatement::bind(int index, const SqlValue &value)
{
    int code = SQLITE_OK;
    if (const auto *integer = std::get_if<qint64>(&value)) {
        code = sqlite3_bind_int64(m_stmt, index, *integer);
    } else if (const auto *real = std::get_if<double>(&value)) {
        code = sqlite3_bind_double(m_stmt, index, *real);
    } else if (const auto *text = std::get_if<QString>(&value)) {
        const QByteArray utf8 = text->toUtf8();
        code = sqlite3_bind_text64(m_stmt, index, utf8.constData(), static_cast<sqlite3_uint64>(utf8.size()),
                                   SQLITE_TRANSIENT, SQLITE_UTF8);
    } else {
        code = sqlite3_bind_null(m_stmt, index);
    }
    m_connection->check(code, QStringLiteral("bind"));
}

void SqliteStatement::bindAll(std::span<const SqlValue> values)
{
    for (size_t i = 0; i < values.size(); ++i) {
        bind(static_cast<int>(i + 1), values[i]);
    }
}

bool SqliteStatement::step()
{
    const int code = sqlite3_step(m_stmt);
    if (code == SQLITE_ROW) {
        return true;
    }
    if (code == SQLITE_DONE) {
        return false;
    }
    const QString sql = QString::fromUtf8(sqlite3_sql(m_stmt));
    sqlite3_reset(m_stmt);
    m_connection->check(code, sql);
    return false;
}

void SqliteStatement::reset()
{
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
}

void SqliteStatement::run()
{
    while (step()) {
    }
}

int SqliteStatement::columnCount() const
{
    return sqlite3_column_count(m_stmt);
}

SqlValue SqliteStatement::column(int index) const
{
    switch (sqlite3_column_type(m_stmt, index)) {
    case SQLITE_INTEGER:
        return qint64{sqlite3_column_int64(m_stmt, index)};
    case SQLITE_FLOAT:
        return sqlite3_column_double(m_stmt, index);
    case SQLITE_NULL:
        return SqlNull{};
    default: {
        const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, index));
        return QString::fromUtf8(text, sqlite3_column_bytes(m_stmt, index));
    }
    }
}

const std::shared_ptr<const ResultColumns> &SqliteStatement::resultColumns()
{
    if (!m_columns) {
        QStringList names;
        const int count = columnCount();
        names.reserve(count);
        for (int i = 0; i < count; ++i) {
            names.append(QString::fromUtf8(sqlite3_column_name(m_stmt, i)));
        }
        m_columns = std::make_shared<const ResultColumns>(std::move(names));
    }
    return m_columns;
}

ResultRow SqliteStatement::row()
{
    const int count = columnCount();
    std::vector<SqlValue> values;
    values.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        values.push_back(column(i));
    }
    return ResultRow(resultColumns(), std::move(values));
}

std::vector<ResultRow> SqliteStatement::rows()
{
    std::vector<ResultRow> result;
    while (step()) {
        result.push_back(row());
    }
    return result;
}

SqliteConnection::SqliteConnection(const QString &path)
{
    const QByteArray file = path.toUtf8();
    const int code = sqlite3_open_v2(file.constData(), &m_db,
                                     SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (code != SQLITE_OK) {
        const QString message = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QString::fromUtf8(sqlite3_errstr(code));
        sqlite3_close(m_db);
        m_db = nullptr;
        throw SqliteError(code, QStringLiteral("Cannot open %1: %2").arg(path, message));
    }
    sqlite3_extended_result_codes(m_db, 1);
}

SqliteConnection::~SqliteConnection()
{
    sqlite3_close_v2(m_db);
}

void SqliteConnection::check(int code, const QString &context) const
{
    if (code == SQLITE_OK || code == SQLITE_ROW || code == SQLITE_DONE) {
        return;
    }
    throw SqliteError(code, QStringLiteral("%1 (code %2) while running: %3")
                                .arg(QString::fromUtf8(sqlite3_errmsg(m_db)))
                                .arg(code)
                                .arg(context));
}

void SqliteConnection::execute(const QString &sql)
{
    char *error = nullptr;
    const int code = sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &error);
    if (code != SQLITE_OK) {
        const QString message = error ? QString::fromUtf8(error) : QString::fromUtf8(sqlite3_errstr(code));
        sqlite3_free(error);
        throw SqliteError(code, QStringLiteral("%1 (code %2) while running: %3").arg(message).arg(code).arg(sql));
    }
}

std::vector<ResultRow> SqliteConnection::query(const QString &sql, std::span<const SqlValue> args)
{
    SqliteStatement statement(*this, sql);
    statement.bindAll(args);
    return statement.rows();
}

void SqliteConnection::run(const QString &sql, std::span<const SqlValue> args)
{
    SqliteStatement statement(*this, sql);
    statement.bindAll(args);
    statement.run();
}

qint64 SqliteConnection::lastInsertRowId() const
{
    return sqlite3_last_insert_rowid(m_db);
}

int SqliteConnection::changes() const
{
    return sqlite3_changes(m_db);
}

bool SqliteConnection::inTransaction() const
{
    return sqlite3_get_autocommit(m_db) == 0;
}

SqliteTransaction::SqliteTransaction(SqliteConnection &connection) : m_connection(connection)
{
    m_connection.execute(QStringLiteral("BEGIN"));
}

SqliteTransaction::~SqliteTransaction()
{
    if (!m_done && m_connection.inTransaction()) {
        try {
            m_connection.execute(QStringLiteral("ROLLBACK"));
        } catch (const DbError &) {
            // The statement that failed may already have ended the transaction.
        }
    }
}

void SqliteTransaction::commit()
{
    m_connection.execute(QStringLiteral("COMMIT"));
    m_done = true;
}

} // namespace hortana::infrastructure::db
