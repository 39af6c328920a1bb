// The coupon cubit.
#include "application/rewards/coupon_cubit.h"

#include "domain/core/logger.h"

#include <QPointer>

namespace hortana::application {

namespace {

// Loads the bought coupons, redeems a tier and counts the cooldown down in the state. Every change
// is a copyWith of the current state. loadHistory and redeem work out the seconds left and hand
// them to startCountdown, which sets both state and timer; tick then lowers the number to zero.
// After waiting for the repository, both check that the cubit still exists and is open before they
// touch it again.
template <class T>
void take(std::optional<T> &field, const std::optional<T> &change)
{
    if (change)
        field = change;
}

} // namespace

// An empty optional in the changes means "keep", so it cannot empty a field; the clear flags do
// that. They are applied last and win: a lastErrorKey given together with clearLastError leaves no
// error key.
CouponState CouponState::copyWith(const Changes &c) const
{
    CouponState next = *this;
    if (c.history)
        next.history = *c.history;
    if (c.loadingHistory)
        next.loadingHistory = *c.loadingHistory;
    if (c.redeeming)
        next.redeeming = *c.redeeming;
    take(next.redeemingTier, c.redeemingTier);
    if (c.cooldownSecondsLeft)
        next.cooldownSecondsLeft = *c.cooldownSecondsLeft;
    take(next.lastSuccess, c.lastSuccess);
    take(next.lastErrorKey, c.lastErrorKey);
    take(next.insufficientCurrent, c.insufficientCurrent);
    take(next.insufficientNeeded, c.insufficientNeeded);
    // The two amounts explain the error key, so the three go together.
    if (c.clearLastError) {
        next.lastErrorKey.reset();
        next.insufficientCurrent.reset();
        next.insufficientNeeded.reset();
    }
    if (c.clearLastSuccess)
        next.lastSuccess.reset();
    if (c.clearRedeemingTier)
        next.redeemingTier.reset();
    return next;
}

bool CouponState::operator==(const CouponState &o) const
{
    // Compares field by field; a field added to the state must be added here too, or a change in
    // it alone counts as no change.
    return history == o.history && loadingHistory == o.loadingHistory && redeeming == o.redeeming
           && redeemingTier == o.redeemingTier && cooldownSecondsLeft == o.cooldownSecondsLeft
           && lastSuccess == o.lastSuccess && lastErrorKey == o.lastErrorKey
           && insufficientCurrent == o.insufficientCurrent && insufficientNeeded == o.insufficientNeeded;
}

CouponCubit::CouponCubit(domain::CouponRepository *coupons, std::function<QCoro::Task<>()> refreshUser,
                         QObject *parent)
    : Cubit(CouponState{}, parent)
    , m_coupons(coupons)
    , m_refreshUser(std::move(refreshUser))
{
    // One tick per second, matching the one second that tick takes off.
    m_countdown.setInterval(1000);
    connect(&m_countdown, &QTimer::timeout, this, [this] { tick(); });
}

CouponCubit::~CouponCubit() = default;

void CouponCubit::close()
{
    // Stopped before the base closes, so that no tick emits on a closed cubit.
    m_countdown.stop();
    Cubit::close();
}

// Sets the number first, then the timer to match it. Zero or less stops a running countdown, and a
// positive number restarts the current second.
void CouponCubit::startCountdown(qint64 seconds)
{
    emitState(state().copyWith({.cooldownSecondsLeft = seconds}));
    if (seconds > 0 && !isClosed())
        m_countdown.start();
    else
        m_countdown.stop();
}

void CouponCubit::tick()
{
    const qint64 left = std::max<qint64>(0, state().cooldownSecondsLeft - 1);
    emitState(state().copyWith({.cooldownSecondsLeft = left}));
    if (left == 0)
        m_countdown.stop();
}

QCoro::Task<> CouponCubit::loadHistory()
{
    emitState(state().copyWith({.loadingHistory = true}));
    // Becomes null when the cubit is destroyed during the wait; it must be asked before any member
    // is used.
    QPointer<CouponCubit> self(this);
    QList<domain::CouponReward> history = co_await m_coupons->getHistory();
    if (!self || isClosed())
        co_return;
    // Stays 0 for an empty history or an invalid date. Otherwise the first coupon counts as the
    // latest purchase: bought 600 seconds ago it leaves 3600 - 600 = 3000, bought 4000 seconds ago
    // it gives -400, which becomes 0.
    qint64 cooldown = 0;
    if (!history.isEmpty() && history.first().createdAt.isValid()) {
        const qint64 since = history.first().createdAt.toUTC().secsTo(QDateTime::currentDateTimeUtc());
        cooldown = cooldownSeconds - since;
        if (cooldown < 1)
            cooldown = 0;
    }
    emitState(state().copyWith({.history = history, .loadingHistory = false}));
    startCountdown(cooldown);
}

QCoro::Task<> CouponCubit::refreshUserLogged()
{
    if (!m_refreshUser)
        co_return;
    // A std::exception from the refresh is only logged, because the coupon is already bought by
    // then and redeem still has to report the success.
    try {
        co_await m_refreshUser();
    } catch (const std::exception &error) {
        domain::logger.error(u"Failed to refresh user after coupon redeem: "_qs + QString::fromUtf8(error.what()));
    }
}

QCoro::Task<> CouponCubit::redeem(int tier)
{
    if (state().redeeming || state().cooldownSecondsLeft >= 1)
        co_return;
    // Set before the first wait, so a second call sees `redeeming` and returns. The old error and
    // success go at the same time.
    emitState(state().copyWith({.redeeming = true, .redeemingTier = tier, .clearLastError = true, .clearLastSuccess = true}));
    QPointer<CouponCubit> self(this);
    const domain::CouponRedeemResult result = co_await m_coupons->redeem(tier);
    if (!self || isClosed())
        co_return;
    // What every outcome shares: the purchase is over and no tier is marked any more.
    const CouponState::Changes done{.redeeming = false, .clearRedeemingTier = true};
    if (const auto *success = std::get_if<domain::CouponRedeemSuccess>(&result)) {
        // Both reloads run at once.
        QCoro::Task<QList<domain::CouponReward>> history = m_coupons->getHistory();
        QCoro::Task<> user = refreshUserLogged();
        QList<domain::CouponReward> rewards = co_await history;
        // The page stays in `redeeming` until both reloads are through, so the success appears
        // together with the new history.
        co_await user;
        if (!self || isClosed())
            co_return;
        CouponState::Changes changes = done;
        changes.history = rewards;
        changes.lastSuccess = *success;
        emitState(state().copyWith(changes));
        startCountdown(cooldownSeconds);
    } else if (const auto *cooldown = std::get_if<domain::CouponRedeemCooldown>(&result)) {
        emitState(state().copyWith(done));
        // Uses the remaining time from the answer instead of the full hour; a negative number
        // counts as 0.
        startCountdown(std::max<qint64>(0, cooldown->secondsLeft));
    } else if (const auto *insufficient = std::get_if<domain::CouponRedeemInsufficient>(&result)) {
        CouponState::Changes changes = done;
        changes.lastErrorKey = u"insufficient"_qs;
        changes.insufficientCurrent = insufficient->balance;
        changes.insufficientNeeded = insufficient->needed;
        emitState(state().copyWith(changes));
    } else {
        CouponState::Changes changes = done;
        // The last alternative: a new result type without its own branch would make std::get throw
        // here.
        changes.lastErrorKey = std::get<domain::CouponRedeemError>(result).error;
        emitState(state().copyWith(changes));
    }
}

// Called once the error has been shown, so a later state does not carry it again; the two amounts
// go with it.
void CouponCubit::consumeLastError()
{
    emitState(state().copyWith({.clearLastError = true}));
}

void CouponCubit::consumeLastSuccess()
{
    emitState(state().copyWith({.clearLastSuccess = true}));
}

} // namespace hortana::application
