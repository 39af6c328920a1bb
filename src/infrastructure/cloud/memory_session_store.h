// A SessionStore in memory: for tests and for runs that must leave nothing behind.
#pragma once

#include "infrastructure/cloud/session_store.h"

#include <QHash>

namespace hortana::infrastructure {

class MemorySessionStore final : public SessionStore
{
public:
    [[nodiscard]] QCoro::Task<std::optional<QString>> read(QString key) override;
    [[nodiscard]] QCoro::Task<> write(QString key, QString value) override;
    [[nodiscard]] QCoro::Task<> remove(QString key) override;

    // What is stored now, read synchronously (tests).
    [[nodiscard]] std::optional<QString> value(const QString &key) const;

private:
    QHash<QString, QString> m_values;
};

} // namespace hortana::infrastructure
