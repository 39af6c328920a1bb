// Kept-animal reads and writes.
#include "infrastructure/repositories/garden_animal/garden_animal_repository_supabase_impl.h"

#include "domain/core/db_failure.h"
#include "domain/core/logger.h"
#include "infrastructure/cloud/cloud_service.h"
#include "infrastructure/models/animal/animal_model.h"

#include <stdexcept>

namespace hortana::infrastructure {

using domain::Json;

namespace {

// Reads, inserts, updates and deletes the rows of one cloud table, with one request per call and
// no local copy. Each coroutine builds a CloudQuery, awaits the cloud service and turns any
// standard exception into a logged error and a failed Result, so callers check the Result instead
// of catching. A failed read carries the error text, while failed writes return only their failure
// type. Rows that come back are decoded by GardenAnimalModel.
const QString Table = u"gardenanimals"_qs;

QString errorText(const std::exception &error)
{
    return QString::fromUtf8(error.what());
}

} // namespace

GardenAnimalRepositorySupabaseImpl::GardenAnimalRepositorySupabaseImpl(CloudService &cloud, Clock clock)
    : m_cloud(cloud)
    , m_clock(std::move(clock))
{
}

// Qt writes no offset for a plain local time, so the time is first converted to a fixed-offset
// one: 14:00 at two hours ahead of UTC ends in "T14:00:00.000+02:00".
Json GardenAnimalRepositorySupabaseImpl::updateRow(const domain::GardenAnimal &animal, const QDateTime &now)
{
    Json row = animal.toInsertMap();
    // The local time with its offset: the stored instant is the real one
    // whatever zone the server assumes for a bare time.
    row["last_edit"] = now.toOffsetFromUtc(now.offsetFromUtc()).toString(Qt::ISODateWithMs).toStdString();
    return row;
}

QCoro::Task<domain::Result<QList<domain::GardenAnimal>>> GardenAnimalRepositorySupabaseImpl::getForGarden(qint64 gardenId)
{
    try {
        CloudQuery query = CloudQuery::from(Table);
        query.select(QString::fromLatin1(Select))
            .eq(u"garden_id"_qs, gardenId)
            .order(u"created_at"_qs, false, CloudQuery::Nulls::Last);
        // Rows without a created_at come after the dated ones, as the query asks for nulls last.
        const Json rows = co_await m_cloud.list(std::move(query));
        QList<domain::GardenAnimal> animals;
        for (const Json &row : rows) {
            // One malformed row fails the whole read; no partial list is returned.
            if (!row.is_object())
                throw std::runtime_error("gardenanimals: a row is not an object");
            animals.append(GardenAnimalModel::fromSupabase(row));
        }
        co_return animals;
    } catch (const std::exception &error) {
        domain::logger.error(u"GardenAnimalRepository.getForGarden failed"_qs, errorText(error));
        co_return domain::fail(domain::DBFailure::unexpectedWithMessage(errorText(error)));
    }
}

QCoro::Task<domain::Result<domain::GardenAnimal>> GardenAnimalRepositorySupabaseImpl::insert(domain::GardenAnimal animal)
{
    try {
        CloudQuery query = CloudQuery::from(Table);
        // The select on the insert makes the cloud answer with the stored row and its catalogue
        // animal, so the caller gets what was saved rather than its own input.
        query.insert(animal.toInsertMap()).select(QString::fromLatin1(Select));
        const Json row = co_await m_cloud.single(std::move(query));
        domain::GardenAnimal stored = GardenAnimalModel::fromSupabase(row);
        co_return stored;
    } catch (const std::exception &error) {
        domain::logger.error(u"GardenAnimalRepository.insert failed"_qs, errorText(error));
        co_return domain::fail<domain::InsertFailure>();
    }
}

QCoro::Task<domain::UnitResult> GardenAnimalRepositorySupabaseImpl::update(domain::GardenAnimal animal)
{
    try {
        // Thrown before any query is built and caught below, so a missing id ends as an
        // UpdateFailure like a failed request.
        if (!animal.id)
            throw std::invalid_argument("a kept animal without an id cannot be updated");
        CloudQuery query = CloudQuery::from(Table);
        // An empty clock means the current system time; a supplied one fixes the "last_edit"
        // value.
        query.update(updateRow(animal, m_clock ? m_clock() : QDateTime::currentDateTime())).eq(u"id"_qs, *animal.id);
        (void)co_await m_cloud.execute(std::move(query));
        co_return domain::unit;
    } catch (const std::exception &error) {
        domain::logger.error(u"GardenAnimalRepository.update failed"_qs, errorText(error));
        co_return domain::fail<domain::UpdateFailure>();
    }
}

// Success means that the request did not throw; the answer is discarded, so the number of rows
// removed is not looked at.
QCoro::Task<domain::UnitResult> GardenAnimalRepositorySupabaseImpl::remove(qint64 gardenAnimalId)
{
    try {
        CloudQuery query = CloudQuery::from(Table);
        query.remove().eq(u"id"_qs, gardenAnimalId);
        (void)co_await m_cloud.execute(std::move(query));
        co_return domain::unit;
    } catch (const std::exception &error) {
        domain::logger.error(u"GardenAnimalRepository.delete failed"_qs, errorText(error));
        co_return domain::fail<domain::DeleteFailure>();
    }
}

} // namespace hortana::infrastructure
