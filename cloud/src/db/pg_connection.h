// A libpq connection with parameterised queries; values never become SQL text.
#pragma once

#include <libpq-fe.h>

#include <QByteArrayView>
#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

namespace hortana::cloud {

// A PostgreSQL error with its SQLSTATE code ("23505", ...).
class PgError final : public std::runtime_error
{
public:
    PgError(QString code, const QString &message, QString detail = {}, QString hint = {})
        : std::runtime_error(message.toStdString())
        , m_code(std::move(code))
        , m_message(message)
        , m_detail(std::move(detail))
        , m_hint(std::move(hint))
    {
    }
    [[nodiscard]] const QString &code() const { return m_code; }
    [[nodiscard]] const QString &message() const { return m_message; }
    [[nodiscard]] const QString &detail() const { return m_detail; }
    [[nodiscard]] const QString &hint() const { return m_hint; }

private:
    QString m_code;
    QString m_message;
    QString m_detail;
    QString m_hint;
};

// The rows of one statement, every value as text (or null).
class PgResult final
{
public:
    explicit PgResult(PGresult *result) : m_result(result, &PQclear) {}
    [[nodiscard]] int rows() const { return PQntuples(m_result.get()); }
    [[nodiscard]] int columns() const { return PQnfields(m_result.get()); }
    [[nodiscard]] QString columnName(int column) const { return QString::fromUtf8(PQfname(m_result.get(), column)); }
    [[nodiscard]] bool isNull(int row, int column) const { return PQgetisnull(m_result.get(), row, column) != 0; }
    [[nodiscard]] QString value(int row, int column) const
    {
        return QString::fromUtf8(PQgetvalue(m_result.get(), row, column),
                                 PQgetlength(m_result.get(), row, column));
    }
    [[nodiscard]] QByteArray bytes(int row, int column) const
    {
        return QByteArray(PQgetvalue(m_result.get(), row, column), PQgetlength(m_result.get(), row, column));
    }
    // The bytes of a value, valid while this result lives.
    [[nodiscard]] QByteArrayView view(int row, int column) const
    {
        return QByteArrayView(PQgetvalue(m_result.get(), row, column), PQgetlength(m_result.get(), row, column));
    }
    [[nodiscard]] qint64 affectedRows() const
    {
        return QByteArray(PQcmdTuples(m_result.get())).toLongLong();
    }

private:
    std::unique_ptr<PGresult, decltype(&PQclear)> m_result;
};

// One statement of a pipeline.
struct PgStatement
{
    QString sql;
    std::vector<std::optional<QString>> params;
    // Kept prepared on the connection and run by name from then on: the
    // server parses and plans the text once, not on every run. For the
    // statements a server runs over and over with other values.
    bool prepared = false;
};

class PgConnection final
{
public:
    // Throws PgError when the server cannot be reached.
    explicit PgConnection(const QString &conninfo);
    PgConnection(const PgConnection &) = delete;
    PgConnection &operator=(const PgConnection &) = delete;

    // Runs one statement with $1..$n bound to `params` (nullopt = NULL).
    // Throws PgError on failure.
    PgResult exec(const QString &sql, const std::vector<std::optional<QString>> &params = {});
    // Sends all statements at once and reads their results: one round trip.
    // Throws the first statement's error; the ones after it do not run.
    std::vector<PgResult> pipeline(const std::vector<PgStatement> &statements);
    // Sends one statement whose rows are then read one at a time with
    // PQgetResult (libpq's single-row mode). Throws PgError when it cannot be sent.
    void sendForSingleRows(const QString &sql, const std::vector<std::optional<QString>> &params);
    // Runs a script of several statements (migrations); no parameters.
    void execScript(const QString &sql);

    [[nodiscard]] bool isOk() const { return PQstatus(m_conn.get()) == CONNECTION_OK; }
    [[nodiscard]] PGconn *raw() const { return m_conn.get(); }
    // How many statements are kept prepared (at most maxPrepared).
    [[nodiscard]] qsizetype preparedCount() const { return m_prepared.size(); }

    static constexpr qsizetype maxPrepared = 256;

    // The error `result` (or, without one, the connection) reports.
    [[nodiscard]] static PgError errorOf(const PGresult *result, PGconn *conn);

private:
    struct Named
    {
        QByteArray name;        // empty: run unnamed
        bool prepare = false;   // prepared by this pipeline
    };
    // The names the statements of a pipeline run under.
    std::vector<Named> namesOf(const std::vector<QByteArray> &sqls, const std::vector<PgStatement> &statements);

    std::unique_ptr<PGconn, decltype(&PQfinish)> m_conn;
    QHash<QByteArray, QByteArray> m_prepared;   // SQL text -> statement name
    quint64 m_preparedSerial = 0;
};

} // namespace hortana::cloud
