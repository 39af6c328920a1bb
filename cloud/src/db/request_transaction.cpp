// One request's transaction.
#include "db/request_transaction.h"

namespace hortana::cloud {

std::vector<PgStatement> RequestTransaction::opening(const QString &role, const nlohmann::json &claims, bool readOnly,
                                                     bool implicit, bool prepared)
{
    // Statements up to a pipeline's sync run as one transaction of their own,
    // committed at the sync or rolled back with the first error: one that ends
    // with its first statement needs no BEGIN and COMMIT, and becomes read-only
    // through its setting instead.
    std::vector<PgStatement> statements;
    if (!implicit)
        statements.push_back({readOnly ? u"BEGIN READ ONLY"_qs : u"BEGIN"_qs, {}});
    QStringList settings;
    std::vector<std::optional<QString>> values;
    if (!role.isEmpty()) {
        settings << u"set_config('role', $1, true)"_qs << u"set_config('request.jwt.claims', $2, true)"_qs;
        values = {role, QString::fromStdString(claims.dump())};
    }
    if (implicit && readOnly)
        settings << u"set_config('transaction_read_only', 'on', true)"_qs;
    if (!settings.isEmpty())
        statements.push_back({u"SELECT "_qs + settings.join(u", "_qs), std::move(values), prepared});
    return statements;
}

RequestTransaction::RequestTransaction(PgConnection &connection, const QString &role, const nlohmann::json &claims,
                                       bool readOnly)
    : m_connection(connection)
{
    run(opening(role, claims, readOnly, false, false), false);
}

RequestTransaction::RequestTransaction(PgConnection &connection, const QString &role, const nlohmann::json &claims,
                                       bool readOnly, const PgStatement &first, bool commitWithFirst)
    : m_connection(connection)
{
    // Inside a transaction left open the sync would commit nothing: BEGIN and
    // COMMIT then say where this one ends, as they did before.
    const bool implicit = commitWithFirst && PQtransactionStatus(connection.raw()) == PQTRANS_IDLE;
    // A statement kept prepared comes with settings kept prepared too.
    std::vector<PgStatement> statements = opening(role, claims, readOnly, implicit, first.prepared);
    const size_t firstIndex = statements.size();
    statements.push_back(first);
    if (commitWithFirst && !implicit)
        statements.push_back({u"COMMIT"_qs, {}});
    std::vector<PgResult> results = run(statements, implicit);
    m_first.emplace(std::move(results.at(firstIndex)));
    m_open = !commitWithFirst;
}

std::vector<PgResult> RequestTransaction::run(const std::vector<PgStatement> &statements, bool implicit)
{
    try {
        m_open = !implicit;
        return m_connection.pipeline(statements);
    } catch (...) {
        // A throwing constructor runs no destructor: end the transaction here
        // (the sync has ended an implicit one already).
        if (m_open)
            rollback();
        throw;
    }
}

void RequestTransaction::rollback()
{
    m_open = false;
    try {
        m_connection.execScript(u"ROLLBACK"_qs);
    } catch (const PgError &) {
        // A broken link has ended the transaction already.
    }
}

RequestTransaction::~RequestTransaction()
{
    if (m_open)
        rollback();
}

void RequestTransaction::commit()
{
    m_connection.execScript(u"COMMIT"_qs);
    m_open = false;
}

} // namespace hortana::cloud
