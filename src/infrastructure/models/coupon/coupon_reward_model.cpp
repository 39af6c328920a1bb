// Reading user_mossbit_rewards rows.
#include "infrastructure/models/coupon/coupon_reward_model.h"

#include "domain/core/iso_date_time.h"

namespace hortana::infrastructure {

namespace {

// Turns an absent value into an error naming the key. Only absence is tested, so an empty text
// passes.
QString requiredText(const domain::Json &row, const char *key)
{
    const std::optional<QString> text = domain::readOptText(row, key);
    if (!text)
        throw domain::MapReadError(key, std::string("missing required key ") + key);
    return *text;
}

} // namespace

CouponRewardModel CouponRewardModel::fromJson(const domain::Json &row)
{
    domain::requireObject(row, "user_mossbit_rewards row");
    CouponRewardModel model;
    model.id = requiredText(row, "id");
    model.userId = requiredText(row, "user_id");
    // The code is read without requiredText, which is kept for the id, the user and the creation
    // moment.
    model.code = domain::readText(row, "code");
    model.percent = int(domain::readInt(row, "percent"));
    model.mossbitsUsed = domain::readInt(row, "mossbits_used");
    // Can fail in two ways: the text is missing, or it is there but is no date-time.
    const std::optional<QDateTime> created = domain::parseIsoDateTime(requiredText(row, "created_at"));
    if (!created)
        throw domain::MapReadError("created_at", "created_at is no ISO-8601 date-time");
    // Converted so that createdAt holds UTC whatever offset the row used: 12:00+02:00 is stored as
    // 10:00.
    model.createdAt = created->toUTC();
    return model;
}

domain::CouponReward CouponRewardModel::toEntity() const
{
    // Filled by position, so the order must match the fields of CouponReward. The user id is not
    // passed on.
    return {id, code, percent, mossbitsUsed, createdAt};
}

} // namespace hortana::infrastructure
