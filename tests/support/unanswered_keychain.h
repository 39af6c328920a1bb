// The keychain of a fresh desktop where no keychain service runs: each call
// fails, and, as over D-Bus, only once the event loop has turned.
#pragma once

#include "infrastructure/cloud/cloud_errors.h"
#include "infrastructure/cloud/session_store.h"

#include <QCoroTimer>

#include <chrono>

namespace hortana::test {

class UnansweredKeychain final : public infrastructure::SessionStore
{
public:
    [[nodiscard]] QCoro::Task<std::optional<QString>> read(QString) override
    {
        co_await answer();
        throw infrastructure::CloudError(u"Keychain read failed: No keychain service available"_qs);
    }
    [[nodiscard]] QCoro::Task<> write(QString, QString) override
    {
        co_await answer();
        throw infrastructure::CloudError(u"Keychain write failed: No keychain service available"_qs);
    }
    [[nodiscard]] QCoro::Task<> remove(QString) override
    {
        co_await answer();
        throw infrastructure::CloudError(u"Keychain delete failed: No keychain service available"_qs);
    }

private:
    static QCoro::Task<> answer() { co_await QCoro::sleepFor(std::chrono::milliseconds(0)); }
};

} // namespace hortana::test
