// A garden's plant positions as one GeoJSON FeatureCollection in the export folder,
// for desktop GIS programs, shared once written.
#pragma once

#include "domain/core/map_reader.h"
#include "domain/core/text_lookup.h"
#include "domain/garden/garden.h"
#include "domain/garden/garden_plant.h"
#include "services/export/export_screen.h"

#include <QCoroTask>

#include <QList>
#include <QString>

#include <optional>

namespace hortana::services {

class ShareService;

class GardenGeoJsonExport final
{
public:
    // One feature per plant with its own point, line or area, in the given order; copies
    // and hedges carry no geometry type of their own and are left out.
    [[nodiscard]] static domain::Json featureCollection(const QList<domain::GardenPlant> &plants);
    // The feature of one plant, none when its geo data names no single geometry.
    [[nodiscard]] static std::optional<domain::Json> feature(const domain::GardenPlant &plant);
    // "<garden name>_geodata.geojson" with spaces and characters no file name may hold as "_".
    [[nodiscard]] static QString fileNameFor(const QString &gardenName);
};

// Writes the plants' collection compactly to a new file of the export folder under
// `documentsDir`, shows where (with an action that opens the folder) and offers the
// file to `shares`. A failure is logged and shown in red; the written path, or none
// when nothing could be written.
[[nodiscard]] QCoro::Task<std::optional<QString>> exportGardenToGeoJSON(domain::Garden garden,
                                                                        QList<domain::GardenPlant> plants,
                                                                        QString documentsDir, ExportScreen &screen,
                                                                        ShareService &shares,
                                                                        domain::TextLookup texts);

} // namespace hortana::services
