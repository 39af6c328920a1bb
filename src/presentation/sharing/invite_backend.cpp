// What the invite screens work with.
#include "presentation/sharing/invite_backend.h"

#include "infrastructure/cloud/cloud_service.h"
#include "presentation/core/app_state_access.h"
#include "services/sharing/share_service.h"

#include <QClipboard>
#include <QGuiApplication>

namespace hortana::presentation {

namespace {

// Supplies the invite screens with their services, from an installed set or else put together from
// the app. One static slot holds the installed set, and install() with none empties it. Each
// current() call returns a new const object, so a model keeps the backend it was created with when
// another is installed later.
std::optional<InviteBackend> &installedInviteBackend()
{
    static std::optional<InviteBackend> backend;
    return backend;
}

} // namespace

std::shared_ptr<const InviteBackend> InviteBackend::current()
{
    if (installedInviteBackend())
        return std::make_shared<const InviteBackend>(*installedInviteBackend());
    InviteBackend backend;
    backend.cloud = appService<infrastructure::CloudService>();
    const std::shared_ptr<services::ShareService> shares = appService<services::ShareService>();
    // The lambda owns the shared pointer, so the raw pointer it gives out stays valid while this
    // backend, or a copy of it, lives.
    backend.shares = [shares] { return shares.get(); };
    backend.copy = [](const QString &text) {
        // The clipboard pointer is checked at each copy; without one the text is dropped silently.
        if (QClipboard *clipboard = QGuiApplication::clipboard())
            clipboard->setText(text);
    };
    backend.now = [] { return QDateTime::currentDateTimeUtc(); };
    return std::make_shared<const InviteBackend>(std::move(backend));
}

void InviteBackend::install(std::optional<InviteBackend> backend)
{
    installedInviteBackend() = std::move(backend);
}

} // namespace hortana::presentation
