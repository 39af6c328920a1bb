// A libpq connection with parameterised queries.
#include "db/pg_connection.h"

namespace hortana::cloud {

PgConnection::PgConnection(const QString &conninfo)
    : m_conn(PQconnectdb(conninfo.toUtf8().constData()), &PQfinish)
{
    if (!m_conn || PQstatus(m_conn.get()) != CONNECTION_OK) {
        const QString message = m_conn ? QString::fromUtf8(PQerrorMessage(m_conn.get())).trimmed()
                                       : QStringLiteral("out of memory");
        throw PgError(QStringLiteral("08001"), message);
    }
    PQsetNoticeProcessor(m_conn.get(), [](void *, const char *) {}, nullptr);
}

PgError PgConnection::errorOf(const PGresult *result, PGconn *conn)
{
    const auto field = [result](int code) {
        const char *value = result ? PQresultErrorField(result, code) : nullptr;
        return value ? QString::fromUtf8(value) : QString();
    };
    QString message = field(PG_DIAG_MESSAGE_PRIMARY);
    if (message.isEmpty())
        message = QString::fromUtf8(PQerrorMessage(conn)).trimmed();
    QString code = field(PG_DIAG_SQLSTATE);
    if (code.isEmpty())
        code = QStringLiteral("08006");
    return PgError(code, message, field(PG_DIAG_MESSAGE_DETAIL), field(PG_DIAG_MESSAGE_HINT));
}

PgResult PgConnection::exec(const QString &sql, const std::vector<std::optional<QString>> &params)
{
    std::vector<QByteArray> storage;
    storage.reserve(params.size());
    std::vector<const char *> values;
    values.reserve(params.size());
    for (const auto &param : params) {
        if (param) {
            storage.push_back(param->toUtf8());
            values.push_back(storage.back().constData());
        } else {
            values.push_back(nullptr);
        }
    }
    PGresult *raw = PQexecParams(m_conn.get(), sql.toUtf8().constData(), int(values.size()), nullptr,
                                 values.data(), nullptr, nullptr, 0);
    PgResult result(raw);
    const auto status = PQresultStatus(raw);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
        throw errorOf(raw, m_conn.get());
    return result;
}

void PgConnection::execScript(const QString &sql)
{
    PGresult *raw = PQexec(m_conn.get(), sql.toUtf8().constData());
    PgResult result(raw);
    const auto status = PQresultStatus(raw);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK && status != PGRES_EMPTY_QUERY)
        throw errorOf(raw, m_conn.get());
}

} // namespace hortana::cloud
