// Reading which season phases of this year a garden plant was pruned in.
#include "presentation/pruning/pruned_this_season_loader.h"

#include "domain/repositories/garden_plant_event_repository.h"
#include "presentation/core/app_state_access.h"
#include "services/statistics/season_care_tasks.h"

#include <QLoggingCategory>

#include <algorithm>

namespace hortana::presentation {

// "hortana.pruning": the pruning coach and what was pruned this season.
Q_LOGGING_CATEGORY(logPruning, "hortana.pruning", QtWarningMsg)

namespace {

// Only the newest events are read: a pruning older than these is not seen.
constexpr int newestEvents = 20;

// The slot lives inside the function, so it is built at first use and does not depend on the order
// in which globals are set up. It stays empty until install() fills it.
std::optional<PrunedThisSeasonBackend> &installed()
{
    static std::optional<PrunedThisSeasonBackend> backend;
    return backend;
}

// Below error level: a failed read shows nothing and is no error of the user's.
void debugLine(const QString &line)
{
    qCDebug(logPruning).noquote() << line;
}

} // namespace

PrunedThisSeasonBackend PrunedThisSeasonBackend::current()
{
    if (installed())
        return *installed();
    PrunedThisSeasonBackend backend;
    // Held weakly, so a stored backend does not keep the repository alive: events() gives null
    // once it is gone, and the read then ends with a debug line.
    const std::weak_ptr<domain::GardenPlantEventRepository> events = appService<domain::GardenPlantEventRepository>();
    backend.events = [events] { return events.lock(); };
    backend.now = [] { return QDateTime::currentDateTime(); };
    return backend;
}

void PrunedThisSeasonBackend::install(std::optional<PrunedThisSeasonBackend> backend)
{
    installed() = std::move(backend);
}

PrunedThisSeasonLoader::PrunedThisSeasonLoader(QObject *parent) : QObject(parent) {}

void PrunedThisSeasonLoader::setGarden(GardenHandle *garden)
{
    if (garden == m_garden)
        return;
    m_garden = garden;
    emit gardenChanged();
}

void PrunedThisSeasonLoader::setGardenPlantId(qint64 id)
{
    if (id == m_gardenPlantId)
        return;
    m_gardenPlantId = id;
    emit gardenPlantIdChanged();
}

QList<int> PrunedThisSeasonLoader::prunedPhases() const
{
    // QSet has no fixed order; the sort gives the ascending order the property promises, so phases
    // held as 3, 1 come out as 1, 3.
    QList<int> phases(m_phases.cbegin(), m_phases.cend());
    std::sort(phases.begin(), phases.end());
    return phases;
}

void PrunedThisSeasonLoader::replacePhases(QSet<int> phases)
{
    if (phases == m_phases)
        return;
    m_phases = std::move(phases);
    emit prunedPhasesChanged();
}

// load() drops the returned task, so nobody would see an exception from it: a failure ends here as
// a debug line and leaves the phases as they were. The loader is held by a QPointer because it can
// be destroyed while the store is being read.
QCoro::Task<> readPrunedPhases(QPointer<PrunedThisSeasonLoader> self, PrunedThisSeasonBackend backend,
                               qint64 gardenPlantId)
{
    try {
        // Held across the wait, so that the store outlives the read.
        const std::shared_ptr<domain::GardenPlantEventRepository> events =
            backend.events ? backend.events() : nullptr;
        if (!events) {
            debugLine(u"PrunedThisSeason: load failed: no event store"_qs);
            co_return;
        }
        const domain::Result<QList<domain::GardenPlantEvent>> read =
            co_await events->getEventsForPlant(gardenPlantId, newestEvents, 0, false);
        if (!self)
            co_return;
        if (!read) {
            debugLine(u"PrunedThisSeason: load failed: "_qs + (read.error() ? read.error()->toString() : QString()));
            co_return;
        }
        // Taken after the wait, so the garden set by then counts, not the one at the time of
        // load(). Without a garden the optional stays empty and is passed on as such.
        std::optional<domain::Garden> garden;
        if (self->m_garden)
            garden = self->m_garden->garden();
        const QDateTime now = backend.now ? backend.now() : QDateTime::currentDateTime();
        self->replacePhases(services::SeasonCareTasks::prunedPhases(garden, *read, now));
    } catch (const std::exception &error) {
        debugLine(u"PrunedThisSeason: "_qs + QString::fromUtf8(error.what()));
    } catch (...) {
        debugLine(u"PrunedThisSeason: unknown error"_qs);
    }
}

void PrunedThisSeasonLoader::load()
{
    if (m_loadStarted)
        return;
    // Set before the id is tested, so a call with id 0 uses up the one load too: gardenPlantId
    // must be set before load().
    m_loadStarted = true;
    if (m_gardenPlantId == 0)
        return;
    readPrunedPhases(this, PrunedThisSeasonBackend::current(), m_gardenPlantId);
}

} // namespace hortana::presentation
