// A SessionStore in memory.
#include "infrastructure/cloud/memory_session_store.h"

namespace hortana::infrastructure {

QCoro::Task<std::optional<QString>> MemorySessionStore::read(QString key)
{
    co_return value(key);
}

QCoro::Task<> MemorySessionStore::write(QString key, QString value)
{
    m_values.insert(key, value);
    co_return;
}

QCoro::Task<> MemorySessionStore::remove(QString key)
{
    m_values.remove(key);
    co_return;
}

std::optional<QString> MemorySessionStore::value(const QString &key) const
{
    const auto it = m_values.constFind(key);
    return it == m_values.constEnd() ? std::nullopt : std::optional<QString>(*it);
}

} // namespace hortana::infrastructure
