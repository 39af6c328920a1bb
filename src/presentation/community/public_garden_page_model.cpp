// The state of the full page of one public garden.
#include "presentation/community/public_garden_page_model.h"

#include "app/connectivity/connectivity_service.h"
#include "domain/community/public_garden_with_user.h"
#include "domain/core/logger.h"
#include "infrastructure/cloud/cloud_service.h"
#include "presentation/core/app_state_access.h"

namespace hortana::presentation {

namespace {

// Settles once per model which garden the page shows: a record handed over, or one read by id.
// setGardenId() only queues the read, so setPreloaded() in the same turn gets ahead of it.
// Whichever comes first sets m_started, and from then on neither a new id nor a new record changes
// the page. The read runs as a coroutine that ends in "shown" or "notFound".
std::optional<PublicGardenPageModel::Sources> &installedPublicGardenPageSources()
{
    static std::optional<PublicGardenPageModel::Sources> sources;
    return sources;
}

PublicGardenPageModel::Sources appPublicGardenPageSources()
{
    PublicGardenPageModel::Sources sources;
    sources.cloud = CommunityGardenOpening::cloudSources(appService<infrastructure::CloudService>());
    // Without a connectivity service online stays empty, and a page that is not found never emits
    // offline.
    if (const std::shared_ptr<app::ConnectivityService> connectivity = appService<app::ConnectivityService>())
        sources.online = [connectivity]() -> QCoro::Task<bool> { co_return co_await connectivity->isOnlineFresh(); };
    return sources;
}

} // namespace

// The sources are shared and const, so a read under way holds its own reference and does not
// depend on the model's lifetime.
PublicGardenPageModel::PublicGardenPageModel(QObject *parent)
    : QObject(parent),
      m_sources(std::make_shared<const Sources>(installedPublicGardenPageSources() ? *installedPublicGardenPageSources() : appPublicGardenPageSources()))
{
}

void PublicGardenPageModel::install(std::optional<Sources> sources)
{
    installedPublicGardenPageSources() = std::move(sources);
}

void PublicGardenPageModel::setGardenId(qint64 gardenId)
{
    if (m_gardenId == gardenId)
        return;
    m_gardenId = gardenId;
    emit gardenIdChanged();
    // Later in this turn, so a record handed over with the id is taken instead of read.
    QMetaObject::invokeMethod(this, &PublicGardenPageModel::resolveOnce, Qt::QueuedConnection);
}

void PublicGardenPageModel::setPreloaded(const QVariant &preloaded)
{
    if (m_started || !preloaded.canConvert<domain::PublicGardenWithUser>())
        return;
    m_started = true;
    m_preloaded = preloaded;
    m_garden = preloaded;
    m_state = u"shown"_qs;
    emit stateChanged();
}

void PublicGardenPageModel::resolveOnce()
{
    // An id of zero or less leaves m_started unset, so a valid id set later is still read.
    if (m_started || m_gardenId <= 0)
        return;
    m_started = true;
    (void)runPublicGardenResolve(this, m_sources, m_gardenId);
}

QCoro::Task<> runPublicGardenResolve(QPointer<PublicGardenPageModel> self,
                                     std::shared_ptr<const PublicGardenPageModel::Sources> sources, qint64 gardenId)
{
    std::optional<domain::PublicGardenWithUser> garden;
    // No load function and a load that throws both leave garden empty, and so end as "notFound"
    // like a missing row.
    if (sources->cloud.load) {
        try {
            garden = co_await sources->cloud.load(gardenId);
        } catch (const std::exception &error) {
            domain::logger.error(u"Failed to load public garden by id"_qs, QString::fromUtf8(error.what()));
        }
    }
    // The page can close during either await, so self is tested after the load and again after the
    // online check.
    if (!self)
        co_return;
    if (!garden) {
        self->m_state = u"notFound"_qs;
        emit self->stateChanged();
        // The same page either way; offline the user learns why.
        if (sources->online && !co_await sources->online() && self)
            emit self->offline();
        co_return;
    }
    // Reached only for a garden that was read. The count is not awaited, so it does not delay the
    // page.
    if (sources->cloud.countView)
        (void)sources->cloud.countView(gardenId);
    // Set before the signal, because garden and state share stateChanged and are read again
    // together.
    self->m_garden = QVariant::fromValue(*garden);
    self->m_state = u"shown"_qs;
    emit self->stateChanged();
}

} // namespace hortana::presentation
