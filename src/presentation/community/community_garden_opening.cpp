// A community garden card's tap.
#include "presentation/community/community_garden_opening.h"

#include "app/navigation/scheduler.h"
#include "domain/core/logger.h"
#include "infrastructure/cloud/cloud_service.h"
#include "infrastructure/repositories/public_garden/public_garden_repository_impl.h"
#include "presentation/core/app_state_access.h"
#include "presentation/shared/installed_scheduler.h"
#include "services/garden/garden_rpc_service.h"

namespace hortana::presentation {

namespace {

// Opens a community garden after a tap: it counts the view, loads the garden and reports the
// result by signal, with a time limit on the wait. start() arms the timer and launches the load,
// and whichever ends first calls finish(); the loser then finds the opening no longer busy or its
// generation outdated and does nothing. The sources and the scheduler are chosen at construction,
// so install() has to come before the object is built.
std::optional<CommunityGardenOpening::Sources> &installedOpeningSources()
{
    static std::optional<CommunityGardenOpening::Sources> sources;
    return sources;
}

// One scheduler slot shared by all openings, created on first use.
InstalledScheduler &openingScheduler()
{
    static InstalledScheduler scheduler;
    return scheduler;
}

// The frames keep the cloud client alive while a call runs.
QCoro::Task<> countViewOn(std::shared_ptr<infrastructure::CloudService> cloud, qint64 gardenId)
{
    services::GardenRpcService rpc(*cloud);
    co_await rpc.incrementViews(gardenId);
}

QCoro::Task<std::optional<domain::PublicGardenWithUser>> loadOn(std::shared_ptr<infrastructure::CloudService> cloud,
                                                               qint64 gardenId)
{
    infrastructure::PublicGardenRepositoryImpl repository(*cloud);
    co_return co_await repository.getPublicGardenById(gardenId);
}

} // namespace

CommunityGardenOpening::Sources CommunityGardenOpening::cloudSources(std::shared_ptr<infrastructure::CloudService> cloud)
{
    Sources sources;
    // Both functions stay empty without a cloud, which is why they are tested before each call.
    if (!cloud)
        return sources;
    // The lambda hands its pointer to the coroutine by value, so a running call owns the cloud
    // client even after the lambda is destroyed.
    sources.countView = [cloud](qint64 id) { return countViewOn(cloud, id); };
    sources.load = [cloud](qint64 id) { return loadOn(cloud, id); };
    return sources;
}

CommunityGardenOpening::CommunityGardenOpening(QObject *parent)
    : QObject(parent),
      m_sources(std::make_shared<const Sources>(installedOpeningSources() ? *installedOpeningSources()
                                                                    : cloudSources(appService<infrastructure::CloudService>()))),
      m_scheduler(openingScheduler().current())
{
}

CommunityGardenOpening::~CommunityGardenOpening()
{
    // Ticket 0 stands for no pending timer.
    if (m_timeoutTicket)
        m_scheduler->cancel(m_timeoutTicket);
}

void CommunityGardenOpening::install(std::optional<Sources> sources, std::shared_ptr<app::Scheduler> scheduler)
{
    installedOpeningSources() = std::move(sources);
    openingScheduler().install(std::move(scheduler));
}

void CommunityGardenOpening::start(qint64 gardenId)
{
    // Further taps are ignored until the current opening has ended.
    if (m_busy)
        return;
    m_busy = true;
    emit busyChanged();
    // Tells openings apart: if the first one times out and a second starts, a late answer to the
    // first carries 1 against the current 2 and is dropped.
    const int generation = ++m_generation;
    QPointer<CommunityGardenOpening> self(this);
    // Armed before the load starts, because a load that ends at once calls finish(), which must
    // find the ticket to cancel.
    m_timeoutTicket = m_scheduler->schedule(timeoutMs, [self, generation, gardenId] {
        if (!self || self->m_generation != generation || !self->m_busy)
            return;
        // This timer has already fired, so its ticket is cleared and finish() has nothing to
        // cancel.
        self->m_timeoutTicket = 0;
        domain::logger.error(u"CommunityGardenCard: the garden %1 did not load in time"_qs.arg(gardenId));
        self->finish();
    });
    // Not awaited, so a slow view count doesn't delay the opening.
    if (m_sources->countView)
        (void)m_sources->countView(gardenId);
    (void)runGardenOpening(this, generation, m_sources, gardenId);
}

void CommunityGardenOpening::finish()
{
    if (m_timeoutTicket) {
        m_scheduler->cancel(m_timeoutTicket);
        m_timeoutTicket = 0;
    }
    // Lowered before the signals, so a handler of either one can already call start() again.
    m_busy = false;
    emit busyChanged();
    emit ended();
}

QCoro::Task<> runGardenOpening(QPointer<CommunityGardenOpening> self, int generation,
                               std::shared_ptr<const CommunityGardenOpening::Sources> sources, qint64 gardenId)
{
    std::optional<domain::PublicGardenWithUser> garden;
    if (sources->load) {
        try {
            garden = co_await sources->load(gardenId);
        } catch (const std::exception &error) {
            // A failed load is only logged; the garden stays empty and the opening ends like one
            // that found nothing.
            domain::logger.error(u"CommunityGardenCard: the garden %1 did not load"_qs.arg(gardenId),
                                 QString::fromUtf8(error.what()));
        }
    }
    // Gone, or already timed out: the dialog has closed and nothing opens.
    if (!self || self->m_generation != generation || !self->m_busy)
        co_return;
    // Ending comes first, so ended() reaches the listeners before opened(), which follows only
    // when a garden was found.
    self->finish();
    if (garden)
        emit self->opened(QVariant::fromValue(*garden));
}

} // namespace hortana::presentation
