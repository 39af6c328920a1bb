// The signed-in user's referrals: overview, who referred them, applying a code.
#include "infrastructure/repositories/referral/referral_repository_supabase_impl.h"

#include "infrastructure/repositories/json_object.h"

#include "domain/core/db_failure.h"
#include "domain/core/logger.h"
#include "domain/core/map_reader.h"
#include "infrastructure/models/referral/referral_models.h"

namespace hortana::infrastructure {

using domain::Json;

namespace {

constexpr int RecentEvents = 10;
const QString CountMilestonesKey = QStringLiteral("referral_milestones_count");
const QString TierFirstMilestonesKey = QStringLiteral("referral_milestones_tier_first");
const QString PurchaseMilestonesKey = QStringLiteral("referral_milestones_purchases");

// A whole number of an answer map, 0 when missing or not a number.
qint64 answerNumber(const Json &map, const char *key)
{
    const auto it = map.find(key);
    if (it == map.end() || !it->is_number())
        return 0;
    return it->is_number_float() ? static_cast<qint64>(it->get<double>()) : it->get<qint64>();
}

} // namespace

QString ReferralRepositorySupabaseImpl::signedInUserId() const
{
    const std::optional<CloudSession> session = m_cloud.auth().currentSession();
    return session ? session->user.id : QString();
}

QCoro::Task<domain::Result<domain::ReferralOverview>> ReferralRepositorySupabaseImpl::getMyOverview()
{
    const QString userId = signedInUserId();
    if (userId.isEmpty())
        co_return domain::fail<domain::UnexpectedWithMessageFailure>(u"not_authenticated"_qs);
    try {
        co_return co_await loadOverview(userId);
    } catch (const std::exception &error) {
        co_return domain::fail<domain::UnexpectedWithMessageFailure>(QString::fromUtf8(error.what()));
    }
}

QCoro::Task<domain::ReferralOverview> ReferralRepositorySupabaseImpl::loadOverview(QString userId)
{
    domain::ReferralOverview overview;
    const std::optional<Json> own = co_await m_cloud.maybeSingle(
        CloudQuery::from(u"users"_qs).select(u"referral_code"_qs).eq(u"id"_qs, userId));
    if (own)
        overview.referralCode = domain::readOptText(*own, "referral_code").value_or(QString());

    const Json events = co_await m_cloud.list(CloudQuery::from(u"referral_events"_qs)
                                                  .eq(u"referrer_id"_qs, userId)
                                                  .order(u"created_at"_qs, false));
    for (const Json &row : events) {
        const domain::ReferralEvent event = ReferralEventModel::fromJson(row);
        if (event.eventType == u"signup") {
            ++overview.signupCount;
        } else if (event.eventType == u"tier_purchase") {
            ++overview.purchaseCount;
            const QString tier = event.tier.value_or(QString());
            overview.boughtStarter = overview.boughtStarter || tier == u"starter";
            overview.boughtPremium = overview.boughtPremium || tier == u"premium";
            overview.boughtBusiness = overview.boughtBusiness || tier == u"business";
        }
        if (overview.recentEvents.size() < RecentEvents)
            overview.recentEvents.append(event);
    }

    const Json claims = co_await m_cloud.list(CloudQuery::from(u"referral_milestones_claimed"_qs)
                                                  .eq(u"user_id"_qs, userId)
                                                  .order(u"claimed_at"_qs, false));
    for (const Json &row : claims)
        overview.claims.append(MilestoneClaimModel::fromJson(row));

    QList<FilterValue> keys{CountMilestonesKey, TierFirstMilestonesKey, PurchaseMilestonesKey};
    const Json settings = co_await m_cloud.list(CloudQuery::from(u"app_settings"_qs).in(u"key"_qs, keys));
    QList<domain::MilestoneDefinition> signups, tierFirsts, purchases;
    for (const Json &row : settings) {
        const Json *value = domain::presentValue(row, "value");
        if (!value)
            continue;
        const QString key = domain::readText(row, "key");
        if (key == CountMilestonesKey)
            signups = MilestoneDefinitionsParser::parseAll(*value);
        else if (key == TierFirstMilestonesKey)
            tierFirsts = MilestoneDefinitionsParser::parseTierFirst(*value);
        else if (key == PurchaseMilestonesKey)
            purchases = MilestoneDefinitionsParser::parseAll(*value, domain::MilestoneKind::purchasesTotal);
    }
    // Sign-ups first, then the tiers' first purchases, then all purchases, whatever order the rows came in.
    overview.milestones = signups + tierFirsts + purchases;
    co_return overview;
}

QCoro::Task<domain::ReferralApplyResult> ReferralRepositorySupabaseImpl::applyReferralOnSignup(QString code)
{
    const QString trimmed = code.trimmed();
    if (trimmed.isEmpty())
        co_return domain::ReferralApplyError{u"empty_code"_qs};
    try {
        const Json answer = co_await m_cloud.rpc(u"apply_referral_on_signup"_qs, jsonParam("p_code", trimmed));
        const Json map = answer.is_object() ? answer : Json::object();
        if (map.value("success", Json()) == Json(true))
            co_return domain::ReferralApplySuccess{answerNumber(map, "welcome_mossbits")};
        const auto error = map.find("error");
        co_return domain::ReferralApplyError{error != map.end() && error->is_string() ? domain::toQString(*error)
                                                                                      : u"unknown"_qs};
    } catch (const std::exception &error) {
        domain::logger.error(u"applyReferralOnSignup failed"_qs, QString::fromUtf8(error.what()));
    }
    co_return domain::ReferralApplyError{u"network"_qs};
}

QCoro::Task<std::optional<domain::ReferredByInfo>> ReferralRepositorySupabaseImpl::getMyReferredByInfo()
{
    const QString userId = signedInUserId();
    if (userId.isEmpty())
        co_return std::nullopt;
    try {
        co_return co_await loadReferredByInfo(userId);
    } catch (const std::exception &) {
        co_return std::nullopt;
    }
}

QCoro::Task<std::optional<domain::ReferredByInfo>> ReferralRepositorySupabaseImpl::loadReferredByInfo(QString userId)
{
    const std::optional<Json> own = co_await m_cloud.maybeSingle(
        CloudQuery::from(u"users"_qs).select(u"referred_by"_qs).eq(u"id"_qs, userId));
    const QString code = own ? domain::readOptText(*own, "referred_by").value_or(QString()).trimmed() : QString();
    if (code.isEmpty())
        co_return std::nullopt;

    domain::ReferredByInfo info{code, std::nullopt, 0};
    // The inviter's row is not readable to the user: a procedure gives the nickname only.
    try {
        const Json nickname = co_await m_cloud.rpc(u"referrer_nickname"_qs, jsonParam("p_code", code));
        if (nickname.is_string())
            info.nickname = domain::toQString(nickname);
    } catch (const std::exception &) {
    }
    try {
        const std::optional<Json> event = co_await m_cloud.maybeSingle(CloudQuery::from(u"referral_events"_qs)
                                                                           .select(u"mossbits_awarded_referred"_qs)
                                                                           .eq(u"referred_user_id"_qs, userId)
                                                                           .eq(u"event_type"_qs, u"signup"_qs));
        if (event)
            info.mossbitsAwardedReferred = answerNumber(*event, "mossbits_awarded_referred");
    } catch (const std::exception &) {
    }
    co_return info;
}

} // namespace hortana::infrastructure
