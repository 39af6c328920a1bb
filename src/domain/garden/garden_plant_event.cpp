// Garden plant events: map form, debug text and hash.
#include "domain/garden/garden_plant_event.h"

#include "domain/core/map_reader.h"
#include "domain/time/date_texts.h"

namespace hortana::domain {

GardenPlantEvent::GardenPlantEvent(qint64 id, qint64 gardenplantId, QString type, QDateTime eventDate,
                                   std::optional<QString> note)
    : m_id(id), m_gardenplantId(gardenplantId), m_type(std::move(type)), m_eventDate(std::move(eventDate)),
      m_note(std::move(note))
{
}

Json GardenPlantEvent::toJson() const
{
    Json json = Json::object();
    json["id"] = m_id;
    json["gardenplantId"] = m_gardenplantId;
    json["type"] = domain::toJson(m_type);
    json["eventDate"] = domain::toJson(isoAsHeld(m_eventDate));
    json["note"] = domain::toJson(m_note);
    return json;
}

QString GardenPlantEvent::toString() const
{
    return QStringLiteral("GardenPlantEvent(id: %1, gardenplantId: %2, type: %3, eventDate: %4, note: %5)")
        .arg(m_id)
        .arg(m_gardenplantId)
        .arg(m_type, debugDateText(m_eventDate), m_note.value_or(QStringLiteral("null")));
}

size_t qHash(const GardenPlantEvent &event, size_t seed)
{
    const size_t noteHash = event.note() ? ::qHash(*event.note(), seed) : seed;
    return ::qHash(static_cast<qint64>(event.id()), seed) ^ ::qHash(static_cast<qint64>(event.gardenplantId()), seed)
           ^ ::qHash(event.type(), seed) ^ ::qHash(event.eventDate(), seed) ^ noteHash;
}

} // namespace hortana::domain
