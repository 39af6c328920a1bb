// The pending referral code.
#include "services/referral/pending_referral_service.h"

#include "domain/repositories/referral_repository.h"
#include "infrastructure/preferences/key_value_store.h"

namespace hortana::services {

std::optional<QString> PendingReferralService::get() const
{
    const std::optional<QString> stored = m_store.getString(QString::fromLatin1(codeKey));
    if (!stored)
        return std::nullopt;
    // Cleaning again on reading covers a stored value that did not pass through set(): " ab12 " is
    // returned as "AB12", and a text of blanks counts as no code.
    const QString code = stored->trimmed().toUpper();
    return code.isEmpty() ? std::nullopt : std::optional<QString>(code);
}

void PendingReferralService::set(const QString &code)
{
    const QString cleaned = code.trimmed().toUpper();
    // A blank code would only hide an earlier one without ever being applicable.
    if (!cleaned.isEmpty())
        m_store.setString(QString::fromLatin1(codeKey), cleaned);
}

// The bonus has its own key, so it outlives clear(). A later positive bonus replaces the stored
// one and is not added to it.
void PendingReferralService::setWelcomeBonus(qint64 mossbits)
{
    if (mossbits > 0)
        m_store.setInt(QString::fromLatin1(welcomeBonusKey), mossbits);
}

void PendingReferralService::clear()
{
    m_store.remove(QString::fromLatin1(codeKey));
}

// The shared pointer is taken by value so that the service survives the wait for the back end. The
// repository is a plain pointer, which the caller must keep alive until the task is done.
QCoro::Task<> applyPendingReferral(std::shared_ptr<PendingReferralService> pending, domain::ReferralRepository *referrals)
{
    // An exception from the awaited call surfaces inside this block and is swallowed, which leaves
    // the code stored for another attempt.
    try {
        if (!pending || !referrals)
            co_return;
        const std::optional<QString> code = pending->get();
        if (!code)
            co_return;
        const domain::ReferralApplyResult result = co_await referrals->applyReferralOnSignup(*code);
        if (const auto *success = std::get_if<domain::ReferralApplySuccess>(&result)) {
            pending->clear();
            pending->setWelcomeBonus(success->welcomeMossbits);
        } else if (std::get<domain::ReferralApplyError>(result).error != u"network") {
            // Any error other than "network" is final: the same code would be sent again on the
            // next attempt if it stayed.
            pending->clear();
        }
    } catch (...) {
        // Nothing of a referral blocks the way into the app.
    }
}

} // namespace hortana::services
