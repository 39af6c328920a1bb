// Garden layers: row form, copy-with, geometry points and drawing type.
#include "domain/garden/garden_layer.h"

#include "domain/core/logger.h"
#include "domain/core/number_text.h"
#include "domain/garden/map_values.h"

#include <stdexcept>

namespace hortana::domain {

namespace {

using map_values::readOptReal;
using map_values::realOrNull;

// A number cut to an integer; a real outside the 64-bit range is a read error.
std::optional<qint64> readOptTruncated(const Json &row, std::string_view key)
{
    const auto number = readOptNumber(row, key);
    if (!number)
        return std::nullopt;
    if (const auto whole = number->toInt64())
        return whole;
    map_values::failRead(key, QStringLiteral("number out of the integer range"));
}

[[noreturn]] void geometryError(const std::string &message)
{
    throw std::runtime_error(message);
}

QPointF pairOf(const Json &position)
{
    if (!position.is_array() || position.size() < 2)
        geometryError("coordinate pair expected, got " + position.dump());
    if (!position[0].is_number() || !position[1].is_number())
        geometryError("numeric coordinates expected, got " + position.dump());
    return QPointF(position[0].get<double>(), position[1].get<double>());
}

QList<QPointF> pairsOf(const Json &positions)
{
    if (!positions.is_array())
        geometryError("list of coordinate pairs expected, got " + positions.dump());
    QList<QPointF> pairs;
    for (const Json &position : positions)
        pairs.append(pairOf(position));
    return pairs;
}

QList<QPointF> geometryPoints(const QString &text)
{
    const Json geometry = Json::parse(text.toStdString());
    if (!geometry.is_object())
        geometryError(std::string("geometry must be an object, got ") + geometry.type_name());
    const auto coordinatesAt = [&geometry]() -> const Json & {
        const auto it = geometry.find("coordinates");
        if (it == geometry.end() || !it->is_array())
            geometryError("\"coordinates\" must be a list");
        return *it;
    };
    const Json type = geometry.value("type", Json());
    if (type == "Point")
        return {pairOf(coordinatesAt())};
    if (type == "LineString")
        return pairsOf(coordinatesAt());
    if (type == "Polygon") {
        const Json &coordinates = coordinatesAt();
        const bool hasRings = !coordinates.empty() && coordinates[0].is_array() && !coordinates[0].empty()
                              && coordinates[0][0].is_array();
        return pairsOf(hasRings ? coordinates[0] : coordinates);
    }
    return {};
}

} // namespace

GardenLayer::GardenLayer(Fields fields) : m_fields(std::make_shared<const Fields>(std::move(fields))) {}

GardenLayer GardenLayer::fromJson(const Json &row)
{
    requireObject(row, "GardenLayer");
    Fields f;
    f.id = readOptInt(row, "id");
    const auto gardenId = readOptInt(row, "garden_id");
    if (!gardenId)
        throw MapReadError("garden_id", "\"garden_id\": required integer is missing");
    f.gardenId = *gardenId;
    f.type = readText(row, "type");
    f.title = readOptText(row, "title");
    f.subtitle = readOptText(row, "subtitle");
    if (const Json *geodata = presentValue(row, "geodata"))
        f.geodata = geodata->is_string() ? toQString(*geodata) : QString::fromStdString(geodata->dump());
    f.color = readOptText(row, "color");
    f.opacity = readOptReal(row, "opacity");
    f.width = readOptReal(row, "width");
    f.scaleX = readOptReal(row, "scale_x");
    f.scaleY = readOptReal(row, "scale_y");
    f.rotation = readOptReal(row, "rotation");
    f.maskColor = readOptText(row, "mask_color");
    f.maskTolerance = readOptReal(row, "mask_tolerance");
    f.brightness = readOptReal(row, "brightness");
    f.displayOrder = readOptTruncated(row, "display_order").value_or(0);
    f.layerStatus = readOptText(row, "layer_status");
    f.visionElement = readOptText(row, "vision_element");
    f.linkedGardenplantId = readOptTruncated(row, "linked_gardenplant_id");
    f.linkedGroupId = readOptTruncated(row, "linked_group_id");
    return GardenLayer(std::move(f));
}

Json GardenLayer::toJson() const
{
    const Fields &f = *m_fields;
    Json row = Json::object();
    if (f.id)
        row["id"] = domain::toJson(*f.id);
    row["garden_id"] = domain::toJson(f.gardenId);
    row["type"] = domain::toJson(f.type);
    row["title"] = domain::toJson(f.title);
    row["subtitle"] = domain::toJson(f.subtitle);
    row["geodata"] = domain::toJson(f.geodata);
    row["color"] = domain::toJson(f.color);
    row["opacity"] = realOrNull(f.opacity);
    row["width"] = realOrNull(f.width);
    row["scale_x"] = realOrNull(f.scaleX);
    row["scale_y"] = realOrNull(f.scaleY);
    row["rotation"] = realOrNull(f.rotation);
    row["mask_color"] = domain::toJson(f.maskColor);
    row["mask_tolerance"] = realOrNull(f.maskTolerance);
    row["brightness"] = realOrNull(f.brightness);
    row["display_order"] = domain::toJson(f.displayOrder);
    row["layer_status"] = domain::toJson(f.layerStatus);
    row["vision_element"] = domain::toJson(f.visionElement);
    row["linked_gardenplant_id"] = domain::toJson(f.linkedGardenplantId);
    row["linked_group_id"] = domain::toJson(f.linkedGroupId);
    return row;
}

GardenLayer GardenLayer::copyWith(const Changes &c) const
{
    Fields f = *m_fields;
    keepOrReplace(f.type, c.type);
    keepOrReplace(f.title, c.title);
    keepOrReplace(f.subtitle, c.subtitle);
    keepOrReplace(f.color, c.color);
    keepOrReplace(f.opacity, c.opacity);
    keepOrReplace(f.width, c.width);
    keepOrReplace(f.scaleX, c.scaleX);
    keepOrReplace(f.scaleY, c.scaleY);
    keepOrReplace(f.rotation, c.rotation);
    keepOrReplace(f.maskTolerance, c.maskTolerance);
    keepOrReplace(f.displayOrder, c.displayOrder);
    if (c.geodata) {
        f.geodata = *c.geodata ? std::optional<QString>(QString::fromStdString((*c.geodata)->dump()))
                               : std::nullopt;
    }
    keepReplaceOrClear(f.maskColor, c.maskColor);
    keepReplaceOrClear(f.brightness, c.brightness);
    keepReplaceOrClear(f.layerStatus, c.layerStatus);
    keepReplaceOrClear(f.visionElement, c.visionElement);
    keepReplaceOrClear(f.linkedGardenplantId, c.linkedGardenplantId);
    keepReplaceOrClear(f.linkedGroupId, c.linkedGroupId);
    return GardenLayer(std::move(f));
}

QList<QPointF> GardenLayer::points() const
{
    if (!m_fields->geodata || m_fields->geodata->isEmpty())
        return {};
    try {
        return geometryPoints(*m_fields->geodata);
    } catch (const std::exception &error) {
        const QString idText = m_fields->id ? numberText(*m_fields->id) : QStringLiteral("null");
        const QString errorText = QString::fromUtf8(error.what());
        logger.error(QStringLiteral("Failed to parse geodata for layer ") + idText + QStringLiteral(", ") + errorText,
                     errorText);
        return {};
    }
}

std::optional<DrawModeType> GardenLayer::typeEnum() const
{
    const auto type = drawModeTypeFromName(m_fields->type);
    if (!type)
        logger.error(QStringLiteral("Error log: Unknown DrawModeType: ") + m_fields->type);
    return type;
}

} // namespace hortana::domain
