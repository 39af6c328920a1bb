// The referral cubit.
#include "application/rewards/referral_cubit.h"

#include "domain/core/logger.h"

#include <QPointer>

namespace hortana::application {

// Reads the referral overview and publishes a loading state first, then the result or an error
// key.
QCoro::Task<> ReferralCubit::loadOverview()
{
    ReferralState loading = state();
    loading.loading = true;
    emitState(std::move(loading));
    QPointer<ReferralCubit> self(this);
    const domain::Result<domain::ReferralOverview> overview = co_await m_referrals->getMyOverview();
    if (!self)
        co_return;
    // Copied afresh after the wait, so that changes made meanwhile are not overwritten; the error
    // key of an earlier failure goes on success.
    ReferralState next = state();
    next.loading = false;
    if (!overview) {
        domain::logger.error(u"loadOverview failed"_qs, failureName(overview.error()));
        next.lastErrorKey = u"load_failed"_qs;
    } else {
        next.overview = *overview;
        next.lastErrorKey.reset();
    }
    emitState(std::move(next));
}

} // namespace hortana::application
