// Who referred the signed-in user; a plain carrier without value equality.
#pragma once

#include <QString>

#include <optional>

namespace hortana::domain {

struct ReferredByInfo
{
    QString referrerCode; // the code signed up with, trimmed
    std::optional<QString> nickname;
    qint64 mossbitsAwardedReferred = 0; // 0 when not found
};

} // namespace hortana::domain
