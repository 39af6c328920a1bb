// A garden between its three forms: the cloud gardens row, the domain Garden
// and (through the garden operations) the local gardens row.
#pragma once

#include "domain/core/map_reader.h"
#include "domain/garden/garden.h"
#include "domain/garden/garden_enums.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace hortana::infrastructure {

struct GardenModel final
{
    std::optional<qint64> id;
    QString name;
    std::optional<domain::GardenType> gardenType;
    std::optional<qint64> hardinessZone;
    std::optional<domain::SoilType> soilType;
    std::optional<qint64> soilFertility;
    std::optional<QList<domain::SoilConditions>> soilConditions;
    std::optional<QList<domain::Ecosystem>> landscapeType;
    std::optional<bool> isActive;
    std::optional<QString> location;
    // The boundary in the form of GardenGeoData.
    std::optional<domain::Json> geoData;
    // Square metres, rounded.
    std::optional<qint64> size;
    std::optional<QDateTime> creationDate;
    std::optional<double> phValue;
    qint64 winterStart0 = 0;
    qint64 springStart1 = 50;
    qint64 summerStart4 = 140;
    qint64 autumnStart7 = 240;
    std::optional<QString> postalCode;
    std::optional<QString> countryCode;
    std::optional<QString> publicDescription;
    std::optional<QString> coverImageUrl;
    QStringList tags;
    bool showOwner = true;
    bool isPublic = false;
    QString publicVisibility = QStringLiteral("private");
    QStringList unlockedAwards;

    // Throws MapReadError on a value of the wrong kind, a missing "name", or a
    // "geo_data" or "unlocked_awards" text that is not valid JSON.
    [[nodiscard]] static GardenModel fromMap(const domain::Json &map);
    // The cloud row: "id" only when set; the soil conditions, landscape types
    // and creation date only when set; every other key, nulls included.
    [[nodiscard]] domain::Json toMap() const;

    [[nodiscard]] static GardenModel fromEntity(const domain::Garden &garden);
    // No layers, like and view counts 0.
    [[nodiscard]] domain::Garden toEntity(QList<domain::GardenPlant> gardenPlants) const;

    bool operator==(const GardenModel &) const = default;
};

// The local text forms of the two lists: the value names joined with ",".
[[nodiscard]] QString joinedNames(const QList<domain::SoilConditions> &conditions);
[[nodiscard]] QString joinedNames(const QList<domain::Ecosystem> &landscape);

} // namespace hortana::infrastructure
