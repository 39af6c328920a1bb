// Users' cloud rows: reading them and writing a user's own profile columns.
#include "infrastructure/repositories/user/user_repository_supabase_impl.h"

#include "domain/core/db_failure.h"
#include "domain/core/logger.h"
#include "infrastructure/cloud/cloud_errors.h"
#include "infrastructure/models/user/user_model.h"

namespace hortana::infrastructure {

using domain::CustomUser;
using domain::Json;
using domain::Result;
using domain::UnitResult;

namespace {

const QString UsersTable = QStringLiteral("users");
// Other users' rows are hidden by the row policy of users; their public columns come from this view.
const QString UsersPublicView = QStringLiteral("users_public");

// The user's own row (or any row for an admin), else the public columns of another user.
QCoro::Task<std::optional<Json>> visibleUserRow(CloudService &cloud, QString userId)
{
    std::optional<Json> row = co_await cloud.maybeSingle(CloudQuery::from(UsersTable).eq(u"id"_qs, userId));
    if (!row)
        row = co_await cloud.maybeSingle(CloudQuery::from(UsersPublicView).eq(u"id"_qs, userId));
    co_return row;
}

// Columns only the server changes; the profile write never sends them.
constexpr const char *ServerColumns[] = {"role",          "report_count", "referral_code",  "referred_by",
                                         "mossbits",      "role_source",  "role_expires_at"};

std::unexpected<domain::FailurePtr> failWith(const std::exception &error)
{
    return domain::fail<domain::UnexpectedWithMessageFailure>(QString::fromUtf8(error.what()));
}

} // namespace

QCoro::Task<std::optional<CustomUser>> UserRepositorySupabaseImpl::getUserInformation(QString userId)
{
    try {
        const std::optional<Json> row = co_await visibleUserRow(m_cloud, userId);
        if (!row)
            co_return std::nullopt;
        co_return UserModel::fromJson(*row).toDomain();
    } catch (const std::exception &) {
        co_return std::nullopt;
    }
}

QCoro::Task<Result<CustomUser>> UserRepositorySupabaseImpl::getCustomUserById(QString userId)
{
    try {
        const std::optional<Json> row = co_await visibleUserRow(m_cloud, userId);
        if (!row)
            co_return domain::fail<domain::NotFoundFailure>(u"User not found"_qs);
        co_return CustomUser::fromMap(*row);
    } catch (const std::exception &error) {
        co_return failWith(error);
    }
}

QCoro::Task<Result<CustomUser>> UserRepositorySupabaseImpl::updateUserInformation(CustomUser user)
{
    Json row = UserModel::fromDomain(user).toJson();
    for (const char *column : ServerColumns)
        row.erase(column);
    // An empty text keeps the stored value; nulls are written.
    for (auto it = row.begin(); it != row.end();) {
        if (it->is_string() && it->get_ref<const std::string &>().empty())
            it = row.erase(it);
        else
            ++it;
    }
    co_return co_await updateSupabaseUserInformation(std::move(row), user.id);
}

QCoro::Task<Result<CustomUser>> UserRepositorySupabaseImpl::updateSupabaseUserInformation(Json fields, QString userId)
{
    if (userId.isEmpty())
        co_return domain::fail<domain::UnexpectedWithMessageFailure>(
            u"updateSupabaseUserInformation called with empty userId"_qs);
    try {
        const Json row = co_await m_cloud.single(
            CloudQuery::from(UsersTable).update(std::move(fields)).eq(u"id"_qs, userId).select());
        co_return UserModel::fromJson(row).toDomain();
    } catch (const std::exception &error) {
        co_return failWith(error);
    }
}

QCoro::Task<UnitResult> UserRepositorySupabaseImpl::updateUserPartial(QString userId, Json fields)
{
    QString cause;
    try {
        const std::optional<Json> row = co_await m_cloud.maybeSingle(
            CloudQuery::from(UsersTable).update(std::move(fields)).eq(u"id"_qs, userId).select());
        if (row)
            co_return domain::unit;
        cause = u"Update failed: no matching row or access denied"_qs;
    } catch (const infrastructure::CloudServiceError &error) {
        // Another user holds a value that must be unique (the nickname): the caller tells the user.
        if (error.code() == u"23505")
            co_return domain::fail<domain::DuplicateValueFailure>(QString::fromUtf8(error.what()));
        cause = QString::fromUtf8(error.what());
    } catch (const std::exception &error) {
        cause = QString::fromUtf8(error.what());
    }
    co_return domain::fail<domain::UnexpectedWithMessageFailure>(u"Fehler beim partiellen Update: "_qs + cause);
}

QCoro::Task<std::optional<QString>> UserRepositorySupabaseImpl::readGardenOwnerId(CloudService &cloud, qint64 gardenId)
{
    // Other users' garden rows are not readable; the procedure answers for a public
    // garden only when it shows its owner.
    Json params = Json::object();
    params["p_garden_id"] = gardenId;
    const Json answer = co_await cloud.rpc(u"public_garden_owner"_qs, std::move(params));
    if (answer.is_string() && !answer.get<std::string>().empty())
        co_return domain::toQString(answer);
    co_return std::nullopt;
}

QCoro::Task<Result<QString>> UserRepositorySupabaseImpl::getUserIdByGardenId(qint64 gardenId)
{
    QString cause;
    try {
        if (const std::optional<QString> userId = co_await readGardenOwnerId(m_cloud, gardenId))
            co_return *userId;
        cause = u"User not found for garden %1"_qs.arg(gardenId);
    } catch (const std::exception &error) {
        cause = QString::fromUtf8(error.what());
    }
    domain::logger.error(u"Failed to get userId by gardenId %1"_qs.arg(gardenId), cause);
    co_return domain::fail<domain::UnexpectedWithMessageFailure>(cause);
}

QCoro::Task<Result<QList<CustomUser>>> UserRepositorySupabaseImpl::getAllPlayers()
{
    try {
        // Other users' rows are not readable: the players come from the view of active players.
        const Json rows = co_await m_cloud.list(CloudQuery::from(u"game_players"_qs));
        QList<CustomUser> users;
        for (const Json &row : rows)
            users.append(UserModel::fromJson(row).toDomain());
        co_return users;
    } catch (const std::exception &error) {
        co_return failWith(error);
    }
}

} // namespace hortana::infrastructure
