// The answer to buying a custom avatar picture; a caller handles each kind.
#pragma once

#include <QString>

#include <variant>

namespace hortana::domain {

struct CustomAvatarSuccess
{
    qint64 mossbitsSpent = 0;
    qint64 newBalance = 0;
    QString avatarUrl;
};

struct CustomAvatarInsufficientMossbits
{
    qint64 required = 0;
    qint64 balance = 0;
};

struct CustomAvatarRankTooLow
{
};

struct CustomAvatarError
{
    QString error;
};

using CustomAvatarResult =
    std::variant<CustomAvatarSuccess, CustomAvatarInsufficientMossbits, CustomAvatarRankTooLow, CustomAvatarError>;

} // namespace hortana::domain
