// Shop coupons: redeeming Mossbits through the coupon edge function and the
// signed-in user's coupon history.
#include "infrastructure/repositories/coupon/coupon_repository_supabase_impl.h"

#include "domain/core/logger.h"
#include "infrastructure/cloud/cloud_function_error.h"
#include "infrastructure/models/coupon/coupon_reward_model.h"

namespace hortana::infrastructure {

using domain::Json;

namespace {

constexpr int HistoryLength = 20;
// Wait in seconds, one hour, reported for a cooldown answer that carries no seconds_left.
constexpr qint64 DefaultCooldownSeconds = 3600;

Json tierBody(int tier)
{
    Json body = Json::object();
    body["tier"] = tier;
    return body;
}

// A number read as a whole number (a fraction truncated); `missing` when absent.
qint64 wholeNumber(const Json &map, const char *key, qint64 missing)
{
    const Json *value = domain::presentValue(map, key);
    if (!value)
        return missing;
    // Fractions are handled before readInt so that they are cut toward zero: 59.9 becomes 59.
    if (value->is_number_float())
        return static_cast<qint64>(value->get<double>());
    return domain::readInt(map, key, missing);
}

} // namespace

Json CouponRepositorySupabaseImpl::decode(const Json &data)
{
    if (data.is_object())
        return data;
    if (data.is_string() && !data.get<std::string>().empty()) {
        // With the last argument false, malformed text gives a discarded value instead of an
        // exception, so it falls through to the empty object below.
        Json parsed = Json::parse(data.get<std::string>(), nullptr, false);
        if (!parsed.is_discarded() && parsed.is_object())
            return parsed;
    }
    // The empty object has neither "ok" nor "error", so parseResult reports it as "unknown".
    return Json::object();
}

domain::CouponRedeemResult CouponRepositorySupabaseImpl::parseResult(int status, const Json &data,
                                                                      const QString &defaultShopUrl)
{
    const Json *ok = domain::presentValue(data, "ok");
    // Success needs both status 200 and a real boolean true. A 200 whose ok is false, absent or a
    // text such as "true" is handled as a refusal below.
    if (status == 200 && ok && ok->is_boolean() && ok->get<bool>()) {
        return domain::CouponRedeemSuccess{
            domain::readText(data, "code"),
            int(domain::readInt(data, "percent")),
            domain::readOptText(data, "shop_url").value_or(defaultShopUrl),
        };
    }
    const std::optional<QString> error = domain::readOptText(data, "error");
    // The status plays no part in sorting refusals: a 500 and a 200 without an error text both end
    // here.
    if (!error)
        return domain::CouponRedeemError{u"unknown"_qs};
    if (*error == u"cooldown")
        return domain::CouponRedeemCooldown{wholeNumber(data, "seconds_left", DefaultCooldownSeconds)};
    // Both amounts fall back to 0 when absent, so the result can be built from a partial answer.
    if (*error == u"insufficient")
        return domain::CouponRedeemInsufficient{wholeNumber(data, "current", 0), wholeNumber(data, "needed", 0)};
    if (*error == u"missing_auth" || *error == u"invalid_auth")
        return domain::CouponRedeemError{u"auth"_qs};
    if (*error == u"woocommerce_failed")
        return domain::CouponRedeemError{u"woocommerce"_qs};
    // The names of the missing settings go to the log; the caller gets just the code. A "missing"
    // value that is absent or not a list leaves the logged list empty.
    if (*error == u"server_misconfigured") {
        QStringList missing;
        if (const Json *list = domain::presentValue(data, "missing"); list && list->is_array()) {
            for (const Json &entry : *list)
                missing << domain::jsonValueText(entry);
        }
        domain::logger.error(u"Coupon edge fn misconfigured — missing env: "_qs + missing.join(u", "_qs));
        return domain::CouponRedeemError{u"server_misconfigured"_qs};
    }
    // "invalid_tier", "user_not_found" and any other refusal pass on as they are.
    return domain::CouponRedeemError{*error};
}

QCoro::Task<domain::CouponRedeemResult> CouponRepositorySupabaseImpl::redeem(int tier)
{
    int status = 0;
    Json data;
    // The inner try turns a refusal thrown by the cloud service back into a status and data, so it
    // is read by the same parseResult as a normal answer. The outer one covers the request, the
    // decoding and the parsing: any std::exception that leaves them becomes "network". Merging the
    // two would lose the reason a refusal carries, such as the seconds left of a cooldown.
    try {
        try {
            const Json body = tierBody(tier);
            const QString name = QString::fromLatin1(functionName);
            const FunctionResponse response = co_await m_cloud.invokeFunction(name, body);
            status = response.status;
            data = decode(response.data);
        } catch (const CloudFunctionError &refused) {
            status = refused.status();
            data = decode(refused.details());
        }
        co_return parseResult(status, data, m_defaultShopUrl);
    } catch (const std::exception &error) {
        domain::logger.error(u"Coupon redeem failed"_qs, QString::fromUtf8(error.what()));
        co_return domain::CouponRedeemError{u"network"_qs};
    }
}

QCoro::Task<QList<domain::CouponReward>> CouponRepositorySupabaseImpl::getHistory()
{
    // The user id is the filter of the query below, so without one there is nothing to ask for and
    // the list is empty without a request.
    const std::optional<CloudSession> session = m_cloud.auth().currentSession();
    if (!session || session->user.id.isEmpty())
        co_return {};
    try {
        // Descending order comes before the limit, so with 30 rewards the 20 newest are kept,
        // newest first.
        const Json rows = co_await m_cloud.list(CloudQuery::from(u"user_mossbit_rewards"_qs)
                                                    .select(u"*"_qs)
                                                    .eq(u"user_id"_qs, session->user.id)
                                                    .order(u"created_at"_qs, false)
                                                    .limit(HistoryLength));
        QList<domain::CouponReward> rewards;
        for (const Json &row : rows)
            rewards.append(CouponRewardModel::fromJson(row).toEntity());
        co_return rewards;
    } catch (const std::exception &) {
        // A failure while reading one row also lands here, and the rewards already converted are
        // dropped with it. For the caller this looks the same as a user without rewards.
        co_return {};
    }
}

} // namespace hortana::infrastructure
