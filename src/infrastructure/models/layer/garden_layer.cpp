// Reading the cloud's layer rows into the reduced layer model.
#include "infrastructure/models/layer/garden_layer.h"

#include "domain/core/iso_date_time.h"
#include "domain/core/map_reader.h"

namespace hortana::infrastructure::models {

using domain::Json;

namespace {

// Turns a cloud layer row into a GardenLayer and writes a layer back out as JSON.
// GardenLayer::fromJson fetches each value by key through the readers here and throws MapReadError
// at the first one it cannot accept, so a caller gets a whole layer or an exception. The geometry
// is the exception: parseGeoData answers a malformed one with none and the row survives. Writing
// leaves out "created_at", so a layer that goes through toJson and back loses its creation time.
qint64 requiredInt(const Json &row, std::string_view key)
{
    const Json *value = domain::presentValue(row, key);
    const std::optional<qint64> number = value ? domain::jsonInt64(*value) : std::nullopt;
    if (!number)
        throw domain::MapReadError(std::string(key), "expected an integer");
    return *number;
}

// An absent value gives none, but a present value of another kind throws, so a mistyped column is
// not mistaken for an empty one.
std::optional<double> optionalReal(const Json &row, std::string_view key)
{
    const Json *value = domain::presentValue(row, key);
    if (!value)
        return std::nullopt;
    if (!value->is_number())
        throw domain::MapReadError(std::string(key), "expected a number");
    return value->get<double>();
}

// Any number, a real truncated towards zero.
std::optional<qint64> optionalTruncatedInt(const Json &row, std::string_view key)
{
    const Json *value = domain::presentValue(row, key);
    if (!value)
        return std::nullopt;
    // Whole numbers are tried first because a detour through double would lose digits beyond 2^53.
    // What is left is cast below: 12.9 becomes 12 and -12.9 becomes -12.
    if (const std::optional<qint64> whole = domain::jsonInt64(*value))
        return whole;
    if (!value->is_number())
        throw domain::MapReadError(std::string(key), "expected a number");
    return static_cast<qint64>(value->get<double>());
}

} // namespace

std::optional<Json> parseGeoData(const Json *value)
{
    if (!value || value->is_null())
        return std::nullopt;
    Json decoded;
    if (value->is_string()) {
        const std::string &text = value->get_ref<const std::string &>();
        if (text.empty())
            return std::nullopt;
        // The last argument switches parse exceptions off. Broken text comes back as a discarded
        // value, which the next check turns into none.
        decoded = Json::parse(text, nullptr, false);
        if (decoded.is_discarded())
            return std::nullopt;
    } else {
        decoded = *value;
    }
    if (!decoded.is_object())
        return std::nullopt;
    const auto type = decoded.find("type");
    const auto coordinates = decoded.find("coordinates");
    // Only the kinds of the two members are checked, not the geometry's name or the list's
    // contents: an empty "coordinates" list passes.
    if (type == decoded.end() || !type->is_string() || coordinates == decoded.end() || !coordinates->is_array())
        return std::nullopt;
    return decoded;
}

GardenLayer GardenLayer::fromJson(const Json &row)
{
    domain::requireObject(row, "garden_layers row");
    GardenLayer layer;
    layer.id = requiredInt(row, "id");
    layer.gardenId = requiredInt(row, "garden_id");
    const Json *type = domain::presentValue(row, "type");
    if (!type || !type->is_string())
        throw domain::MapReadError("type", "expected a text");
    layer.type = domain::toQString(*type);
    layer.title = domain::readOptText(row, "title");
    layer.subtitle = domain::readOptText(row, "subtitle");
    // A geometry that cannot be used leaves this field empty and does not reject the row.
    layer.geodata = parseGeoData(domain::presentValue(row, "geodata"));
    layer.color = domain::readOptText(row, "color");
    layer.opacity = optionalReal(row, "opacity");
    layer.width = optionalReal(row, "width");
    // The time may be missing, but a text that is there has to parse, or the whole row is refused.
    if (const std::optional<QString> created = domain::readOptText(row, "created_at")) {
        layer.createdAt = domain::parseIsoDateTime(*created);
        if (!layer.createdAt)
            throw domain::MapReadError("created_at", "not an ISO-8601 date-time");
    }
    layer.layerStatus = domain::readOptText(row, "layer_status");
    layer.visionElement = domain::readOptText(row, "vision_element");
    // The link ids go through the truncating reader, so a link sent as 7.0 is read as 7.
    layer.linkedGardenplantId = optionalTruncatedInt(row, "linked_gardenplant_id");
    layer.linkedGroupId = optionalTruncatedInt(row, "linked_group_id");
    return layer;
}

Json GardenLayer::toJson() const
{
    Json map = Json::object();
    map["id"] = static_cast<std::int64_t>(id);
    map["garden_id"] = static_cast<std::int64_t>(gardenId);
    map["type"] = type.toStdString();
    map["title"] = domain::toJson(title);
    map["subtitle"] = domain::toJson(subtitle);
    // Absent values are written as explicit nulls, so the map has the same keys for every layer.
    map["geodata"] = geodata ? *geodata : Json(nullptr);
    map["color"] = domain::toJson(color);
    map["opacity"] = opacity ? Json(*opacity) : Json(nullptr);
    map["width"] = width ? Json(*width) : Json(nullptr);
    map["layer_status"] = domain::toJson(layerStatus);
    map["vision_element"] = domain::toJson(visionElement);
    map["linked_gardenplant_id"] = domain::toJson(linkedGardenplantId);
    map["linked_group_id"] = domain::toJson(linkedGroupId);
    return map;
}

} // namespace hortana::infrastructure::models
