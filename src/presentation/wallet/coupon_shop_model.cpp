// The coupon shop's state.
#include "presentation/wallet/coupon_shop_model.h"

#include "app/i18n/localization.h"
#include "app/platform/url_opener.h"
#include "presentation/core/app_state_access.h"
#include "presentation/wallet/coupon_shop_texts.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QUrl>

namespace hortana::presentation {

namespace {

// Wraps one coupon cubit for a QML page: redeem() hands the wish to the cubit, and the cubit's
// state changes come back through read(), which turns them into signals. The cubit comes from the
// installed factory, or else from the app's services, and is chosen once in the constructor, so
// install() has to run before a model is created. Without a cubit the state getters give empty,
// false or zero values.
std::optional<CouponShopModel::CubitFactory> &installedFactory()
{
    static std::optional<CouponShopModel::CubitFactory> factory;
    return factory;
}

// One card of the shop. The tier number is what identifies the card; badgeKey is a translation
// key, which tiers() passes on untranslated.
struct Tier
{
    int tier;
    int percent;
    int cost;
    const char *badgeKey;
};

// The cost decides which cards are offered; the cloud's own price list charges the same.
constexpr Tier Tiers[] = {
    {5, 5, 500, "tCOUPON_TIER_5_BADGE"},
    {10, 10, 1200, "tCOUPON_TIER_10_BADGE"},
    {15, 15, 3000, "tCOUPON_TIER_15_BADGE"},
};

QString activeLanguage()
{
    const app::Localization *localization = app::Localization::instance();
    return localization ? localization->locale() : u"en"_qs;
}

// Without a localization the bare key is shown, so a refusal still says something.
QString message(const CouponErrorMessage &error)
{
    const app::Localization *localization = app::Localization::instance();
    return localization ? localization->translations().text(error.key, error.args) : error.key;
}

} // namespace

void CouponShopModel::install(std::optional<CubitFactory> factory)
{
    installedFactory() = std::move(factory);
}

CouponShopModel::CouponShopModel(QObject *parent)
    : QObject(parent)
{
    if (installedFactory())
        m_cubit = (*installedFactory())();
    else
        m_cubit = appService<application::CouponCubit>();
    if (!m_cubit)
        return;
    // Connected before the history is asked for, so that even a state change made during
    // loadHistory() reaches read().
    connect(m_cubit.get(), &application::StateHolder::stateChanged, this, &CouponShopModel::read);
    (void)m_cubit->loadHistory();
}

CouponShopModel::~CouponShopModel()
{
    // The page's cubit goes with it, and its countdown stops.
    if (m_cubit) {
        // Cut off before close(), so a state change made while closing cannot call read() on a
        // model being destroyed.
        disconnect(m_cubit.get(), nullptr, this, nullptr);
        m_cubit->close();
    }
}

// Compares the one-shot success and error with those of the previous call. A state that changed
// elsewhere, for instance in the seconds left, therefore sends changed() alone and repeats neither
// message.
void CouponShopModel::read()
{
    const application::CouponState &state = m_cubit->state();
    emit changed();
    const bool newSuccess = state.lastSuccess != m_seenSuccess;
    const bool newError = state.lastErrorKey != m_seenErrorKey;
    // Remembered before the signals below go out: a handler that changes the state enters read()
    // again and must find these values already seen.
    m_seenSuccess = state.lastSuccess;
    m_seenErrorKey = state.lastErrorKey;
    if (newSuccess && state.lastSuccess)
        emit succeeded(state.lastSuccess->code, state.lastSuccess->percent, state.lastSuccess->shopUrl);
    // An error that has just been cleared also differs from the seen one, so the key's presence is
    // checked as well.
    if (newError && state.lastErrorKey) {
        // Built while the state still holds the key and both amounts, before consumeLastError()
        // takes the error away.
        const CouponErrorMessage error =
            couponErrorMessage(*state.lastErrorKey, state.insufficientCurrent, state.insufficientNeeded);
        // Cleared once shown, so the same refusal is told again the next time.
        m_cubit->consumeLastError();
        emit failed(message(error));
    }
}

QVariantList CouponShopModel::tiers()
{
    QVariantList list;
    for (const Tier &tier : Tiers)
        list.append(QVariantMap{{u"tier"_qs, tier.tier},
                                {u"percent"_qs, tier.percent},
                                {u"cost"_qs, tier.cost},
                                {u"badgeKey"_qs, QString::fromLatin1(tier.badgeKey)}});
    return list;
}

QVariantList CouponShopModel::history() const
{
    QVariantList list;
    if (!m_cubit)
        return list;
    // Asked once, so all rows of one list are dated in the same language.
    const QString language = activeLanguage();
    for (const domain::CouponReward &reward : m_cubit->state().history)
        list.append(QVariantMap{{u"code"_qs, reward.code},
                                {u"percent"_qs, reward.percent},
                                {u"used"_qs, reward.mossbitsUsed},
                                {u"date"_qs, couponDate(reward.createdAt, language)}});
    return list;
}

bool CouponShopModel::redeeming() const
{
    return m_cubit && m_cubit->state().redeeming;
}

int CouponShopModel::redeemingTier() const
{
    // 0 means that no tier is being redeemed; no row of Tiers uses that number.
    return m_cubit ? m_cubit->state().redeemingTier.value_or(0) : 0;
}

int CouponShopModel::cooldownSecondsLeft() const
{
    return m_cubit ? int(m_cubit->state().cooldownSecondsLeft) : 0;
}

QString CouponShopModel::cooldownText() const
{
    return formatDuration(cooldownSecondsLeft());
}

void CouponShopModel::redeem(int tier)
{
    if (m_cubit)
        (void)m_cubit->redeem(tier);
}

// Once read() has seen the success gone, an equal one counts as new and is told again.
void CouponShopModel::consumeLastSuccess()
{
    if (m_cubit)
        m_cubit->consumeLastSuccess();
}

void CouponShopModel::copyCode(const QString &code, bool confirm) const
{
    if (confirm) {
        app::copyLink(code, u"tCOUPON_CODE_COPIED"_qs);
    } else if (QClipboard *clipboard = QGuiApplication::clipboard()) {
        clipboard->setText(code);
    }
}

void CouponShopModel::openShop(const QString &address) const
{
    // The address comes with the cloud's answer: nothing but a web page is opened from it.
    const QString scheme = QUrl(address.trimmed()).scheme().toLower();
    // An address without a scheme, such as a bare host name, is refused too. The opener then gets
    // an empty address in place of the refused one.
    if (scheme != u"http" && scheme != u"https") {
        (void)app::openUrlSafe(QString());
        return;
    }
    (void)app::openUrlSafe(address.trimmed());
}

QString CouponShopModel::durationText(int seconds)
{
    return formatDuration(seconds);
}

} // namespace hortana::presentation
