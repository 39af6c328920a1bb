// Source decisions of every read and of the upsert, the single running
// refresh and the freshness check.
#include "infrastructure/repositories/plant/plant_multisource_repository_impl.h"

#include "domain/core/date_time_extension.h"
#include "domain/core/db_failure.h"
#include "domain/core/exception_text.h"
#include "domain/core/logger.h"

#include <QCoroSignal>

#include <exception>

namespace hortana::infrastructure {

using domain::Plant;
using domain::Result;

namespace {

// No exception leaves a repository: a failed local read is a failure value.
template<class T>
Result<T> failed(const char *operation, const std::exception_ptr &error)
{
    domain::logger.error(QStringLiteral("PlantRepository.%1 failed").arg(QLatin1String(operation)), domain::exceptionText(error));
    return domain::fail<domain::UnexpectedFailure>();
}

} // namespace

PlantMultisourceRepositoryImpl::~PlantMultisourceRepositoryImpl()
{
    *m_alive = false;
}

PlantMultisourceRepositoryImpl::PlantMultisourceRepositoryImpl(PlantRepositoryLocalImpl &local,
                                                               PlantRepositorySupabaseImpl &remote,
                                                               InternetFlag internetFlag, PlantCacheLanguageMarker marker)
    : domain::PlantMultisourceRepository(std::move(internetFlag), &remote), m_local(local), m_remote(remote),
      m_marker(std::move(marker))
{
}

bool PlantMultisourceRepositoryImpl::plantsCacheLanguageStale() const
{
    const std::optional<QString> marker = m_marker.read ? m_marker.read() : std::nullopt;
    return !marker || *marker != m_remote.currentLangCode();
}

QCoro::Task<bool> PlantMultisourceRepositoryImpl::prepare(Read read)
{
    // A read still waiting for the local file when the repository goes resumes
    // here: it must end without touching the repository or its sources.
    const std::shared_ptr<bool> alive = m_alive;
    const bool hasEntries = co_await m_local.plantDatabaseHasEntries();
    if (!*alive)
        co_return false;
    if (hasEntries) {
        if (read == Read::CatalogueWide && plantsCacheLanguageStale() && internetConnected())
            (void)co_await updateLocalFromRemote();
        co_return *alive;
    }
    if (!internetConnected())
        co_return false;
    (void)co_await updateLocalFromRemote();
    co_return *alive;
}

template<class T, class ReadLocal>
QCoro::Task<Result<T>> PlantMultisourceRepositoryImpl::readLocalCopy(Read kind, const char *operation,
                                                                     ReadLocal readLocal)
{
    // A read whose local part ends after the repository went ends as a failure, like
    // one that was still preparing then.
    const std::shared_ptr<bool> alive = m_alive;
    std::exception_ptr error;
    try {
        if (!co_await prepare(kind))
            co_return domain::fail<domain::UnexpectedFailure>();
        auto read = readLocal();
        auto result = co_await std::move(read);
        if (!*alive)
            co_return domain::fail<domain::UnexpectedFailure>();
        co_return result;
    } catch (...) {
        error = std::current_exception();
    }
    co_return failed<T>(operation, error);
}

QCoro::Task<Result<QList<Plant>>> PlantMultisourceRepositoryImpl::getAll()
{
    return readLocalCopy<QList<Plant>>(Read::CatalogueWide, "getAll", [this] { return m_local.getAll(); });
}

QCoro::Task<Result<QList<Plant>>> PlantMultisourceRepositoryImpl::getFiltered(domain::SearchFilterPlants filter)
{
    return readLocalCopy<QList<Plant>>(Read::CatalogueWide, "getFiltered",
                                       [this, filter = std::move(filter)] { return m_local.getFiltered(filter); });
}

QCoro::Task<Result<QList<Plant>>> PlantMultisourceRepositoryImpl::getFilteredFirst(domain::SearchFilterPlants filter,
                                                                                   int count)
{
    return readLocalCopy<QList<Plant>>(Read::CatalogueWide, "getFilteredFirst",
                                       [this, filter = std::move(filter), count] {
                                           return m_local.getFilteredFirst(filter, count);
                                       });
}

QCoro::Task<Result<QList<Plant>>> PlantMultisourceRepositoryImpl::getAllByIDs(QList<qint64> plantIds)
{
    return readLocalCopy<QList<Plant>>(Read::CatalogueWide, "getAllByIDs",
                                       [this, plantIds = std::move(plantIds)] { return m_local.getAllByIDs(plantIds); });
}

QCoro::Task<Result<Plant>> PlantMultisourceRepositoryImpl::getOneByID(qint64 plantId)
{
    return readLocalCopy<Plant>(Read::Lookup, "getOneByID", [this, plantId] { return m_local.getOneByID(plantId); });
}

QCoro::Task<Result<QList<Plant>>> PlantMultisourceRepositoryImpl::getByName(QString name)
{
    return readLocalCopy<QList<Plant>>(Read::Lookup, "getByName",
                                       [this, name = std::move(name)] { return m_local.getByName(name); });
}

QCoro::Task<Result<Plant>> PlantMultisourceRepositoryImpl::getLatinName(QString latinName)
{
    return readLocalCopy<Plant>(Read::Lookup, "getLatinName",
                                [this, latinName = std::move(latinName)] { return m_local.getLatinName(latinName); });
}

QCoro::Task<Result<Plant>> PlantMultisourceRepositoryImpl::getBySlug(QString slug)
{
    if (internetConnected()) {
        Result<Plant> remote = co_await m_remote.getBySlug(slug);
        if (remote)
            co_return remote;
    }
    co_return co_await m_local.getBySlug(slug);
}

QCoro::Task<Result<Plant>> PlantMultisourceRepositoryImpl::upsert(Plant plant, QDateTime changedAt)
{
    if (!internetConnected())
        co_return domain::fail<domain::UpsertFailure>();
    // Counted until this call ends, however it ends.
    struct PendingLocalWrite
    {
        std::shared_ptr<PlantLocalWrites> writes;
        explicit PendingLocalWrite(std::shared_ptr<PlantLocalWrites> w) : writes(std::move(w)) { ++writes->pending; }
        ~PendingLocalWrite()
        {
            if (--writes->pending == 0)
                Q_EMIT writes->settled();
        }
        PendingLocalWrite(const PendingLocalWrite &) = delete;
        PendingLocalWrite &operator=(const PendingLocalWrite &) = delete;
    };
    const PendingLocalWrite pending(m_localWrites);
    std::exception_ptr error;
    try {
        Result<Plant> stored = co_await m_remote.upsert(plant, changedAt);
        if (!stored) {
            domain::logger.error(u"❌ Remote upsert failed"_qs);
            co_return stored;
        }
        // The cloud's row, not the caller's plant, so both copies agree; a failed
        // local write logs itself and the next refresh brings the row.
        (void)co_await m_local.upsert(*stored, changedAt);
        co_return stored;
    } catch (...) {
        error = std::current_exception();
    }
    domain::logger.error(u"❌ Upsert crashed"_qs, domain::exceptionText(error));
    co_return domain::fail<domain::UpsertFailure>();
}

void PlantMultisourceRepositoryImpl::release(QList<Plant> plants)
{
    m_local.release(std::move(plants));
}

QCoro::Task<std::map<qint64, Plant>> PlantMultisourceRepositoryImpl::getManyByIdsOffline(QList<qint64> plantIds)
{
    std::map<qint64, Plant> found;
    if (plantIds.isEmpty())
        co_return found;
    // Awaited apart: g++ 12 mishandles a co_await inside a short-circuit condition.
    const bool hasEntries = co_await m_local.plantDatabaseHasEntries();
    if (!hasEntries)
        co_return found;
    found = co_await m_local.getManyByIdsOffline(plantIds);
    co_return found;
}

QCoro::Task<std::optional<QDateTime>> PlantMultisourceRepositoryImpl::remoteSourceIsNewer()
{
    if (!internetConnected())
        co_return std::nullopt;
    if (!m_remote.cloud().auth().currentSession())
        co_return std::nullopt;
    // The check runs unawaited from the stamp watcher: it stops once the repository is gone.
    const std::shared_ptr<bool> alive = m_alive;
    const QDateTime remoteRead = co_await m_remote.getLastModifiedTimestamp();
    if (!*alive)
        co_return std::nullopt;
    const QDateTime cloudStamp = domain::DateTimeExtension::roundToMilliseconds(remoteRead);
    const std::shared_ptr<PlantLocalWrites> writes = m_localWrites;
    while (writes->pending > 0) {
        co_await qCoro(writes.get(), &PlantLocalWrites::settled);
        if (!*alive)
            co_return std::nullopt;
    }
    const Result<QDateTime> localRead = co_await m_local.getLastModifiedTimestamp();
    if (!*alive)
        co_return std::nullopt;
    const QDateTime localStamp =
        domain::DateTimeExtension::roundToMilliseconds(localRead ? *localRead : QDateTime::fromMSecsSinceEpoch(0, Qt::LocalTime));
    const bool hasEntries = co_await m_local.plantDatabaseHasEntries();
    if (!*alive)
        co_return std::nullopt;
    if (!hasEntries)
        co_return cloudStamp;
    // A local upsert since then wrote a stamp of its own: whole seconds decide again.
    const bool copyStampHolds =
        m_copyStamp && domain::DateTimeExtension::roundToMilliseconds(*m_copyStamp) == localStamp;
    if (copyStampHolds ? remoteRead > *m_copyStamp : cloudStamp > localStamp)
        co_return cloudStamp;
    co_return std::nullopt;
}

QCoro::Task<domain::UnitResult> PlantMultisourceRepositoryImpl::updateLocalFromRemote()
{
    const QString langCode = m_remote.currentLangCode();
    const std::shared_ptr<bool> alive = m_alive;
    while (const std::shared_ptr<PlantRefreshRun> running = m_running) {
        if (!running->done)
            co_await qCoro(running.get(), &PlantRefreshRun::finished);
        if (!*alive)
            co_return domain::fail<domain::UnexpectedFailure>();
        // A run in another language does not serve this caller: it runs its own next.
        if (running->langCode == langCode) {
            domain::UnitResult shared = running->result;
            co_return shared;
        }
    }
    const auto run = std::make_shared<PlantRefreshRun>();
    run->langCode = langCode;
    m_running = run;
    domain::UnitResult result = co_await refresh(langCode);
    run->result = result;
    run->done = true;
    if (*alive)
        m_running.reset();
    Q_EMIT run->finished();
    co_return result;
}

QCoro::Task<domain::UnitResult> PlantMultisourceRepositoryImpl::refresh(QString langCode)
{
    const std::shared_ptr<bool> alive = m_alive;
    // A later round that fails leaves the whole copy of the round before it.
    bool replacedOnce = false;
    std::exception_ptr error;
    try {
        // A cloud that keeps changing gets a few rounds; the next stamp event catches up after them.
        constexpr int rounds = 3;
        QDateTime stamp = co_await m_remote.getLastModifiedTimestamp();
        for (int round = 1;; ++round) {
            if (!*alive)
                co_return domain::fail<domain::UnexpectedFailure>();
            // The copy is written while the later stretches are still being signed; one
            // transaction, so a download that fails on the way leaves the copy as it was.
            const auto stretches = std::make_shared<PlantStretches>();
            auto downloading = m_remote.downloadInStretches(langCode, stretches);
            // The database thread is not held while the download has nothing to give yet.
            while (!stretches->begun())
                co_await qCoro(stretches.get(), &PlantStretches::began);
            if (!*alive)
                co_return domain::fail<domain::UnexpectedFailure>();
            std::optional<QCoro::Task<domain::UnitResult>> replacing;
            if (!stretches->abandoned())
                replacing.emplace(m_local.cleanInsertStretches(stretches, stamp));
            const domain::UnitResult downloaded = co_await std::move(downloading);
            domain::UnitResult replaced = domain::fail<domain::UnexpectedFailure>();
            if (replacing)
                replaced = co_await std::move(*replacing);
            if (!*alive)
                co_return domain::fail<domain::UnexpectedFailure>();
            if (!downloaded && replacedOnce)
                co_return domain::unit;
            if (!downloaded)
                co_return domain::fail(downloaded.error());
            if (!replaced && replacedOnce)
                co_return domain::unit;
            if (!replaced)
                co_return replaced;
            replacedOnce = true;
            m_copyStamp = stamp;
            if (m_marker.write)
                m_marker.write(langCode);
            const QDateTime now = co_await m_remote.getLastModifiedTimestamp();
            if (!*alive)
                co_return domain::fail<domain::UnexpectedFailure>();
            if (now == stamp || round == rounds)
                co_return replaced;
            stamp = now;
        }
    } catch (...) {
        error = std::current_exception();
    }
    if (replacedOnce) {
        domain::logger.warning(u"The plant catalogue could not follow a change made during its refresh: "_qs + domain::exceptionText(error));
        co_return domain::unit;
    }
    domain::logger.error(u"The plant catalogue could not be replaced; the previous copy stays"_qs, domain::exceptionText(error));
    co_return domain::fail<domain::UnexpectedFailure>();
}

} // namespace hortana::infrastructure
