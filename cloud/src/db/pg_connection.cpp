// A libpq connection with parameterised queries.
#include "db/pg_connection.h"

#include <algorithm>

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

std::vector<PgConnection::Named> PgConnection::namesOf(const std::vector<QByteArray> &sqls,
                                                       const std::vector<PgStatement> &statements)
{
    std::vector<Named> named(statements.size());
    const bool wantsAny = std::any_of(statements.begin(), statements.end(), [](const auto &s) { return s.prepared; });
    if (!wantsAny)
        return named;
    if (m_prepared.size() + qsizetype(statements.size()) > maxPrepared) {
        // Full: start over, between transactions only (inside a failed one
        // the DEALLOCATE would be refused too); else run unnamed this time.
        if (PQtransactionStatus(m_conn.get()) != PQTRANS_IDLE)
            return named;
        execScript(u"DEALLOCATE ALL"_qs);
        m_prepared.clear();
    }
    for (size_t i = 0; i < statements.size(); ++i) {
        if (!statements[i].prepared)
            continue;
        const auto kept = m_prepared.constFind(sqls[i]);
        if (kept != m_prepared.cend()) {
            named[i].name = *kept;
            continue;
        }
        // The same text twice in one pipeline is prepared once.
        for (size_t j = 0; j < i && named[i].name.isEmpty(); ++j) {
            if (!named[j].name.isEmpty() && sqls[j] == sqls[i])
                named[i].name = named[j].name;
        }
        if (named[i].name.isEmpty()) {
            named[i].name = "hortana_" + QByteArray::number(++m_preparedSerial);
            named[i].prepare = true;
        }
    }
    return named;
}

std::vector<PgResult> PgConnection::pipeline(const std::vector<PgStatement> &statements)
{
    PGconn *conn = m_conn.get();
    std::vector<QByteArray> sqls;
    sqls.reserve(statements.size());
    for (const PgStatement &statement : statements)
        sqls.push_back(statement.sql.toUtf8());
    const std::vector<Named> named = namesOf(sqls, statements);
    if (PQenterPipelineMode(conn) != 1)
        throw PgError(QStringLiteral("08006"), QString::fromUtf8(PQerrorMessage(conn)).trimmed());
    bool sent = true;
    // The commands that prepare a statement (the statement's run follows
    // each), with the statement they prepare.
    std::vector<std::pair<size_t, size_t>> prepares;
    size_t commands = 0;
    for (size_t i = 0; i < statements.size(); ++i) {
        const EncodedParams params(statements[i].params);
        const int count = int(params.values.size());
        if (named[i].name.isEmpty()) {
            sent = sent && PQsendQueryParams(conn, sqls[i].constData(), count, nullptr, params.values.data(), nullptr,
                                             nullptr, 0) == 1;
        } else {
            if (named[i].prepare) {
                sent = sent && PQsendPrepare(conn, named[i].name.constData(), sqls[i].constData(), count, nullptr) == 1;
                prepares.emplace_back(commands++, i);
            }
            sent = sent && PQsendQueryPrepared(conn, named[i].name.constData(), count, params.values.data(), nullptr,
                                               nullptr, 0) == 1;
        }
        ++commands;
    }
    sent = sent && PQpipelineSync(conn) == 1;
    std::vector<PgResult> results;
    std::optional<PgError> failure;
    if (!sent)
        failure = PgError(QStringLiteral("08006"), QString::fromUtf8(PQerrorMessage(conn)).trimmed());
    // Each command answers one result and a null; the sync answers last.
    size_t command = 0;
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
        const auto prepare = std::find_if(prepares.begin(), prepares.end(),
                                          [&](const auto &entry) { return entry.first == command; });
        ++command;
        if (prepare != prepares.end() && status == PGRES_COMMAND_OK) {
            // Kept once the server has it, even when a later statement fails.
            m_prepared.insert(sqls[prepare->second], named[prepare->second].name);
            continue;
        }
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

void PgConnection::sendForSingleRows(const QString &sql, const std::vector<std::optional<QString>> &params)
{
    const EncodedParams encoded(params);
    PGconn *conn = m_conn.get();
    if (PQsendQueryParams(conn, sql.toUtf8().constData(), int(encoded.values.size()), nullptr, encoded.values.data(),
                          nullptr, nullptr, 0)
        != 1)
        throw PgError(QStringLiteral("08006"), QString::fromUtf8(PQerrorMessage(conn)).trimmed());
    PQsetSingleRowMode(conn);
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
