// Readers of the referral rows and the milestone settings.
#include "infrastructure/models/referral/referral_models.h"

#include "domain/core/iso_date_time.h"
#include "domain/core/map_reader.h"

namespace hortana::infrastructure {

using domain::Json;
using domain::MapReadError;

namespace {

const Json &required(const Json &row, const char *key)
{
    const Json *value = domain::presentValue(row, key);
    if (!value)
        throw MapReadError(key, std::string("\"") + key + "\" is missing");
    return *value;
}

// A number truncated to a whole number; any other value fails.
qint64 wholeNumber(const Json &row, const char *key, std::optional<qint64> missing = std::nullopt)
{
    const Json *value = domain::presentValue(row, key);
    if (!value) {
        if (missing)
            return *missing;
        throw MapReadError(key, std::string("\"") + key + "\" is missing");
    }
    const std::optional<qint64> number = domain::readNumber(row, key).toInt64();
    if (!number)
        throw MapReadError(key, std::string("\"") + key + "\" is no whole number");
    return *number;
}

QDateTime utcTime(const Json &row, const char *key)
{
    if (!required(row, key).is_string())
        throw MapReadError(key, std::string("\"") + key + "\" is no text");
    const std::optional<QDateTime> time = domain::parseIsoDateTime(domain::readText(row, key));
    if (!time)
        throw MapReadError(key, std::string("\"") + key + "\" is no ISO-8601 time");
    return time->toUTC();
}

QString requiredText(const Json &row, const char *key)
{
    if (!required(row, key).is_string())
        throw MapReadError(key, std::string("\"") + key + "\" is no text");
    return domain::readText(row, key);
}

} // namespace

domain::ReferralEvent ReferralEventModel::fromJson(const Json &row)
{
    domain::requireObject(row, "referral_events row");
    return domain::ReferralEvent{
        .id = wholeNumber(row, "id"),
        .referrerId = requiredText(row, "referrer_id"),
        .referredUserId = requiredText(row, "referred_user_id"),
        .eventType = requiredText(row, "event_type"),
        .tier = domain::readOptText(row, "tier"),
        .mossbitsAwardedReferrer = wholeNumber(row, "mossbits_awarded_referrer", 0),
        .mossbitsAwardedReferred = wholeNumber(row, "mossbits_awarded_referred", 0),
        .createdAt = utcTime(row, "created_at"),
    };
}

domain::MilestoneClaim MilestoneClaimModel::fromJson(const Json &row)
{
    domain::requireObject(row, "referral_milestones_claimed row");
    return domain::MilestoneClaim{
        .milestoneKey = requiredText(row, "milestone_key"),
        .mossbitsAwarded = wholeNumber(row, "mossbits_awarded"),
        .claimedAt = utcTime(row, "claimed_at"),
    };
}

QList<domain::MilestoneDefinition> MilestoneDefinitionsParser::parseAll(const Json &listValue, domain::MilestoneKind kind)
{
    QList<domain::MilestoneDefinition> definitions;
    if (!listValue.is_array())
        return definitions;
    for (const Json &element : listValue) {
        if (!element.is_object())
            continue;
        definitions.append(domain::MilestoneDefinition{
            .key = requiredText(element, "key"),
            .kind = kind,
            .threshold = wholeNumber(element, "threshold"),
            .reward = wholeNumber(element, "reward"),
        });
    }
    return definitions;
}

QList<domain::MilestoneDefinition> MilestoneDefinitionsParser::parseTierFirst(const Json &tierValue)
{
    QList<domain::MilestoneDefinition> definitions;
    if (!tierValue.is_object())
        return definitions;
    for (const char *tier : {"starter", "premium", "business"}) {
        const Json *reward = domain::presentValue(tierValue, tier);
        if (!reward || !reward->is_number())
            continue;
        definitions.append(domain::MilestoneDefinition{
            .key = u"tier_first_"_qs + QString::fromLatin1(tier),
            .kind = domain::MilestoneKind::tierFirst,
            .threshold = 1,
            .reward = wholeNumber(tierValue, tier),
            .tier = QString::fromLatin1(tier),
        });
    }
    return definitions;
}

} // namespace hortana::infrastructure
