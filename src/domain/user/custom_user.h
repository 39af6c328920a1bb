// A user's profile: one row of the cloud table "users".
#pragma once

#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <optional>

namespace hortana::domain {

struct CustomUser
{
    // Role text of a user without one; only "admin" has a meaning.
    static inline const QString UserRole = QStringLiteral("user");
    static constexpr int minutesPerMossbit = 1;
    // Every uploaded user photo is compressed to these.
    static constexpr int photoMaxPx = 1024;
    static constexpr int photoTargetSizeKB = 350;

    QString id;
    std::optional<QString> firstName;
    std::optional<QString> lastName;
    std::optional<QString> email;
    std::optional<QString> nickname;
    QString role = UserRole;
    // The three times are kept as the stored texts, unparsed.
    std::optional<QString> registeredOn;
    std::optional<QString> lastLogin;
    std::optional<QString> lastSeen;
    std::optional<QString> avatarUrl;
    qint64 usageTime = 0; // minutes of active use
    QString appVersion;
    std::optional<QStringList> interests;
    std::optional<qint64> reportCount;
    std::optional<QString> languageCode;
    bool pushOptIn = false;
    bool onboardingDone = false;
    std::optional<QString> locationCountry;
    std::optional<QString> bio;
    std::optional<QString> referralCode;
    std::optional<QString> referredBy;
    qint64 playedGames = 0;
    qint64 mossbits = 0;
    std::optional<QString> deviceInfo;
    bool allowPersonalLogging = false;
    std::optional<QString> heardFrom;

    // Throws MapReadError for a missing id or a value of the wrong kind.
    // "interests" may be a list of texts or one comma-separated text.
    [[nodiscard]] static CustomUser fromMap(const nlohmann::ordered_json &map);
    // All 26 keys in row order, absent values as null.
    [[nodiscard]] nlohmann::ordered_json toMap() const;
    [[nodiscard]] std::string toJson() const { return toMap().dump(); }

    // The fields a profile edit may change; absent keeps the current value,
    // so a copy can never clear a field.
    struct Changes
    {
        std::optional<QString> firstName;
        std::optional<QString> lastName;
        std::optional<QString> email;
        std::optional<QString> nickname;
        std::optional<QString> avatar_url;
        std::optional<QString> location_country;
        std::optional<QString> bio;
        std::optional<qint64> mossbits;
        std::optional<bool> allowPersonalLogging;
    };
    [[nodiscard]] CustomUser copyWith(const Changes &changes) const;
    // The name others see: the nickname when not empty, else the first and last name joined by
    // a blank and trimmed; empty when the record has none of them.
    [[nodiscard]] QString displayName() const;

    [[nodiscard]] bool operator==(const CustomUser &) const = default;
};

} // namespace hortana::domain
