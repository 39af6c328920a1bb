// Geo data as stored with gardens and garden plants (points, copies, hedge
// paths, GeoJSON-like point objects): read strictly or leniently, and the
// points read write back to geo data that reads as the same points.
#include "fuzz_checks.h"

#include "domain/geo/geo_data_engine.h"
#include "domain/geo/geo_point_reader.h"

using namespace hortana::domain;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const auto geoData = Json::parse(data, data + size, nullptr, false);
    if (geoData.is_discarded())
        return 0;
    (void)GeoPointReader::point(geoData);
    (void)GeoDataEngine::toGeoPoint(geoData);
    (void)GeoPointReader::latLngPoints(geoData);
    const QList<GeoDataEngine::GeoPoint> lenient = GeoDataEngine::toPointsList(geoData);
    if (!lenient.isEmpty()) {
        // Copies write every point, a hedge writes them as one path: both read back whole.
        for (const bool hedge : {false, true}) {
            const Json written = GeoDataEngine::fromPointsList(int(lenient.size()) + 1, hedge, lenient);
            FUZZ_CHECK(GeoDataEngine::toPointsList(written).size() == lenient.size(),
                       "written points do not read back as many");
        }
        (void)GeoDataEngine::removePoint(lenient, lenient.first());
        (void)GeoDataEngine::fromHedgePaths({lenient});
    }
    return 0;
}
