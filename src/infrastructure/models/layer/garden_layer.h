// The reduced layer model in which cloud "garden_layers" rows reach the local table.
#pragma once

#include <nlohmann/json.hpp>

#include <QDateTime>
#include <QString>

#include <optional>

namespace hortana::infrastructure::models {

// A namesake of the domain's layer: no drone keys and no display order.
struct GardenLayer final
{
    using Json = nlohmann::ordered_json;

    qint64 id = 0;
    qint64 gardenId = 0;
    QString type;
    std::optional<QString> title;
    std::optional<QString> subtitle;
    // A GeoJSON geometry: an object with a text "type" and a list "coordinates".
    std::optional<Json> geodata;
    std::optional<QString> color;
    std::optional<double> opacity;
    std::optional<double> width;
    std::optional<QDateTime> createdAt;
    std::optional<QString> layerStatus;
    std::optional<QString> visionElement;
    std::optional<qint64> linkedGardenplantId;
    std::optional<qint64> linkedGroupId;

    // Throws domain::MapReadError without an integer "id" or "garden_id" or a text "type".
    [[nodiscard]] static GardenLayer fromJson(const Json &row);
    // "id" ... "linked_group_id" with the geometry as a map; absent values as null.
    [[nodiscard]] Json toJson() const;

    bool operator==(const GardenLayer &) const = default;
};

// The geometry of a row given as JSON text or as an object; none for anything that is
// not an object with a text "type" and a list "coordinates". Never throws.
[[nodiscard]] std::optional<nlohmann::ordered_json> parseGeoData(const nlohmann::ordered_json *value);

} // namespace hortana::infrastructure::models
