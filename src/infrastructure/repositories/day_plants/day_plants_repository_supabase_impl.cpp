// The newest schedule row and its catalogue plant.
#include "infrastructure/repositories/day_plants/day_plants_repository_supabase_impl.h"

#include "domain/core/db_failure.h"
#include "domain/core/logger.h"
#include "infrastructure/models/day_plant/day_plant_model.h"

namespace hortana::infrastructure {

using domain::Result;
using Json = nlohmann::ordered_json;

DayPlantsRepositorySupabaseImpl::DayPlantsRepositorySupabaseImpl(CloudService &cloud, domain::PlantRepository &plants,
                                                                 QObject *parent)
    : domain::DayPlantsRepository(parent), m_cloud(cloud), m_plants(plants)
{
}

QCoro::Task<Result<domain::DayPlant>> DayPlantsRepositorySupabaseImpl::get()
{
    try {
        CloudQuery query = CloudQuery::from(u"dayPlants"_qs);
        // With a limit of one, the order alone picks the row. PostgreSQL puts nulls first in a
        // descending sort, so without Nulls::Last a row lacking a start date would win over the
        // dated ones.
        query.select().order(u"startDate"_qs, false, CloudQuery::Nulls::Last).limit(1);
        const Json rows = co_await m_cloud.list(std::move(query));
        domain::logger.debug(u"DayPlant Function: "_qs + QString::fromStdString(rows.dump()));
        // This must come before front(), which is undefined on an empty array.
        if (!rows.is_array() || rows.empty()) {
            domain::logger.debug(u"No DayPlant data found in the database."_qs);
            co_return domain::fail<domain::UnexpectedFailure>();
        }
        const Json row = rows.front();
        const qint64 plantId = DayPlantModel::plantIdOf(row);
        domain::logger.debug(u"Foreign Key of Plant: "_qs + QString::number(plantId));
        const Result<domain::Plant> plant = co_await m_plants.getOneByID(plantId);
        // Whatever kind of failure the catalogue gives, the caller sees UnexpectedFailure.
        if (!plant)
            co_return domain::fail<domain::UnexpectedFailure>();
        // The row supplies the schedule data and the looked-up plant replaces its foreign key,
        // which is why the plant has to be fetched first.
        domain::DayPlant dayPlant = DayPlantModel::fromMap(row, *plant).toDomain();
        co_return dayPlant;
    } catch (const std::exception &e) {
        domain::logger.error(u"DayPlantsRepositorySupabaseImpl.get failed"_qs, QString::fromUtf8(e.what()));
    }
    // Reached after a caught exception; each path through the try block that does not throw has
    // already returned.
    co_return domain::fail<domain::UnexpectedFailure>();
}

} // namespace hortana::infrastructure
