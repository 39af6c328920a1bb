// A SessionStore in the system keychain (QtKeychain), under one service name.
#pragma once

#include "infrastructure/cloud/session_store.h"

namespace hortana::infrastructure {

class KeychainSessionStore final : public SessionStore
{
public:
    explicit KeychainSessionStore(QString service = u"Hortana"_qs);

    [[nodiscard]] QCoro::Task<std::optional<QString>> read(QString key) override;
    [[nodiscard]] QCoro::Task<> write(QString key, QString value) override;
    [[nodiscard]] QCoro::Task<> remove(QString key) override;

private:
    QString m_service;
};

} // namespace hortana::infrastructure
