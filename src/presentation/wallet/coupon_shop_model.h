// The coupon shop's state for its page: a fresh coupon cubit that loads the history at once
// and is closed with the page, the three tiers, the cooldown's clock, and the one-shot
// success and refusal told to the page once each.
#pragma once

#include "application/rewards/coupon_cubit.h"

#include <QObject>
#include <QQmlEngine>
#include <QVariantList>

#include <functional>
#include <memory>
#include <optional>

namespace hortana::presentation {

class CouponShopModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // Each {tier, percent, cost, badgeKey}, in the order the shop shows them.
    Q_PROPERTY(QVariantList tiers READ tiers CONSTANT)
    // Each {code, percent, used, date}, newest first.
    Q_PROPERTY(QVariantList history READ history NOTIFY changed)
    Q_PROPERTY(bool redeeming READ redeeming NOTIFY changed)
    Q_PROPERTY(int redeemingTier READ redeemingTier NOTIFY changed)
    Q_PROPERTY(int cooldownSecondsLeft READ cooldownSecondsLeft NOTIFY changed)
    Q_PROPERTY(QString cooldownText READ cooldownText NOTIFY changed)

public:
    using CubitFactory = std::function<std::shared_ptr<application::CouponCubit>()>;
    // A scene's cubits in place of the container's; none: the container's again.
    static void install(std::optional<CubitFactory> factory);

    explicit CouponShopModel(QObject *parent = nullptr);
    ~CouponShopModel() override;

    [[nodiscard]] static QVariantList tiers();
    [[nodiscard]] QVariantList history() const;
    [[nodiscard]] bool redeeming() const;
    [[nodiscard]] int redeemingTier() const;
    [[nodiscard]] int cooldownSecondsLeft() const;
    [[nodiscard]] QString cooldownText() const;

    Q_INVOKABLE void redeem(int tier);
    Q_INVOKABLE void consumeLastSuccess();
    // Puts the code on the clipboard, with the floating "copied" message or without.
    Q_INVOKABLE void copyCode(const QString &code, bool confirm = true) const;
    // Opens the shop address a coupon came with; only a web address is handed over.
    Q_INVOKABLE void openShop(const QString &address) const;
    Q_INVOKABLE static QString durationText(int seconds);

signals:
    void changed();
    void succeeded(const QString &code, int percent, const QString &shopUrl);
    // The refusal's message, already in the user's language.
    void failed(const QString &message);

private:
    void read();

    std::shared_ptr<application::CouponCubit> m_cubit;
    std::optional<domain::CouponRedeemSuccess> m_seenSuccess;
    std::optional<QString> m_seenErrorKey;
};

} // namespace hortana::presentation
