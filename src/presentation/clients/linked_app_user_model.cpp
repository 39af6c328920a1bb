// The card of a client's own app account.
#include "presentation/clients/linked_app_user_model.h"

#include "domain/core/logger.h"
#include "infrastructure/cloud/cloud_service.h"
#include "presentation/clients/client_book_values.h"
#include "presentation/clients/client_records_backend.h"


namespace hortana::presentation {

using Json = nlohmann::ordered_json;
using infrastructure::CloudQuery;

namespace {

// Runs the card that shows and changes the app account linked to a client, and the search that
// finds an account by e-mail. Both read a user row through a cloud procedure into a map, from
// which the preview and message names are derived; an empty map means no user. The client id must
// be set before start() or link(), as both the profile fetch and the stored link go by it. Cloud
// errors are caught inside the coroutines and reach QML as state, a notice or an error key.
QString fullName(const QVariantMap &row)
{
    QStringList parts;
    for (const char *key : {"first_name", "last_name"}) {
        const QString part = row.value(QString::fromLatin1(key)).toString();
        if (!part.trimmed().isEmpty())
            parts.append(part);
    }
    return parts.join(u' ').trimmed();
}

} // namespace

LinkedUserPreview linkedUserPreview(const QVariantMap &row)
{
    const QString nickname = row.value(u"nickname"_qs).toString().trimmed();
    const QString name = fullName(row);
    if (!nickname.isEmpty())
        return {nickname, name};
    // Without a nickname the full name moves up to the title: "Gardi" with Anna Berg gives the
    // title "Gardi" and the subtitle "Anna Berg", and without "Gardi" the title "Anna Berg" alone.
    // With neither, both are empty.
    return {name, {}};
}

QString linkedUserMessageName(const QVariantMap &row)
{
    const QVariant nickname = row.value(u"nickname"_qs);
    // Only a missing or null nickname falls back to the full name; one of blanks is returned as it
    // stands, unlike in the preview.
    if (nickname.isValid() && !nickname.isNull())
        return nickname.toString();
    return fullName(row);
}

LinkedAppUserModel::LinkedAppUserModel(QObject *parent) : QObject(parent), m_backend(ClientRecordsBackend::current()) {}

void LinkedAppUserModel::start(const QString &linkedUserId)
{
    m_linkedUserId = linkedUserId;
    // The old profile is cleared and announced before the fetch, so it never shows beside the new
    // link. An empty id stops there.
    m_profile.clear();
    emit changed();
    if (m_linkedUserId.isEmpty())
        return;
    m_loadingProfile = true;
    emit changed();
    (void)runFetch(this, m_backend, m_clientId);
}

QCoro::Task<> LinkedAppUserModel::runFetch(QPointer<LinkedAppUserModel> self,
                                           std::shared_ptr<const ClientRecordsBackend> backend, QString clientId)
{
    std::optional<QVariantMap> profile;
    bool failed = false;
    try {
        // Thrown so that a missing cloud takes the same path as a failed call.
        if (!backend->cloud)
            throw std::runtime_error("no cloud");
        // Another user's row is not readable from the users table: the cloud hands out the
        // public profile of the user linked to one of the caller's own clients.
        Json params = Json::object();
        params["p_client_id"] = clientId.toStdString();
        const Json rows = co_await backend->cloud->rpc(u"linked_client_user"_qs, params);
        // An answer without a usable row becomes an empty map, which hasProfile() reports as no
        // profile.
        profile = rows.is_array() && !rows.empty() && rows.front().is_object() ? cloudRowVariant(rows.front()) : QVariantMap();
    } catch (const std::exception &) {
        failed = true;
    }
    if (!self)
        co_return;
    if (!failed && profile)
        self->m_profile = *profile;
    self->m_loadingProfile = false;
    emit self->changed();
}

void LinkedAppUserModel::link(const QString &userId)
{
    // One change at a time: the flag stays up until the link is stored and the new profile has
    // been fetched, and calls in between are ignored.
    if (m_busy)
        return;
    m_busy = true;
    emit changed();
    (void)runLink(this, m_backend, m_clientId, userId);
}

QCoro::Task<> LinkedAppUserModel::runLink(QPointer<LinkedAppUserModel> self,
                                          std::shared_ptr<const ClientRecordsBackend> backend, QString clientId,
                                          QString userId)
{
    // The error text is carried out of the catch block so that it is logged even if the card is
    // gone by then.
    std::optional<QString> failure;
    try {
        if (!backend->cloud)
            throw std::runtime_error("no cloud");
        Json change = Json::object();
        // Unlinking writes a JSON null, not an empty string, so the column holds no id at all.
        change["linked_user_id"] = userId.isEmpty() ? Json(nullptr) : Json(userId.toStdString());
        co_await backend->cloud->execute(CloudQuery::from(u"clients"_qs).update(change).eq(u"id"_qs, clientId));
    } catch (const std::exception &error) {
        failure = QString::fromUtf8(error.what());
    }
    if (failure) {
        const QString message = QStringLiteral("persist linked_user_id failed");
        domain::logger.error(message, *failure);
    }
    if (!self)
        co_return;
    // The link and profile held here haven't been touched yet, so the card goes on showing the
    // earlier link.
    if (failure) {
        self->m_busy = false;
        emit self->changed();
        emit self->notice(QStringLiteral("tERROR_SAVING_CHANGES"));
        co_return;
    }
    self->m_linkedUserId = userId;
    self->m_profile.clear();
    emit self->changed();
    if (!userId.isEmpty()) {
        self->m_loadingProfile = true;
        emit self->changed();
        co_await runFetch(self, backend, clientId);
        // The fetch waits on the cloud too, so the card may have gone since the last check.
        if (!self)
            co_return;
    }
    self->m_busy = false;
    emit self->changed();
    emit self->notice(userId.isEmpty() ? QStringLiteral("tAPP_USER_DISCONNECTED") : QStringLiteral("tAPP_USER_CONNECTED"));
}

ConnectUserSearch::ConnectUserSearch(QObject *parent) : QObject(parent), m_backend(ClientRecordsBackend::current()) {}

void ConnectUserSearch::search(const QString &email)
{
    const QString trimmed = email.trimmed();
    if (trimmed.isEmpty())
        return;
    m_searching = true;
    // The last result and error are cleared first, so neither shows while the new search runs.
    m_errorKey.clear();
    m_found.clear();
    emit changed();
    (void)runSearch(this, m_backend, trimmed);
}

QCoro::Task<> ConnectUserSearch::runSearch(QPointer<ConnectUserSearch> self,
                                           std::shared_ptr<const ClientRecordsBackend> backend, QString email)
{
    std::optional<QString> failure;
    QVariantMap found;
    try {
        if (!backend->cloud)
            throw std::runtime_error("no cloud");
        Json params = Json::object();
        params["p_email"] = email.toStdString();
        const Json rows = co_await backend->cloud->rpc(u"find_user_by_email"_qs, params);
        if (rows.is_array() && !rows.empty() && rows.front().is_object())
            found = cloudRowVariant(rows.front());
    } catch (const std::exception &error) {
        failure = QString::fromUtf8(error.what());
    }
    if (failure) {
        const QString message = QStringLiteral("find_user_by_email failed");
        domain::logger.error(message, *failure);
    }
    if (!self)
        co_return;
    self->m_searching = false;
    self->m_found = found;
    // Three outcomes: a failed call gives the search error, a call that worked but found nobody
    // gives the no-user key, and a hit leaves the key empty.
    self->m_errorKey = failure ? QStringLiteral("tERROR_SEARCHING_USER")
                       : found.isEmpty() ? QStringLiteral("tNO_USER_WITH_THIS_EMAIL")
                                         : QString();
    emit self->changed();
}

} // namespace hortana::presentation
