// One garden of a user: kind, soil and climate, location and boundary, season starts,
// its garden plants and layers, sharing settings, tags, awards and counts.
#pragma once

#include "domain/core/map_reader.h"
#include "domain/garden/garden_enums.h"
#include "domain/garden/garden_layer.h"
#include "domain/garden/garden_plant.h"
#include "domain/geo/geo_point.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace hortana::domain {

class Garden final
{
public:
    struct Fields
    {
        std::optional<qint64> id;
        QString name;
        std::optional<GardenType> gardenType;
        std::optional<qint64> hardinessZone;
        std::optional<SoilType> soilType;
        std::optional<qint64> soilFertility;
        std::optional<QList<SoilConditions>> soilConditions;
        std::optional<QList<Ecosystem>> landscapeType;
        std::optional<bool> isActive;
        std::optional<QString> location;
        // The boundary: rings under "paths" (or one ring under "points").
        std::optional<Json> geoData;
        std::optional<QDateTime> creationDate;
        // Square metres.
        std::optional<qint64> size;
        std::optional<double> phValue;
        // Season starts as day numbers of the year; the digit ties each to its cloud
        // key ("0winter_start", ...) and to its season label.
        qint64 winterStart0 = 0;
        qint64 springStart1 = 50;
        qint64 summerStart4 = 140;
        qint64 autumnStart7 = 240;
        QList<GardenPlant> gardenPlants;
        std::optional<QList<GardenLayer>> layers;
        std::optional<bool> isPublic;
        std::optional<QString> postalCode;
        QString countryCode = QStringLiteral("DE");
        // "private", "public1_view", "public2_vision", "public3_events" or "public4_geodata".
        QString publicVisibility = QStringLiteral("private");
        bool showOwner = true;
        QStringList tags;
        std::optional<QString> publicDescription;
        std::optional<QString> coverImageUrl;
        QStringList unlockedAwards;
        qint64 likesCount = 0;
        qint64 viewsCount = 0;
    };

    // What copyWith replaces; an absent value keeps the field, so nothing can be cleared.
    // id, location, creationDate, isPublic, coverImageUrl, unlockedAwards and the counts
    // are always kept.
    struct Changes
    {
        std::optional<QString> name;
        std::optional<GardenType> gardenType;
        std::optional<qint64> hardinessZone;
        std::optional<SoilType> soilType;
        std::optional<qint64> soilFertility;
        std::optional<QList<SoilConditions>> soilConditions;
        std::optional<QList<Ecosystem>> landscapeType;
        std::optional<bool> isActive;
        std::optional<Json> geoData;
        std::optional<qint64> size;
        std::optional<double> phValue;
        std::optional<qint64> winterStart0;
        std::optional<qint64> springStart1;
        std::optional<qint64> summerStart4;
        std::optional<qint64> autumnStart7;
        std::optional<QList<GardenPlant>> gardenPlants;
        std::optional<QList<GardenLayer>> layers;
        std::optional<QString> postalCode;
        std::optional<QString> countryCode;
        std::optional<QString> publicVisibility;
        std::optional<bool> showOwner;
        std::optional<QStringList> tags;
        std::optional<QString> publicDescription;
    };

    explicit Garden(Fields fields);

    // Reads a cloud garden row. Its garden plants are the JSON objects under
    // "gardenPlants" (each read as a GardenPlantWithPlant with the placeholder plant;
    // other elements dropped) unless `gardenPlants` are given, which are taken as they
    // are. Layers come only through `layers`. Throws MapReadError on a missing "name",
    // a value of the wrong kind, a "geo_data" text that is not a JSON object, a
    // "creation_date" that does not parse, or a garden plant that cannot be read.
    [[nodiscard]] static Garden fromMap(const Json &map,
                                        const std::optional<QList<GardenPlant>> &gardenPlants = std::nullopt,
                                        const std::optional<QList<GardenLayer>> &layers = std::nullopt);

    // The unlocked award ids from a list or the JSON text of one, each trimmed.
    // Anything else gives none; a text that is not JSON also logs an error.
    [[nodiscard]] static QStringList readUnlockedAwards(const Json *value);

    [[nodiscard]] Garden copyWith(const Changes &changes) const;

    // The boundary points read with the precedence "paths", "points", "coordinates";
    // unreadable geo data gives none and an error log.
    [[nodiscard]] QList<GeoPoint> geoLatLngPoints() const;

    [[nodiscard]] const Fields &fields() const { return m_fields; }
    [[nodiscard]] std::optional<qint64> id() const { return m_fields.id; }
    [[nodiscard]] const QString &name() const { return m_fields.name; }
    [[nodiscard]] const QList<GardenPlant> &gardenPlants() const { return m_fields.gardenPlants; }

    friend bool operator==(const Garden &a, const Garden &b);
    [[nodiscard]] size_t hash(size_t seed = 0) const;

private:
    Fields m_fields;
};

[[nodiscard]] inline size_t qHash(const Garden &garden, size_t seed = 0)
{
    return garden.hash(seed);
}

} // namespace hortana::domain
