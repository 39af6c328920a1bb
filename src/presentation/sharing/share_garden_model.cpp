// The share-garden sheet's state.
#include "presentation/sharing/share_garden_model.h"

#include "domain/core/logger.h"
#include "infrastructure/repositories/garden_invite/garden_invite_repo.h"
#include "presentation/sharing/invite_backend.h"
#include "services/sharing/share_service.h"

namespace hortana::presentation {

namespace {

// Creates one invite for a garden and role, then lets its code be copied or a text shared.
// Creation runs as a static coroutine that checks a QPointer before touching the model, while
// sharing needs only the backend and runs without the model. The busy and created flags decide
// what is still allowed: a successful creation fixes the role and blocks another one.
QCoro::Task<> runInviteShare(std::shared_ptr<const InviteBackend> backend, QString text)
{
    try {
        services::ShareService *shares = backend->shares ? backend->shares() : nullptr;
        // Thrown into the handler below, so a missing service ends in the log just like a failed
        // share.
        if (!shares)
            throw std::runtime_error("no share is registered");
        services::ShareRequest request;
        request.text = text;
        co_await shares->share(std::move(request));
    } catch (const std::exception &error) {
        // The caller discards the task, so failures have to be caught and logged here; the user
        // gets no notice.
        domain::logger.error(u"Invite share failed"_qs, QString::fromUtf8(error.what()));
    }
}

} // namespace

ShareGardenModel::ShareGardenModel(QObject *parent) : QObject(parent), m_backend(InviteBackend::current()) {}

void ShareGardenModel::setGardenId(qint64 id)
{
    if (m_gardenId == id)
        return;
    m_gardenId = id;
    emit changed();
}

void ShareGardenModel::setRole(const QString &role)
{
    static const QStringList roles{u"owner"_qs, u"advisor"_qs, u"viewer"_qs};
    // The role is fixed once the invite exists, because the code was created for it. Names outside
    // the list are ignored and leave the former role.
    if (m_created || m_role == role || !roles.contains(role))
        return;
    m_role = role;
    emit changed();
}

void ShareGardenModel::generate()
{
    // m_created is not reset in this class, so a model makes at most one invite; after a failure
    // only m_busy is cleared and generate() may run again.
    if (m_busy || m_created)
        return;
    m_busy = true;
    emit changed();
    (void)runGenerate(this, m_backend, m_gardenId, m_role);
}

QCoro::Task<> ShareGardenModel::runGenerate(QPointer<ShareGardenModel> self, std::shared_ptr<const InviteBackend> backend,
                                            qint64 gardenId, QString role)
{
    std::optional<domain::Json> invite;
    // Without a cloud `invite` stays empty and takes the same path as a failed creation.
    if (backend->cloud) {
        infrastructure::GardenInviteRepo invites(*backend->cloud);
        invite = co_await invites.createInvite(gardenId, role);
    }
    if (!self)
        co_return;
    self->m_busy = false;
    if (invite) {
        self->m_created = true;
        // The code is read only if present and a string; otherwise m_code becomes empty while the
        // invite still counts as created.
        const domain::Json *code = invite->contains("invite_code") ? &(*invite)["invite_code"] : nullptr;
        self->m_code = code && code->is_string() ? QString::fromStdString(code->get<std::string>()) : QString();
    }
    emit self->changed();
    // Sent after changed(), so the page already sees the model as no longer busy when the error
    // arrives.
    if (!invite)
        emit self->notice(u"tERROR_CREATING_INVITE"_qs);
}

void ShareGardenModel::copy()
{
    if (m_backend->copy)
        m_backend->copy(m_code);
    emit notice(u"tCOPIED"_qs);
}

void ShareGardenModel::share(const QString &text)
{
    (void)runInviteShare(m_backend, text);
}

} // namespace hortana::presentation
