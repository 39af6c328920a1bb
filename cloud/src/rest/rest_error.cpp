// REST error answers and the HTTP status of each PostgreSQL error class.
#include "rest/rest_error.h"

#include <nlohmann/json.hpp>

namespace hortana::cloud {

RestError::RestError(int status, QString code, const QString &message, QString details, QString hint)
    : std::runtime_error(message.toStdString())
    , m_status(status)
    , m_code(std::move(code))
    , m_message(message)
    , m_details(std::move(details))
    , m_hint(std::move(hint))
{
}

RestError RestError::fromPg(const PgError &error, bool anonymous)
{
    const QString &code = error.code();
    int status = 500;
    if (code == u"42501"_qs)
        status = anonymous ? 401 : 403;
    else if (code == u"23505"_qs || code == u"23503"_qs || code == u"40001"_qs)
        status = 409;
    else if (code == u"42P01"_qs || code == u"42883"_qs)
        status = 404;
    else if (code == u"25006"_qs)
        status = 405;
    else if (code == u"P0001"_qs || code.startsWith(u"22"_qs) || code.startsWith(u"23"_qs) || code == u"42703"_qs
             || code == u"42804"_qs || code == u"42601"_qs || code == u"2201B"_qs || code == u"42P10"_qs
             || code == u"42725"_qs || code == u"428C9"_qs)
        status = 400;
    else if (code == u"08001"_qs || code == u"08006"_qs || code == u"57P01"_qs)
        status = 503;
    return RestError(status, code, error.message(), error.detail(), error.hint());
}

QByteArray RestError::body() const
{
    const auto orNull = [](const QString &text) {
        return text.isEmpty() ? nlohmann::ordered_json() : nlohmann::ordered_json(text.toStdString());
    };
    const nlohmann::ordered_json json = {{"code", m_code.toStdString()},
                                         {"details", orNull(m_details)},
                                         {"hint", orNull(m_hint)},
                                         {"message", m_message.toStdString()}};
    return QByteArray::fromStdString(json.dump());
}

} // namespace hortana::cloud
