// Writes and reads of the local garden_layers table.
#include "infrastructure/db/garden_layer_dao_local.h"

#include "domain/core/logger.h"
#include "infrastructure/mappers/layer/garden_layer_mappers.h"

namespace hortana::infrastructure {

using db::DbSession;
using db::SqlValue;

namespace {

// Built outside the coroutines: g++ 12 rejects braced initialisers inside them.
db::SelectQuery gardenQuery(qint64 gardenId)
{
    return db::SelectQuery{u"\"garden_id\" = ?"_qs, {SqlValue(gardenId)}, {}, {}};
}

} // namespace

QCoro::Task<void> GardenLayerDaoLocal::upsertLayer(models::GardenLayer layer)
{
    domain::logger.debug(u"Upserting local garden layer "_qs + QString::number(layer.id));
    const db::GardenLayersCompanion row = GardenLayerDriftMapper::toCompanion(layer);
    const db::GardenLayersTable table = m_database.gardenLayers();
    auto job19 = m_database.run([table, row](DbSession &session) { session.insertOnConflictUpdate(table, row); });
    co_await std::move(job19);
}

QCoro::Task<void> GardenLayerDaoLocal::mirrorGardenLayers(qint64 gardenId, QList<models::GardenLayer> layers)
{
    std::vector<db::GardenLayersCompanion> rows;
    for (const models::GardenLayer &layer : layers)
        rows.push_back(GardenLayerDriftMapper::toCompanion(layer));
    const db::GardenLayersTable table = m_database.gardenLayers();
    auto job20 = m_database.transaction([table, gardenId, rows](DbSession &session) {
        QStringList marks;
        std::vector<SqlValue> args{SqlValue(gardenId)};
        for (const db::GardenLayersCompanion &row : rows) {
            session.insertOnConflictUpdate(table, row);
            marks.append(u"?"_qs);
            args.emplace_back(row.id.value());
        }
        QString where = u"\"garden_id\" = ? AND \"id\" > 0"_qs;
        if (!marks.isEmpty())
            where += u" AND \"id\" NOT IN (%1)"_qs.arg(marks.join(u','));
        session.deleteWhere(table, where, args);
    });
    co_await std::move(job20);
}

QCoro::Task<std::vector<db::GardenLayerRow>> GardenLayerDaoLocal::getLayersForGarden(qint64 gardenId)
{
    domain::logger.debug(u"Fetching local layers for garden "_qs + QString::number(gardenId));
    auto job21 = m_database.select(m_database.gardenLayers(), gardenQuery(gardenId));
    co_return co_await std::move(job21);
}

} // namespace hortana::infrastructure
