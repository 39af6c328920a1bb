// A referral code waiting to be applied: left by an invitation link or the
// registration's referral field, applied once a session exists, and the
// welcome bonus its application granted.
#pragma once

#include <QCoroTask>
#include <QString>

#include <memory>
#include <optional>

namespace hortana::infrastructure {
class KeyValueStore;
}
namespace hortana::domain {
class ReferralRepository;
}

namespace hortana::services {

class PendingReferralService final
{
public:
    static constexpr auto codeKey = "pending_referral_code";
    static constexpr auto welcomeBonusKey = "pending_welcome_bonus_mossbits";

    explicit PendingReferralService(infrastructure::KeyValueStore &store) : m_store(store) {}

    // The stored code, trimmed and upper-cased; none when missing or blank.
    [[nodiscard]] std::optional<QString> get() const;
    // Stores `code` trimmed and upper-cased; a blank code stores nothing.
    void set(const QString &code);
    // Stores a bonus above 0; anything else is ignored.
    void setWelcomeBonus(qint64 mossbits);
    // Forgets the code; a stored bonus stays.
    void clear();

private:
    infrastructure::KeyValueStore &m_store;
};

} // namespace hortana::services

namespace hortana::services {

// Applies the pending code, when there is one: success clears it and keeps a
// positive welcome bonus; an error clears it unless it is "network" (the call
// itself failed), so that the next start tries again. Never throws.
QCoro::Task<> applyPendingReferral(std::shared_ptr<PendingReferralService> pending, domain::ReferralRepository *referrals);

} // namespace hortana::services
