// A user's profile: reading and writing its row map, and profile copies.
#include "domain/user/custom_user.h"

#include "domain/core/map_reader.h"

namespace hortana::domain {

namespace {

std::optional<QStringList> readInterests(const Json &map)
{
    const auto it = map.find("interests");
    if (it == map.end())
        return std::nullopt;
    if (it->is_string())
        return toQString(*it).split(u',');
    if (!it->is_array())
        return std::nullopt;
    QStringList interests;
    for (const Json &element : *it) {
        if (!element.is_string())
            throw MapReadError("interests", "\"interests\" holds a value that is not a text");
        interests.append(toQString(element));
    }
    return interests;
}

} // namespace

CustomUser CustomUser::fromMap(const Json &map)
{
    requireObject(map, "users row");
    if (!presentValue(map, "id"))
        throw MapReadError("id", "\"id\" is missing");
    return CustomUser{
        .id = readText(map, "id"),
        .firstName = readOptText(map, "first_name"),
        .lastName = readOptText(map, "last_name"),
        .email = readOptText(map, "email"),
        .nickname = readOptText(map, "nickname"),
        .role = readText(map, "role", UserRole),
        .registeredOn = readOptText(map, "registered_on"),
        .lastLogin = readOptText(map, "last_login"),
        .lastSeen = readOptText(map, "last_seen"),
        .avatarUrl = readOptText(map, "avatar_url"),
        .usageTime = readInt(map, "usage_time"),
        .appVersion = readText(map, "app_version"),
        .interests = readInterests(map),
        .reportCount = readOptInt(map, "report_count"),
        .languageCode = readOptText(map, "language_code"),
        .pushOptIn = readBool(map, "push_opt_in"),
        .onboardingDone = readBool(map, "onboarding_done"),
        .locationCountry = readOptText(map, "location_country"),
        .bio = readOptText(map, "bio"),
        .referralCode = readOptText(map, "referral_code"),
        .referredBy = readOptText(map, "referred_by"),
        .playedGames = readInt(map, "played_games"),
        .mossbits = readInt(map, "mossbits"),
        .deviceInfo = readOptText(map, "device_info"),
        .allowPersonalLogging = readBool(map, "allow_personal_logging"),
        .heardFrom = readOptText(map, "heard_from"),
    };
}

Json CustomUser::toMap() const
{
    using domain::toJson;
    return Json{
        {"id", toJson(id)},
        {"first_name", toJson(firstName)},
        {"last_name", toJson(lastName)},
        {"email", toJson(email)},
        {"nickname", toJson(nickname)},
        {"role", toJson(role)},
        {"registered_on", toJson(registeredOn)},
        {"last_login", toJson(lastLogin)},
        {"last_seen", toJson(lastSeen)},
        {"avatar_url", toJson(avatarUrl)},
        {"usage_time", toJson(usageTime)},
        {"app_version", toJson(appVersion)},
        {"interests", toJson(interests)},
        {"report_count", toJson(reportCount)},
        {"language_code", toJson(languageCode)},
        {"push_opt_in", pushOptIn},
        {"onboarding_done", onboardingDone},
        {"location_country", toJson(locationCountry)},
        {"bio", toJson(bio)},
        {"referral_code", toJson(referralCode)},
        {"referred_by", toJson(referredBy)},
        {"played_games", toJson(playedGames)},
        {"mossbits", toJson(mossbits)},
        {"device_info", toJson(deviceInfo)},
        {"allow_personal_logging", allowPersonalLogging},
        {"heard_from", toJson(heardFrom)},
    };
}

CustomUser CustomUser::copyWith(const Changes &c) const
{
    CustomUser copy = *this;
    copy.firstName = c.firstName ? c.firstName : firstName;
    copy.lastName = c.lastName ? c.lastName : lastName;
    copy.email = c.email ? c.email : email;
    copy.nickname = c.nickname ? c.nickname : nickname;
    copy.avatarUrl = c.avatar_url ? c.avatar_url : avatarUrl;
    copy.locationCountry = c.location_country ? c.location_country : locationCountry;
    copy.bio = c.bio ? c.bio : bio;
    copy.mossbits = c.mossbits.value_or(mossbits);
    copy.allowPersonalLogging = c.allowPersonalLogging.value_or(allowPersonalLogging);
    return copy;
}

QString CustomUser::displayName() const
{
    if (nickname && !nickname->isEmpty())
        return *nickname;
    return (firstName.value_or(QString()) + u' ' + lastName.value_or(QString())).trimmed();
}

} // namespace hortana::domain
