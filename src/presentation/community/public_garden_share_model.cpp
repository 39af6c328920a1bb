// What the share sheet of a public garden passes on.
#include "presentation/community/public_garden_share_model.h"

#include "app/startup/app_startup.h"
#include "presentation/core/app_state_access.h"
#include "services/sharing/share_links.h"
#include "services/sharing/share_service.h"

#include <QClipboard>
#include <QGuiApplication>

namespace hortana::presentation {

namespace {

// Builds the link and the share text of one public garden and passes them to the clipboard or the
// share service. Both texts are put together on each read from the id, the name and the web base,
// so the setters only store a value and emit changed. The ways out are functions in a backend,
// either the installed one or the app's, which the constructor picks.
std::optional<PublicGardenShareModel::Backend> &installedPublicGardenShareBackend()
{
    static std::optional<PublicGardenShareModel::Backend> backend;
    return backend;
}

PublicGardenShareModel::Backend appPublicGardenShareBackend()
{
    PublicGardenShareModel::Backend backend;
    // Without a running startup the web base stays empty.
    if (app::AppStartup *startup = app::AppStartup::instance())
        backend.webBase = startup->config().webBaseUrl;
    const std::shared_ptr<services::ShareService> shares = appService<services::ShareService>();
    // The lambda owns the service, so the raw pointer it returns stays valid as long as the
    // backend does.
    backend.shares = [shares] { return shares.get(); };
    backend.copy = [](const QString &text) {
        if (QClipboard *clipboard = QGuiApplication::clipboard())
            clipboard->setText(text);
    };
    return backend;
}

} // namespace

PublicGardenShareModel::PublicGardenShareModel(QObject *parent)
    : QObject(parent),
      m_backend(std::make_shared<const Backend>(installedPublicGardenShareBackend() ? *installedPublicGardenShareBackend() : appPublicGardenShareBackend()))
{
}

// Affects models constructed afterwards; each keeps the backend it was constructed with.
void PublicGardenShareModel::install(std::optional<Backend> backend)
{
    installedPublicGardenShareBackend() = std::move(backend);
}

void PublicGardenShareModel::setGardenId(qint64 gardenId)
{
    if (m_gardenId == gardenId)
        return;
    m_gardenId = gardenId;
    // One signal serves id, name and url, so a new id also makes bindings on url read it again.
    emit changed();
}

void PublicGardenShareModel::setGardenName(const QString &name)
{
    if (m_gardenName == name)
        return;
    m_gardenName = name;
    emit changed();
}

QString PublicGardenShareModel::url() const
{
    return services::PublicGardenDeepLink::urlFor(m_backend->webBase, m_gardenId);
}

QString PublicGardenShareModel::shareText() const
{
    return m_gardenName + u"\n"_qs + url();
}

void PublicGardenShareModel::copy() const
{
    // A backend without a copy function makes this a silent no-op.
    if (m_backend->copy)
        m_backend->copy(url());
}

void PublicGardenShareModel::share()
{
    (void)services::shareOrLog(m_backend->shares, services::ShareRequest{{}, shareText(), m_gardenName},
                               u"Public garden share"_qs);
}

} // namespace hortana::presentation
