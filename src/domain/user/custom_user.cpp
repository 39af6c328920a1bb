// A user's profile: reading and writing its row map, and profile copies.
#include "domain/user/custom_user.h"

#include "domain/records/map_writer.h"
#include "domain/records/strict_map_reader.h"

namespace hortana::domain {

namespace {

using Json = nlohmann::ordered_json;

std::optional<QStringList> readInterests(const Json &map)
{
    const auto it = map.find("interests");
    if (it == map.end())
        return std::nullopt;
    if (it->is_string())
        return QString::fromStdString(it->get<std::string>()).split(u',');
    if (!it->is_array())
        return std::nullopt;
    QStringList interests;
    for (const Json &element : *it) {
        if (!element.is_string())
            throw MapReadError("\"interests\" holds a value that is not a text");
        interests.append(QString::fromStdString(element.get<std::string>()));
    }
    return interests;
}

} // namespace

CustomUser CustomUser::fromMap(const Json &map)
{
    using namespace strict_map;
    return CustomUser{
        .id = text(map, "id"),
        .firstName = optionalText(map, "first_name"),
        .lastName = optionalText(map, "last_name"),
        .email = optionalText(map, "email"),
        .nickname = optionalText(map, "nickname"),
        .role = optionalText(map, "role").value_or(UserRole),
        .registeredOn = optionalText(map, "registered_on"),
        .lastLogin = optionalText(map, "last_login"),
        .lastSeen = optionalText(map, "last_seen"),
        .avatarUrl = optionalText(map, "avatar_url"),
        .usageTime = optionalInteger(map, "usage_time").value_or(0),
        .appVersion = optionalText(map, "app_version").value_or(QString()),
        .interests = readInterests(map),
        .reportCount = optionalInteger(map, "report_count"),
        .languageCode = optionalText(map, "language_code"),
        .pushOptIn = optionalBool(map, "push_opt_in").value_or(false),
        .onboardingDone = optionalBool(map, "onboarding_done").value_or(false),
        .locationCountry = optionalText(map, "location_country"),
        .bio = optionalText(map, "bio"),
        .referralCode = optionalText(map, "referral_code"),
        .referredBy = optionalText(map, "referred_by"),
        .playedGames = optionalInteger(map, "played_games").value_or(0),
        .mossbits = optionalInteger(map, "mossbits").value_or(0),
        .deviceInfo = optionalText(map, "device_info"),
        .allowPersonalLogging = optionalBool(map, "allow_personal_logging").value_or(false),
        .heardFrom = optionalText(map, "heard_from"),
    };
}

Json CustomUser::toMap() const
{
    using namespace map_writer;
    return Json{
        {"id", id.toStdString()},
        {"first_name", orNull(firstName)},
        {"last_name", orNull(lastName)},
        {"email", orNull(email)},
        {"nickname", orNull(nickname)},
        {"role", role.toStdString()},
        {"registered_on", orNull(registeredOn)},
        {"last_login", orNull(lastLogin)},
        {"last_seen", orNull(lastSeen)},
        {"avatar_url", orNull(avatarUrl)},
        {"usage_time", usageTime},
        {"app_version", appVersion.toStdString()},
        {"interests", textListOrNull(interests)},
        {"report_count", orNull(reportCount)},
        {"language_code", orNull(languageCode)},
        {"push_opt_in", pushOptIn},
        {"onboarding_done", onboardingDone},
        {"location_country", orNull(locationCountry)},
        {"bio", orNull(bio)},
        {"referral_code", orNull(referralCode)},
        {"referred_by", orNull(referredBy)},
        {"played_games", playedGames},
        {"mossbits", mossbits},
        {"device_info", orNull(deviceInfo)},
        {"allow_personal_logging", allowPersonalLogging},
        {"heard_from", orNull(heardFrom)},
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

} // namespace hortana::domain
