// One request's transaction.
#include "db/request_transaction.h"

namespace hortana::cloud {

std::vector<PgStatement> RequestTransaction::opening(const QString &role, const nlohmann::json &claims, bool readOnly)
{
    std::vector<PgStatement> statements{{readOnly ? u"BEGIN READ ONLY"_qs : u"BEGIN"_qs, {}}};
    if (!role.isEmpty()) {
        statements.push_back({u"SELECT set_config('role', $1, true), set_config('request.jwt.claims', $2, true)"_qs,
                              {role, QString::fromStdString(claims.dump())}});
    }
    return statements;
}

RequestTransaction::RequestTransaction(PgConnection &connection, const QString &role, const nlohmann::json &claims,
                                       bool readOnly)
    : m_connection(connection)
{
    run(opening(role, claims, readOnly));
}

RequestTransaction::RequestTransaction(PgConnection &connection, const QString &role, const nlohmann::json &claims,
                                       bool readOnly, const PgStatement &first, bool commitWithFirst)
    : m_connection(connection)
{
    std::vector<PgStatement> statements = opening(role, claims, readOnly);
    const size_t firstIndex = statements.size();
    statements.push_back(first);
    if (commitWithFirst)
        statements.push_back({u"COMMIT"_qs, {}});
    std::vector<PgResult> results = run(statements);
    m_first.emplace(std::move(results.at(firstIndex)));
    m_open = !commitWithFirst;
}

std::vector<PgResult> RequestTransaction::run(const std::vector<PgStatement> &statements)
{
    try {
        m_open = true;
        return m_connection.pipeline(statements);
    } catch (...) {
        // A throwing constructor runs no destructor: end the transaction here.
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
