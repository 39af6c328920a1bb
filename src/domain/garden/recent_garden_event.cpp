// One garden plant event with its garden's name and place, as the recent
// events panels list it.
#include "domain/garden/recent_garden_event.h"

#include "domain/core/logger.h"
#include "domain/garden/map_values.h"
#include "domain/records/record_readers.h"

namespace hortana::domain {

RecentGardenEvent RecentGardenEvent::fromJson(const Json &row)
{
    try {
        requireObject(row, "recent garden event");
        RecentGardenEvent event;
        event.id = requireInt(row, "id");
        event.eventDate = requireDateTime(row, "event_date");
        event.eventType = readText(row, "event_type");
        event.note = readOptText(row, "note");
        (void)requireInt(row, "gardenplant_id");
        event.gardenId = requireInt(row, "garden_id");
        event.plantId = readOptInt(row, "plant_id");
        event.gardenName = readText(row, "garden_name");
        event.postalCode = readText(row, "postal_code");
        event.countryCode = readText(row, "country_code");
        event.latitude = map_values::readOptReal(row, "lat");
        event.longitude = map_values::readOptReal(row, "lon");
        event.gardenPlantNickname = readOptText(row, "gp_nick");
        for (const char *key : {"plant_name", "user_email", "source"})
            (void)readOptText(row, key);
        return event;
    } catch (const std::exception &error) {
        logger.error(u"Error parsing RecentGardenEvent"_qs, QString::fromUtf8(error.what()));
        throw;
    }
}

} // namespace hortana::domain
