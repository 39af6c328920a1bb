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

namespace {
// The UTF-8 bytes of the parameters and the pointers libpq takes (null = NULL).
struct EncodedParams
{
    explicit EncodedParams(const std::vector<std::optional<QString>> &params)
    {
        storage.reserve(params.size());
        values.reserve(params.size());
        for (const auto &param : params) {
            if (param) {
                storage.push_back(param->toUtf8());
                values.push_back(storage.back().constData());
            } else {
                values.push_back(nullptr);
            }
        }
    }
    std::vector<QByteArray> storage;
    std::vector<const char *> values;
};
} // namespace

std::vector<PgResult> PgConnection::pipeline(const std::vector<PgStatement> &statements)
{
    PGconn *conn = m_conn.get();
    if (PQenterPipelineMode(conn) != 1)
        throw PgError(QStringLiteral("08006"), QString::fromUtf8(PQerrorMessage(conn)).trimmed());
    bool sent = true;
    for (const PgStatement &statement : statements) {
        const EncodedParams params(statement.params);
        sent = sent
               && PQsendQueryParams(conn, statement.sql.toUtf8().constData(), int(params.values.size()), nullptr,
                                    params.values.data(), nullptr, nullptr, 0)
                      == 1;
    }
    sent = sent && PQpipelineSync(conn) == 1;
    std::vector<PgResult> results;
    std::optional<PgError> failure;
    if (!sent)
        failure = PgError(QStringLiteral("08006"), QString::fromUtf8(PQerrorMessage(conn)).trimmed());
    // Each statement answers one result and a null; the sync answers last.
    while (sent) {
        PGresult *raw = PQgetResult(conn);
        if (!raw) {
            if (PQstatus(conn) != CONNECTION_OK) {
                failure = PgError(QStringLiteral("08006"), QString::fromUtf8(PQerrorMessage(conn)).trimmed());
                break;
            }
            continue;
        }
        PgResult result(raw);
        const auto status = PQresultStatus(raw);
        if (status == PGRES_PIPELINE_SYNC)
            break;
        if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK)
            results.push_back(std::move(result));
        else if (status != PGRES_PIPELINE_ABORTED && !failure)
            failure = errorOf(raw, conn);
    }
    PQexitPipelineMode(conn);
    if (failure)
        throw *failure;
    return results;
}

PgResult PgConnection::exec(const QString &sql, const std::vector<std::optional<QString>> &params)
{
    const EncodedParams encoded(params);
    PGresult *raw = PQexecParams(m_conn.get(), sql.toUtf8().constData(), int(encoded.values.size()), nullptr,
                                 encoded.values.data(), nullptr, nullptr, 0);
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
