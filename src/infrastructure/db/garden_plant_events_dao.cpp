// Writes and reads of the local plant events.
#include "infrastructure/db/garden_plant_events_dao.h"

namespace hortana::infrastructure {

using db::DbSession;
using db::SqlValue;

namespace {

const QString IdWhere = u"\"id\" = ?"_qs;

} // namespace

db::GardenPlantEventsCompanion GardenPlantEventEntityMapper::toCompanion(const domain::GardenPlantEvent &event)
{
    db::GardenPlantEventsCompanion row;
    row.id = event.id();
    row.gardenplantId = event.gardenplantId();
    row.type = event.type();
    row.eventDate = event.eventDate();
    row.note = event.note();
    return row;
}

domain::GardenPlantEvent GardenPlantEventRowMapper::toEntity(const db::GardenPlantEventsRow &row)
{
    return {row.id, row.gardenplantId, row.type, row.eventDate, row.note};
}

QCoro::Task<void> GardenPlantEventsDao::replaceEvent(db::GardenPlantEventsCompanion event)
{
    const db::GardenPlantEventsTable table = m_database.gardenPlantEvents();
    auto job22 = m_database.run([table, event](DbSession &session) { session.insertOnConflictUpdate(table, event); });
    co_await std::move(job22);
}

QCoro::Task<std::vector<db::GardenPlantEventsRow>> GardenPlantEventsDao::getEventsForPlant(qint64 gardenPlantId,
                                                                                          int limit, int offset)
{
    const db::GardenPlantEventsTable table = m_database.gardenPlantEvents();
    auto job23 = m_database.run([table, gardenPlantId, limit, offset](DbSession &session) {
        const std::vector<db::ResultRow> rows = session.query(
            u"SELECT * FROM \"garden_plant_events\" WHERE \"gardenplant_id\" = ? ORDER BY \"event_date\" DESC "
            "LIMIT ? OFFSET ?"_qs,
            {SqlValue(gardenPlantId), SqlValue(qint64(limit)), SqlValue(qint64(offset))});
        std::vector<db::GardenPlantEventsRow> events;
        for (const db::ResultRow &row : rows)
            events.push_back(table.map(row));
        return events;
    });
    co_return co_await std::move(job23);
}

QCoro::Task<void> GardenPlantEventsDao::removeEvent(qint64 eventId)
{
    const db::GardenPlantEventsTable table = m_database.gardenPlantEvents();
    auto job24 = m_database.run([table, eventId](DbSession &session) {
        session.deleteWhere(table, IdWhere, {SqlValue(eventId)});
    });
    co_await std::move(job24);
}

QCoro::Task<qint64> GardenPlantEventsDao::getNextLocalId()
{
    auto job25 = m_database.run([](DbSession &session) {
        const std::vector<db::ResultRow> rows =
            session.query(u"SELECT min(\"id\") FROM \"garden_plant_events\" WHERE \"id\" < 0"_qs);
        if (rows.empty() || db::isNull(rows.front().at(0)))
            return qint64(-1);
        return std::get<qint64>(rows.front().at(0)) - 1;
    });
    co_return co_await std::move(job25);
}

QCoro::Task<std::optional<db::GardenPlantEventsRow>> GardenPlantEventsDao::getEventById(qint64 eventId)
{
    const db::GardenPlantEventsTable table = m_database.gardenPlantEvents();
    auto job26 = m_database.run([table, eventId](DbSession &session) {
        return session.getSingleOrNull(table, db::SelectQuery{IdWhere, {SqlValue(eventId)}, {}, {}});
    });
    co_return co_await std::move(job26);
}

QCoro::Task<void> GardenPlantEventsDao::updateEventDate(qint64 eventId, QDateTime date)
{
    db::GardenPlantEventsCompanion change;
    change.eventDate = date;
    const db::GardenPlantEventsTable table = m_database.gardenPlantEvents();
    auto job27 = m_database.run([table, change, eventId](DbSession &session) {
        session.update(table, change, IdWhere, {SqlValue(eventId)});
    });
    co_await std::move(job27);
}

QCoro::Task<db::GardenPlantEventsRow> GardenPlantEventsDao::updateEventNote(qint64 eventId,
                                                                            std::optional<QString> note)
{
    db::GardenPlantEventsCompanion change;
    change.note = note;
    const db::GardenPlantEventsTable table = m_database.gardenPlantEvents();
    auto job28 = m_database.run([table, change, eventId](DbSession &session) {
        if (session.update(table, change, IdWhere, {SqlValue(eventId)}) != 1)
            throw EventNotFound();
        return session.getSingle(table, db::SelectQuery{IdWhere, {SqlValue(eventId)}, {}, {}});
    });
    co_return co_await std::move(job28);
}

} // namespace hortana::infrastructure
