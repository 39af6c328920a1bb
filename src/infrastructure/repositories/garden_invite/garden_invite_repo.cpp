// Sharing a garden by invite code.
#include "infrastructure/repositories/garden_invite/garden_invite_repo.h"

#include "domain/core/db_failure.h"
#include "domain/core/db_time.h"
#include "domain/core/logger.h"
#include "domain/core/map_reader.h"
#include "infrastructure/repositories/json_object.h"

namespace hortana::infrastructure {

using domain::Json;

namespace {

// Of the three invite calls, createInvite alone writes this table directly. findByCode and accept
// go through the back end's procedures, whose list answers firstRow unpacks. Each call catches its
// own exceptions, so the caller gets an empty optional or a failed Result.
const QString InvitesTable = QStringLiteral("garden_invites");

Json inviteRow(qint64 gardenId, const QString &invitedBy, const QString &role, const QDateTime &expiresAt)
{
    Json row = Json::object();
    row["garden_id"] = gardenId;
    row["invited_by"] = invitedBy.toStdString();
    row["role"] = role.toStdString();
    row["expires_at"] = domain::DbTime::iso(expiresAt).toStdString();
    return row;
}

// The first row of a procedure's list answer, or nothing for an empty list.
std::optional<Json> firstRow(const Json &answer, const char *procedure)
{
    // Both throws here end in the calling method's own catch: findByCode logs them and answers
    // with nothing, accept returns them as its failure.
    if (!answer.is_array())
        throw std::runtime_error(std::string(procedure) + " did not answer with a list");
    if (answer.empty())
        return std::nullopt;
    domain::requireObject(answer.front(), procedure);
    return answer.front();
}

} // namespace

// An empty clock is replaced by the system's UTC time, so m_clock can be called without a check.
GardenInviteRepo::GardenInviteRepo(CloudService &cloud, Clock clock)
    : m_cloud(cloud)
    , m_clock(clock ? std::move(clock) : Clock([] { return QDateTime::currentDateTimeUtc(); }))
{
}

std::optional<QString> GardenInviteRepo::uid() const
{
    const std::optional<CloudSession> session = m_cloud.auth().currentSession();
    // A session with an empty user id counts as signed out, so no invite is written with a blank
    // "invited_by".
    if (!session || session->user.id.isEmpty())
        return std::nullopt;
    return session->user.id;
}

QCoro::Task<std::optional<Json>> GardenInviteRepo::createInvite(qint64 gardenId, QString role)
{
    const std::optional<QString> user = uid();
    if (!user)
        co_return std::nullopt;
    try {
        // The expiry is counted in UTC: an invite made on 1 March at 12:00 UTC runs out on 8 March
        // at 12:00 UTC.
        const QDateTime expiresAt = m_clock().toUTC().addSecs(validitySeconds);
        const Json row = inviteRow(gardenId, *user, role, expiresAt);
        const Json created = co_await m_cloud.single(CloudQuery::from(InvitesTable).insert(row).select(u"*"_qs));
        co_return created;
    } catch (const std::exception &error) {
        domain::logger.error(u"createInvite failed"_qs, QString::fromUtf8(error.what()));
        co_return std::nullopt;
    }
}

QCoro::Task<std::optional<Json>> GardenInviteRepo::findByCode(QString code)
{
    try {
        // Trimming lets a code pasted with spaces or a line break around it still match.
        const Json params = jsonParam("p_code", code.trimmed());
        const Json answer = co_await m_cloud.rpc(u"find_invite_by_code"_qs, params);
        co_return firstRow(answer, "find_invite_by_code");
    } catch (const std::exception &error) {
        domain::logger.error(u"findByCode failed"_qs, QString::fromUtf8(error.what()));
        co_return std::nullopt;
    }
}

QCoro::Task<domain::Result<std::pair<qint64, QString>>> GardenInviteRepo::accept(QString code)
{
    try {
        const Json params = jsonParam("p_code", code.trimmed());
        const Json answer = co_await m_cloud.rpc(u"accept_garden_invite"_qs, params);
        const std::optional<Json> row = firstRow(answer, "accept_garden_invite");
        // Unlike in findByCode, an empty list is a failure here, because there is no garden or
        // role to return.
        if (!row)
            co_return domain::fail<domain::UnexpectedWithMessageFailure>(u"accept_garden_invite returned empty"_qs);
        // The id may arrive as a JSON float: 42.0 is read as a double and cast to 42. Other forms,
        // and a missing value, are left to readInt.
        const Json *garden = domain::presentValue(*row, "garden_id");
        const qint64 gardenId = garden && garden->is_number_float() ? static_cast<qint64>(garden->get<double>())
                                                                    : domain::readInt(*row, "garden_id");
        co_return std::pair<qint64, QString>(gardenId, domain::readText(*row, "role"));
    } catch (const CloudServiceError &refused) {
        // A refusal is passed on through message(), which keeps the back end's wording for the
        // caller; nothing is logged here.
        co_return domain::fail<domain::UnexpectedWithMessageFailure>(refused.message());
    } catch (const std::exception &error) {
        co_return domain::fail<domain::UnexpectedWithMessageFailure>(QString::fromUtf8(error.what()));
    }
}

} // namespace hortana::infrastructure
