// The cloud "users" row as the app reads and writes it, and its domain form.
#include "infrastructure/models/user/user_model.h"

#include "domain/core/db_time.h"
#include "domain/core/iso_date_time.h"
#include "domain/core/map_reader.h"

namespace hortana::infrastructure {

using domain::Json;

namespace {

const QString FreeRole = QStringLiteral("free");

} // namespace

UserModel UserModel::fromJson(const Json &row)
{
    UserModel model;
    model.user = domain::CustomUser::fromMap(row);
    // A comma-separated text of interests reads as its trimmed parts.
    if (const Json *interests = domain::presentValue(row, "interests"); interests && interests->is_string()) {
        QStringList parts = domain::toQString(*interests).split(u',');
        for (QString &part : parts)
            part = part.trimmed();
        model.user.interests = parts;
    }
    model.role = domain::readOptText(row, "role");
    model.roleSource = domain::readOptText(row, "role_source");
    if (const std::optional<QString> expires = domain::readOptText(row, "role_expires_at"))
        model.roleExpiresAt = domain::parseIsoDateTime(*expires);
    return model;
}

Json UserModel::toJson() const
{
    Json row = user.toMap();
    row["role"] = domain::toJson(role);
    row["role_source"] = domain::toJson(roleSource);
    row["role_expires_at"] = roleExpiresAt ? Json(domain::DbTime::iso(*roleExpiresAt).toStdString()) : Json();
    return row;
}

domain::CustomUser UserModel::toDomain() const
{
    domain::CustomUser copy = user;
    copy.role = role.value_or(FreeRole);
    return copy;
}

UserModel UserModel::fromDomain(const domain::CustomUser &user)
{
    UserModel model;
    model.user = user;
    model.role = user.role;
    return model;
}

} // namespace hortana::infrastructure
