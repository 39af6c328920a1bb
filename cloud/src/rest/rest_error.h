// An error answer of the REST layer: HTTP status and the JSON body
// {code, message, details, hint}, with PostgreSQL's codes or the layer's own.
#pragma once

#include "db/pg_connection.h"

#include <QByteArray>
#include <QString>

#include <stdexcept>

namespace hortana::cloud {

class RestError final : public std::runtime_error
{
public:
    RestError(int status, QString code, const QString &message, QString details = {}, QString hint = {});

    // PostgreSQL's error with the status PostgREST-style servers give it;
    // `anonymous` turns "insufficient privilege" into 401 instead of 403.
    [[nodiscard]] static RestError fromPg(const PgError &error, bool anonymous);

    [[nodiscard]] int status() const { return m_status; }
    [[nodiscard]] const QString &code() const { return m_code; }
    [[nodiscard]] const QString &message() const { return m_message; }
    [[nodiscard]] QByteArray body() const;

private:
    int m_status;
    QString m_code;
    QString m_message;
    QString m_details;
    QString m_hint;
};

} // namespace hortana::cloud
