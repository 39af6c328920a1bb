// The cloud "users" row as the app reads and writes it, and its domain form.
#pragma once

#include "domain/user/custom_user.h"

#include <QDateTime>

namespace hortana::infrastructure {

struct UserModel
{
    domain::CustomUser user;
    // The stored role, kept apart: a missing role reads as "free" in the domain.
    std::optional<QString> role;
    std::optional<QString> roleSource;
    std::optional<QDateTime> roleExpiresAt;

    // Throws domain::MapReadError for a missing id or a value of the wrong kind.
    [[nodiscard]] static UserModel fromJson(const nlohmann::ordered_json &row);
    // All 28 keys in row order, nulls included.
    [[nodiscard]] nlohmann::ordered_json toJson() const;
    [[nodiscard]] domain::CustomUser toDomain() const;
    [[nodiscard]] static UserModel fromDomain(const domain::CustomUser &user);

    bool operator==(const UserModel &other) const
    {
        return user.toMap() == other.user.toMap() && role == other.role && roleSource == other.roleSource
               && roleExpiresAt == other.roleExpiresAt;
    }
};

} // namespace hortana::infrastructure
