// The failure the notes cloud data source throws; the note repository turns it into a value.
#pragma once

#include <QString>

#include <stdexcept>

namespace hortana::infrastructure {

class ServerException final : public std::runtime_error
{
public:
    explicit ServerException(QString message)
        : std::runtime_error((u"ServerException: "_qs + message).toStdString()), m_message(std::move(message))
    {
    }

    [[nodiscard]] const QString &message() const { return m_message; }
    // "ServerException: " followed by the message.
    [[nodiscard]] QString text() const { return QString::fromUtf8(what()); }

private:
    QString m_message;
};

} // namespace hortana::infrastructure
