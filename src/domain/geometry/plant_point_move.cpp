// Reading a plant's flat point list and rewriting it after a move.
#include "domain/geometry/plant_point_move.h"

#include "domain/core/logger.h"
#include "domain/garden/garden_plant.h"
#include "domain/geo/geo_point_reader.h"
#include "domain/geometry/geo_data_writer.h"

#include <algorithm>

namespace hortana::domain {

namespace {

bool hasCoordinateList(const Json &entry)
{
    const Json *coordinates = presentValue(entry, "coordinates");
    return coordinates != nullptr && coordinates->is_array();
}

} // namespace

QList<GeoPoint> PlantPointMove::extractFlatPoints(const std::optional<Json> &geoData)
{
    QList<GeoPoint> points;
    if (!geoData || !geoData->is_object())
        return points;
    // Appends one point; false once an entry cannot be read, which ends the reading.
    const auto take = [&points](const Json &entry) {
        const auto point = GeoPointReader::point(entry);
        if (!point) {
            logger.error(QStringLiteral("Failed to parse geoData for plant move: ") + point.error());
            return false;
        }
        points.append(*point);
        return true;
    };
    const auto takeList = [&take](const Json &entries) {
        for (const Json &entry : entries) {
            if (entry.is_object() && hasCoordinateList(entry) && !take(entry))
                return false;
        }
        return true;
    };

    if (geoData->value("type", Json()) == "Point" && hasCoordinateList(*geoData) && !take(*geoData))
        return points;
    if (const Json *list = presentValue(*geoData, "points"); list != nullptr && list->is_array() && !takeList(*list))
        return points;
    if (const Json *paths = presentValue(*geoData, "paths"); paths != nullptr && paths->is_array()) {
        for (const Json &path : *paths) {
            if (path.is_array() && !takeList(path))
                return points;
        }
    }
    return points;
}

Json PlantPointMove::rebuildGeoDataWithMovedPoint(const std::optional<Json> &geoData, bool isHedge, int copies,
                                                  qsizetype index, const GeoPoint &point)
{
    QList<GeoPoint> flat = extractFlatPoints(geoData);
    if (index < 0 || index >= flat.size())
        return geoData && !geoData->is_null() ? *geoData : Json::object();
    flat[index] = point;
    return GeoDataWriter::fromPointsList(copies, isHedge, flat);
}

Json PlantPointMove::rebuildGeoDataWithMovedPoint(const GardenPlant &gardenPlant, qsizetype index,
                                                  const GeoPoint &point)
{
    const auto &fields = gardenPlant.fields();
    // Only "more than one copy" matters here, so a huge count may saturate.
    const int copies = static_cast<int>(std::min<qint64>(fields.copies, 2));
    return rebuildGeoDataWithMovedPoint(fields.geoData, fields.isHedge, copies, index, point);
}

} // namespace hortana::domain
