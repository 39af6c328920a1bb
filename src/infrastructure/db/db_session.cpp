// Typed statements of a database job.
#include "infrastructure/db/db_session.h"

namespace hortana::infrastructure::db {

namespace {

QString insertVerb(InsertMode mode)
{
    switch (mode) {
    case InsertMode::InsertOrReplace:
        return QStringLiteral("INSERT OR REPLACE INTO ");
    case InsertMode::InsertOrIgnore:
        return QStringLiteral("INSERT OR IGNORE INTO ");
    default:
        return QStringLiteral("INSERT INTO ");
    }
}

std::vector<int> columnsOf(const ColumnValues &values)
{
    std::vector<int> columns;
    columns.reserve(values.entries().size());
    for (const auto &entry : values.entries()) {
        columns.push_back(entry.first);
    }
    return columns;
}

// INSERT ... VALUES (?...), with an ON CONFLICT update from the alias when one is given.
QString insertSql(const TableDescription &table, const std::vector<int> &columns, InsertMode mode,
                  const QString &upsertAlias)
{
    QString sql = insertVerb(mode) + quoted(table.name());
    if (columns.empty()) {
        return sql + QStringLiteral(" DEFAULT VALUES");
    }
    QStringList names;
    QStringList marks;
    QStringList updates;
    for (int column : columns) {
        const QString &name = table.columns()[static_cast<size_t>(column)].sqlName;
        names.append(quoted(name));
        marks.append(QStringLiteral("?"));
        if (!table.primaryKey().contains(name)) {
            updates.append(quoted(name) + QStringLiteral(" = ") + ColumnRef{upsertAlias, name}.sql());
        }
    }
    sql += QStringLiteral(" (") + names.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (")
           + marks.join(QStringLiteral(", ")) + QLatin1Char(')');
    if (!upsertAlias.isEmpty()) {
        QStringList key;
        for (const QString &name : table.primaryKey()) {
            key.append(quoted(name));
        }
        sql += QStringLiteral(" ON CONFLICT(") + key.join(QStringLiteral(", ")) + QLatin1Char(')');
        sql += updates.isEmpty() ? QStringLiteral(" DO NOTHING")
                                 : QStringLiteral(" DO UPDATE SET ") + updates.join(QStringLiteral(", "));
    }
    return sql;
}

void bindValues(SqliteStatement &statement, const ColumnValues &values)
{
    int index = 1;
    for (const auto &entry : values.entries()) {
        statement.bind(index++, entry.second);
    }
}

} // namespace

std::vector<ResultRow> DbSession::query(const QString &sql, const std::vector<SqlValue> &args)
{
    return m_connection.query(sql, args);
}

void DbSession::execute(const QString &sql, const std::vector<SqlValue> &args, const QStringList &writes)
{
    m_connection.run(sql, args);
    for (const QString &table : writes) {
        markWritten(table);
    }
}

qint64 DbSession::insertValues(const TableDescription &table, const ColumnValues &values, InsertMode mode,
                               const std::function<QString()> &textForm)
{
    BatchInserter inserter(*this, table, mode);
    inserter.add(values, textForm);
    return m_connection.lastInsertRowId();
}

qint64 DbSession::upsertValues(const TableDescription &table, const QString &alias, const ColumnValues &values,
                               const std::function<QString()> &textForm)
{
    BatchInserter inserter(*this, table, InsertMode::Insert, alias);
    inserter.add(values, textForm);
    return m_connection.lastInsertRowId();
}

int DbSession::updateValues(const TableDescription &table, const ColumnValues &values, const QString &where,
                            const std::vector<SqlValue> &args, const std::function<QString()> &textForm)
{
    table.validateIntegrity(values, false, textForm);
    if (values.isEmpty()) {
        return 0;
    }
    QStringList sets;
    for (const auto &entry : values.entries()) {
        sets.append(quoted(table.columns()[static_cast<size_t>(entry.first)].sqlName) + QStringLiteral(" = ?"));
    }
    QString sql = QStringLiteral("UPDATE ") + quoted(table.name()) + QStringLiteral(" SET ")
                  + sets.join(QStringLiteral(", "));
    if (!where.isEmpty()) {
        sql += QStringLiteral(" WHERE ") + where;
    }
    SqliteStatement statement(m_connection, sql);
    bindValues(statement, values);
    int index = values.size() + 1;
    for (const SqlValue &arg : args) {
        statement.bind(index++, arg);
    }
    statement.run();
    markWritten(table.name());
    return m_connection.changes();
}

int DbSession::deleteRows(const TableDescription &table, const QString &where, const std::vector<SqlValue> &args)
{
    QString sql = QStringLiteral("DELETE FROM ") + quoted(table.name());
    if (!where.isEmpty()) {
        sql += QStringLiteral(" WHERE ") + where;
    }
    m_connection.run(sql, args);
    markWritten(table.name());
    return m_connection.changes();
}

QString DbSession::selectSql(const TableDescription &table, const QString &alias, const SelectQuery &query)
{
    QString sql = QStringLiteral("SELECT * FROM ") + quoted(table.name());
    if (alias != table.name()) {
        sql += QStringLiteral(" AS ") + quoted(alias);
    }
    if (!query.where.isEmpty()) {
        sql += QStringLiteral(" WHERE ") + query.where;
    }
    if (!query.orderBy.isEmpty()) {
        sql += QStringLiteral(" ORDER BY ") + query.orderBy;
    }
    if (query.limit) {
        sql += QStringLiteral(" LIMIT ") + QString::number(*query.limit);
    }
    return sql;
}

DbSession::Savepoint::Savepoint(DbSession &session)
    : m_session(session), m_name(QStringLiteral("s%1").arg(session.m_savepointDepth)),
      m_writtenBefore(session.m_written)
{
    m_session.m_connection.execute(QStringLiteral("SAVEPOINT ") + m_name);
    ++m_session.m_savepointDepth;
}

DbSession::Savepoint::~Savepoint()
{
    --m_session.m_savepointDepth;
    if (m_released) {
        return;
    }
    try {
        m_session.m_connection.execute(QStringLiteral("ROLLBACK TO ") + m_name);
        m_session.m_connection.execute(QStringLiteral("RELEASE ") + m_name);
    } catch (const DbError &) {
        // SQLite may have rolled back already (for example after SQLITE_FULL).
    }
    // Nothing of the body stayed, so nothing is announced for it.
    m_session.m_written = m_writtenBefore;
}

void DbSession::Savepoint::release()
{
    m_session.m_connection.execute(QStringLiteral("RELEASE ") + m_name);
    m_released = true;
}

DbSession::BatchInserter::BatchInserter(DbSession &session, const TableDescription &table, InsertMode mode,
                                        QString upsertAlias)
    : m_session(session), m_table(table), m_mode(mode), m_upsertAlias(std::move(upsertAlias))
{
}

DbSession::BatchInserter::~BatchInserter() = default;

bool DbSession::BatchInserter::sameColumns(const ColumnValues &values) const
{
    const auto &entries = values.entries();
    if (entries.size() != m_columns.size()) {
        return false;
    }
    for (size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].first != m_columns[i]) {
            return false;
        }
    }
    return true;
}

void DbSession::BatchInserter::add(const ColumnValues &values, const std::function<QString()> &textForm)
{
    m_table.validateIntegrity(values, true, textForm);
    if (!m_statement || !sameColumns(values)) {
        m_columns = columnsOf(values);
        m_statement = std::make_unique<SqliteStatement>(m_session.m_connection,
                                                        insertSql(m_table, m_columns, m_mode, m_upsertAlias));
    } else {
        m_statement->reset();
    }
    bindValues(*m_statement, values);
    m_statement->run();
    m_session.markWritten(m_table.name());
}

} // namespace hortana::infrastructure::db
