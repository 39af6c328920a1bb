// Plant events: local first, the cloud behind, without the outbox.
#include "infrastructure/repositories/garden_plant_event/garden_plant_event_repository_impl.h"

#include "domain/core/db_failure.h"
#include "domain/core/db_time.h"
#include "domain/core/iso_date_time.h"
#include "domain/core/logger.h"
#include "domain/core/map_reader.h"

namespace hortana::infrastructure {

using domain::GardenPlantEvent;
using Json = CloudService::Json;

namespace {

// Each change is made in the local table first and then sent to this cloud table, and reads are
// answered from the local table after an optional copy from the cloud. A local failure ends a call
// with DBFailure. For removals and updates a cloud failure is only logged, while addEvent needs
// the cloud's answer, because that row carries the final id.
const QString EventsTable = u"gardenPlant_events"_qs;

QString errorText(const std::exception &error)
{
    return QString::fromUtf8(error.what());
}

// The event's id is left out, so the id that counts is the one in the row the cloud sends back. A
// missing note is sent as an empty text.
Json insertRow(const GardenPlantEvent &event)
{
    Json row = Json::object();
    row["gardenplant_id"] = static_cast<std::int64_t>(event.gardenplantId());
    row["type"] = event.type().toStdString();
    row["event_date"] = GardenPlantEventRepositoryImpl::eventDateText(event.eventDate()).toStdString();
    row["note"] = event.note().value_or(QString()).toStdString();
    return row;
}

// Holds just the changed column, so an update leaves the event's other cloud columns as they are.
Json dateChange(const QDateTime &date)
{
    Json row = Json::object();
    row["event_date"] = GardenPlantEventRepositoryImpl::eventDateText(date).toStdString();
    return row;
}

// Hands the optional itself to toJson, unlike insertRow, which turns a missing note into an empty
// text.
Json noteChange(const std::optional<QString> &note)
{
    Json row = Json::object();
    row["note"] = domain::toJson(note);
    return row;
}

} // namespace

// Both insertRow and dateChange format through here, so an inserted date and a changed one reach
// the cloud in the same form.
QString GardenPlantEventRepositoryImpl::eventDateText(const QDateTime &date)
{
    return domain::DbTime::iso(date);
}

// Both ids, the type and the date must be present and well formed; only the note may be missing. A
// throw stops the copy in copyFromCloud, or fails the add in addEventSteps.
GardenPlantEvent GardenPlantEventRepositoryImpl::eventFromRow(const Json &row)
{
    const Json *id = domain::presentValue(row, "id");
    const Json *plant = domain::presentValue(row, "gardenplant_id");
    const std::optional<qint64> idValue = id ? domain::jsonInt64(*id) : std::nullopt;
    const std::optional<qint64> plantValue = plant ? domain::jsonInt64(*plant) : std::nullopt;
    // One check covers both ids, so the error names "id" even when "gardenplant_id" is the bad
    // one.
    if (!idValue || !plantValue)
        throw domain::MapReadError("id", "expected integer ids");
    const Json *type = domain::presentValue(row, "type");
    if (!type || !type->is_string())
        throw domain::MapReadError("type", "expected a text");
    const std::optional<QString> dateText = domain::readOptText(row, "event_date");
    // A missing date and one that cannot be parsed both leave this empty and meet the same throw
    // below.
    const std::optional<QDateTime> date = dateText ? domain::parseIsoDateTime(*dateText) : std::nullopt;
    if (!date)
        throw domain::MapReadError("event_date", "not an ISO-8601 date-time");
    return {*idValue, *plantValue, domain::toQString(*type), *date, domain::readOptText(row, "note")};
}

// Fetches the plant's events without a limit and writes them one by one. A bad row ends the loop
// with an exception, and the rows written before it stay. Local events that the cloud does not
// list are not touched.
QCoro::Task<void> GardenPlantEventRepositoryImpl::copyFromCloud(qint64 gardenPlantId)
{
    const Json rows = co_await m_cloud.list(
        CloudQuery::from(EventsTable).eq(u"gardenplant_id"_qs, gardenPlantId).order(u"event_date"_qs, false));
    int count = 0;
    for (const Json &row : rows) {
        co_await m_dao.replaceEvent(GardenPlantEventEntityMapper::toCompanion(eventFromRow(row)));
        ++count;
    }
    domain::logger.debug(u"✅ Synced "_qs + QString::number(count) + u" events from Supabase"_qs);
}

QCoro::Task<domain::Result<QList<GardenPlantEvent>>> GardenPlantEventRepositoryImpl::getEventsForPlant(
    qint64 gardenPlantId, int limit, int offset, bool syncFromSupabase)
{
    // The copy is best effort: when it fails, the error is logged and the local rows below still
    // answer the call.
    if (syncFromSupabase) {
        QString failure;
        try {
            co_await copyFromCloud(gardenPlantId);
        } catch (const std::exception &error) {
            failure = errorText(error);
        }
        if (!failure.isEmpty())
            domain::logger.error(u"⚠️ Failed to sync from Supabase"_qs, failure);
    }
    QString failure;
    try {
        QList<GardenPlantEvent> events;
        // The limit and offset apply to this local read alone. With limit 20 and offset 20 the
        // cloud copy still covers all the plant's events, and the second page is cut from the
        // local table.
        for (const db::GardenPlantEventsRow &row : co_await m_dao.getEventsForPlant(gardenPlantId, limit, offset))
            events.append(GardenPlantEventRowMapper::toEntity(row));
        co_return events;
    } catch (const std::exception &error) {
        failure = errorText(error);
    }
    domain::logger.error(u"Failed to get events for plant "_qs + QString::number(gardenPlantId), failure);
    co_return domain::fail(domain::DBFailure::unexpected());
}

// Stores the event locally, inserts it in the cloud, then replaces the local copy with the cloud's
// row. An event with id -3 that the cloud stores as 812 is first written as -3; then -3 is removed
// and 812 written. Exceptions are left to addEvent.
QCoro::Task<GardenPlantEvent> GardenPlantEventRepositoryImpl::addEventSteps(GardenPlantEvent event)
{
    domain::logger.debug(u"📥 Adding event: "_qs + event.toString());
    co_await m_dao.replaceEvent(GardenPlantEventEntityMapper::toCompanion(event));
    domain::logger.debug(u"💾 Local insert success with ID: "_qs + QString::number(event.id()));
    const Json row = co_await m_cloud.single(CloudQuery::from(EventsTable).insert(insertRow(event)).select());
    domain::logger.debug(u"📤 Supabase insert success: "_qs + QString::fromStdString(row.dump()));
    // Parsed before the temporary row is removed, so an unreadable answer throws while that row is
    // still in place.
    GardenPlantEvent stored = eventFromRow(row);
    // A negative id is a local placeholder. Without this removal the event would be listed twice,
    // once under each id.
    if (event.id() < 0) {
        domain::logger.debug(u"🧹 Removing temporary local event with id="_qs + QString::number(event.id()));
        co_await m_dao.removeEvent(event.id());
    }
    co_await m_dao.replaceEvent(GardenPlantEventEntityMapper::toCompanion(stored));
    domain::logger.debug(u"💾 Local replaced with Supabase-ID: "_qs + QString::number(stored.id()));
    co_return stored;
}

QCoro::Task<domain::Result<GardenPlantEvent>> GardenPlantEventRepositoryImpl::addEvent(GardenPlantEvent event)
{
    // The text is kept outside the try because the success path returns from inside it; whatever
    // follows the handler runs only after an exception.
    QString failure;
    try {
        GardenPlantEvent stored = co_await addEventSteps(std::move(event));
        co_return stored;
    } catch (const std::exception &error) {
        failure = errorText(error);
    }
    domain::logger.error(u"⛔ Failed to add event"_qs, failure);
    co_return domain::fail(domain::DBFailure::unexpected());
}

QCoro::Task<domain::UnitResult> GardenPlantEventRepositoryImpl::removeEvent(qint64 eventId)
{
    QString failure;
    try {
        co_await m_dao.removeEvent(eventId);
    } catch (const std::exception &error) {
        failure = errorText(error);
    }
    // Returning here keeps the cloud row untouched when the local delete has failed. It also means
    // that failure is empty again when the cloud step reuses it.
    if (!failure.isEmpty()) {
        domain::logger.error(u"Local delete failed for id "_qs + QString::number(eventId), failure);
        co_return domain::fail(domain::DBFailure::unexpected());
    }
    try {
        co_await m_cloud.execute(CloudQuery::from(EventsTable).remove().eq(u"id"_qs, eventId));
        domain::logger.debug(u"Supabase delete success for id "_qs + QString::number(eventId));
    } catch (const std::exception &error) {
        failure = errorText(error);
    }
    // The local delete has already succeeded, so a cloud failure is logged and the caller still
    // gets success.
    if (!failure.isEmpty())
        domain::logger.error(u"Supabase delete failed for id "_qs + QString::number(eventId), failure);
    co_return domain::unit;
}

// Writes the date locally, tries the cloud, then reads the row back so that the caller gets what
// the local table now holds. A failed local write skips the other two steps.
QCoro::Task<domain::Result<GardenPlantEvent>> GardenPlantEventRepositoryImpl::updateEventDate(qint64 eventId,
                                                                                            QDateTime date)
{
    QString failure;
    std::optional<db::GardenPlantEventsRow> row;
    try {
        co_await m_dao.updateEventDate(eventId, date);
    } catch (const std::exception &error) {
        failure = errorText(error);
    }
    if (failure.isEmpty()) {
        QString cloudFailure;
        try {
            co_await m_cloud.execute(CloudQuery::from(EventsTable).update(dateChange(date)).eq(u"id"_qs, eventId));
            domain::logger.debug(u"Supabase update date success for id "_qs + QString::number(eventId));
        } catch (const std::exception &error) {
            cloudFailure = errorText(error);
        }
        // Kept in its own variable: a cloud error must not reach the failure checks below, which
        // decide the result.
        if (!cloudFailure.isEmpty())
            domain::logger.error(u"Supabase update date failed for id "_qs + QString::number(eventId), cloudFailure);
        try {
            row = co_await m_dao.getEventById(eventId);
        } catch (const std::exception &error) {
            failure = errorText(error);
        }
        if (row)
            co_return GardenPlantEventRowMapper::toEntity(*row);
        // No row and no exception means the id is unknown locally. It gets its own text for the
        // log and ends in the same DBFailure as a failed read.
        if (failure.isEmpty())
            failure = u"Event not found"_qs;
    }
    domain::logger.error(u"Local update date failed for id "_qs + QString::number(eventId), failure);
    co_return domain::fail(domain::DBFailure::unexpected());
}

// Takes the same path as updateEventDate. The value the local update returns is dropped on
// purpose, since the read further down shows whether the event exists.
QCoro::Task<domain::Result<GardenPlantEvent>> GardenPlantEventRepositoryImpl::updateEventNote(
    qint64 eventId, std::optional<QString> note)
{
    QString failure;
    try {
        (void)co_await m_dao.updateEventNote(eventId, note);
    } catch (const std::exception &error) {
        failure = errorText(error);
    }
    if (failure.isEmpty()) {
        QString cloudFailure;
        try {
            co_await m_cloud.execute(CloudQuery::from(EventsTable).update(noteChange(note)).eq(u"id"_qs, eventId));
            domain::logger.debug(u"Supabase update note success for id "_qs + QString::number(eventId));
        } catch (const std::exception &error) {
            cloudFailure = errorText(error);
        }
        if (!cloudFailure.isEmpty())
            domain::logger.error(u"Supabase update note failed for id "_qs + QString::number(eventId), cloudFailure);
        std::optional<db::GardenPlantEventsRow> row;
        try {
            // Runs whether or not the cloud took the note, so the answer reflects the local table.
            row = co_await m_dao.getEventById(eventId);
        } catch (const std::exception &error) {
            failure = errorText(error);
        }
        if (row)
            co_return GardenPlantEventRowMapper::toEntity(*row);
        // Set only when the read itself did not fail, so that a real database error keeps its own
        // text in the log.
        if (failure.isEmpty())
            failure = u"Event not found"_qs;
    }
    domain::logger.error(u"Local update note failed for id "_qs + QString::number(eventId), failure);
    co_return domain::fail(domain::DBFailure::unexpected());
}

} // namespace hortana::infrastructure
