// What the client book's screens work with.
#include "presentation/clients/client_records_backend.h"

#include "app/i18n/locale_format.h"
#include "infrastructure/cloud/cloud_service.h"
#include "infrastructure/repositories/client/client_subentities_repo.h"
#include "presentation/core/app_state_access.h"
#include "presentation/core/connectivity_status.h"
#include "services/sharing/share_service.h"

#include <QDir>

namespace hortana::presentation {

namespace {

// Supplies the cloud, share service, export folder and clock that the client models work with,
// either from an installed replacement or from the app's services. Each call of current() returns
// a fresh copy, so a later install() leaves models that already hold one unchanged. The helpers at
// the end serve those models' offline notice and day texts.
std::optional<ClientRecordsBackend> &installedClientRecordsBackend()
{
    static std::optional<ClientRecordsBackend> backend;
    return backend;
}

} // namespace

std::shared_ptr<const ClientRecordsBackend> ClientRecordsBackend::current()
{
    if (installedClientRecordsBackend())
        return std::make_shared<const ClientRecordsBackend>(*installedClientRecordsBackend());
    ClientRecordsBackend backend;
    backend.cloud = appService<infrastructure::CloudService>();
    const std::shared_ptr<services::ShareService> shares = appService<services::ShareService>();
    // The lambda holds the shared pointer, so the raw pointer it returns stays valid while this
    // backend lives.
    backend.shares = [shares] { return shares.get(); };
    backend.exportFolder = [] { return QDir::tempPath(); };
    backend.today = [] { return QDate::currentDate(); };
    return std::make_shared<const ClientRecordsBackend>(std::move(backend));
}

std::shared_ptr<infrastructure::ClientSubentitiesRepo> ClientRecordsBackend::records() const
{
    if (!cloud)
        return nullptr;
    struct Held
    {
        // The repository refers to the cloud object, so the cloud is declared first: it is built
        // before the repository and destroyed after it.
        explicit Held(std::shared_ptr<infrastructure::CloudService> held) : cloud(std::move(held)), repo(*cloud) {}
        std::shared_ptr<infrastructure::CloudService> cloud;
        infrastructure::ClientSubentitiesRepo repo;
    };
    auto held = std::make_shared<Held>(cloud);
    // Points at the repository but shares ownership of the whole holder, which keeps the cloud
    // alive for the caller.
    return std::shared_ptr<infrastructure::ClientSubentitiesRepo>(held, &held->repo);
}

void ClientRecordsBackend::install(std::optional<ClientRecordsBackend> backend)
{
    // Passing nullopt brings back the app's own services.
    installedClientRecordsBackend() = std::move(backend);
}

bool clientRecordsLoadFailedOffline(bool empty)
{
    return empty && ConnectivityStatus::instance().status() == u"offline";
}

QString clientRecordDayText(const QDate &day)
{
    // Noon exists on every day, while midnight can be skipped by a clock change.
    return app::LocaleFormat::date(QDateTime(day, QTime(12, 0)), u"yMd"_qs);
}

} // namespace hortana::presentation
