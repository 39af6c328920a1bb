// Cloud rows and stored map forms as the domain reads them: a row is read or
// refused with MapReadError, the one failure the data sources turn into an
// error; any other exception would escape them. What was read writes back
// to a form that reads again.
#include "fuzz_checks.h"

#include "domain/core/map_reader.h"
#include "domain/garden/garden.h"
#include "domain/garden/garden_layer.h"
#include "domain/garden/garden_plant_with_plant.h"
#include "domain/geo/garden_geo_data.h"
#include "domain/plant/plant.h"
#include "domain/user/custom_user.h"

#include <QByteArray>

using namespace hortana::domain;

namespace {

template<typename Read>
void readOrRefuse(Read &&read)
{
    try {
        read();
    } catch (const MapReadError &) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const auto row = Json::parse(data, data + size, nullptr, false);
    if (row.is_discarded())
        return 0;
    readOrRefuse([&] {
        const Plant plant = Plant::fromMap(row);
        try {
            (void)Plant::fromMap(plant.toMap());
        } catch (const MapReadError &error) {
            FUZZ_CHECK(false, "a plant's own map form does not read back");
        }
    });
    readOrRefuse([&] {
        const GardenPlantWithPlant read = GardenPlantWithPlant::fromMap(row);
        try {
            (void)GardenPlantWithPlant::fromMap(read.toMap());
        } catch (const MapReadError &) {
            FUZZ_CHECK(false, "a garden plant's own map form does not read back");
        }
    });
    readOrRefuse([&] { (void)Garden::fromMap(row); });
    readOrRefuse([&] { (void)GardenLayer::fromJson(row); });
    readOrRefuse([&] { (void)GardenGeoData::fromJson(row); });
    readOrRefuse([&] { (void)CustomUser::fromMap(nlohmann::ordered_json(row)); });
    return 0;
}
