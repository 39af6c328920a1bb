// What a replayed operation throws to tell the replayer how it ended, and the
// failure of the notes cloud data source.
#pragma once

#include <QString>

#include <stdexcept>

namespace hortana::infrastructure {

// Base of the three: what() is "<Class>: <message>", message() the message alone.
class PrefixedException : public std::runtime_error
{
public:
    PrefixedException(const char *className, QString message)
        : std::runtime_error((QLatin1String(className) + QStringLiteral(": ") + message).toStdString()),
          m_message(std::move(message))
    {
    }

    [[nodiscard]] const QString &message() const { return m_message; }
    [[nodiscard]] QString text() const { return QString::fromStdString(what()); }

private:
    QString m_message;
};

// The operation can never succeed: its entry is removed.
class OutboxDropException final : public PrefixedException
{
public:
    explicit OutboxDropException(QString message) : PrefixedException("OutboxDropException", std::move(message)) {}
};

// The replay failed for now: the entry stays and a failed attempt is counted.
class OutboxRetryException final : public PrefixedException
{
public:
    explicit OutboxRetryException(QString message) : PrefixedException("OutboxRetryException", std::move(message)) {}
};

// A failed call of the notes cloud data source.
class ServerException final : public PrefixedException
{
public:
    explicit ServerException(QString message) : PrefixedException("ServerException", std::move(message)) {}
};

} // namespace hortana::infrastructure
