// The coupon page: bought coupons, buying one, and the hour of cooldown after a purchase.
#pragma once

#include "application/core/state_holder.h"
#include "domain/repositories/coupon_repository.h"

#include <QTimer>

#include <functional>
#include <optional>

namespace hortana::application {

// Describes the coupon page's state, the edits that can be made to it and the cubit that makes
// them. The cubit starts from an empty state, and its coroutines and its one-second timer publish
// changed copies. Success and error stay in the state until they are consumed or the next purchase
// starts.
struct CouponState
{
    QList<domain::CouponReward> history;
    bool loadingHistory = false;
    bool redeeming = false;
    std::optional<int> redeemingTier;
    // At 1 or more redeem does nothing; 0 means no cooldown.
    qint64 cooldownSecondsLeft = 0;
    std::optional<domain::CouponRedeemSuccess> lastSuccess;
    // "insufficient", or the error text of the repository's answer.
    std::optional<QString> lastErrorKey;
    // Balance and price of the refused purchase, set together with the key "insufficient".
    std::optional<qint64> insufficientCurrent;
    std::optional<qint64> insufficientNeeded;

    // Edits for copyWith. An empty optional leaves its field alone, which is why emptying one
    // needs the flags at the end.
    struct Changes
    {
        std::optional<QList<domain::CouponReward>> history;
        std::optional<bool> loadingHistory;
        std::optional<bool> redeeming;
        std::optional<int> redeemingTier;
        std::optional<qint64> cooldownSecondsLeft;
        std::optional<domain::CouponRedeemSuccess> lastSuccess;
        std::optional<QString> lastErrorKey;
        std::optional<qint64> insufficientCurrent;
        std::optional<qint64> insufficientNeeded;
        bool clearLastError = false;
        bool clearLastSuccess = false;
        bool clearRedeemingTier = false;
    };
    [[nodiscard]] CouponState copyWith(const Changes &changes) const;
    bool operator==(const CouponState &other) const;
};

class CouponCubit final : public Cubit<CouponState>
{
    Q_OBJECT

public:
    // One hour, used in full after a purchase and as the base when the rest is worked out from the
    // history.
    static constexpr qint64 cooldownSeconds = 3600;

    // `refreshUser` re-reads the signed-in user (for the new Mossbit balance).
    CouponCubit(domain::CouponRepository *coupons, std::function<QCoro::Task<>()> refreshUser,
                QObject *parent = nullptr);
    ~CouponCubit() override;

    QCoro::Task<> loadHistory();
    // Nothing while a purchase runs or the cooldown lasts.
    QCoro::Task<> redeem(int tier);
    void consumeLastError();
    void consumeLastSuccess();
    void close() override;

    [[nodiscard]] bool countdownRunning() const { return m_countdown.isActive(); }

private:
    void startCountdown(qint64 seconds);
    void tick();
    QCoro::Task<> refreshUserLogged();

    // Not owned; it has to stay valid as long as the cubit makes calls.
    domain::CouponRepository *m_coupons;
    // May be empty; then a purchase skips the refresh.
    std::function<QCoro::Task<>()> m_refreshUser;
    QTimer m_countdown;
};

} // namespace hortana::application
