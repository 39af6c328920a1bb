// The ready-made avatars a user may pick: the four base ones open to everyone, then one
// per usage rank reached; and the rules of the user's own, bought picture.
#pragma once

#include <QList>
#include <QString>

namespace hortana::domain {

struct AvatarOption
{
    QString name; // label key "tUSAGE_TIME_" + name
    QString picture; // asset path, as stored in "avatar_url"
    bool operator==(const AvatarOption &) const = default;
};

// The base avatars, then every rank from the first up to the current one for `usageMinutes`.
[[nodiscard]] QList<AvatarOption> getAvailableAvatars(qint64 usageMinutes);

// An own picture is unlocked from this use on (the rank EXPLORER) ...
inline constexpr qint64 customAvatarMinMinutes = 180;
// ... and costs this many Mossbits, the price the cloud charges.
inline constexpr qint64 customAvatarPrice = 1000;

} // namespace hortana::domain
