// Saving a drawn layer.
#include "application/layer/draw_layer_saver.h"

#include "domain/core/logger.h"
#include "infrastructure/cloud/cloud_query.h"
#include "infrastructure/cloud/cloud_service.h"

#include <cmath>
#include <stdexcept>

namespace hortana::application {

using domain::GeoPoint;
using domain::Json;
using domain::logger;

namespace {

// Turns a finished drawing into a row of the garden_layers table and gives back the layer as
// saved. The points become GeoJSON text, with longitude before latitude as that format demands,
// and the settings or their defaults fill the other columns. saveLayer updates the row when the
// edited layer has an id and inserts a new one otherwise. Both ways check the rows the cloud
// returns, and a standard exception on the way is logged and ends in an empty result.
Json position(const GeoPoint &point)
{
    return Json::array({point.longitude, point.latitude});
}

Json orNull(const std::optional<QString> &value)
{
    return value ? Json(value->toStdString()) : Json(nullptr);
}

Json orNull(const std::optional<qint64> &value)
{
    return value ? Json(*value) : Json(nullptr);
}

} // namespace

QString DrawLayerSaver::colorToHex(std::uint32_t argb)
{
    // The mask drops the alpha byte, as opacity is stored on its own. For 0xFF00AB3C it leaves
    // 0x00AB3C, which prints as "ab3c", is padded to "00ab3c" and ends as "#00AB3C"; without the
    // padding the leading zeros would be lost.
    return u'#' + QString::number(argb & 0xFFFFFFu, 16).rightJustified(6, u'0').toUpper();
}

std::optional<QString> DrawLayerSaver::geometryText(domain::DrawModeType type, const QList<GeoPoint> &points)
{
    if (points.isEmpty())
        return std::nullopt;
    for (const GeoPoint &p : points) {
        // One bad coordinate rejects the whole shape. The JSON library would write NaN or infinity
        // as null, which is no valid position.
        if (!std::isfinite(p.latitude) || !std::isfinite(p.longitude))
            return std::nullopt;
    }
    Json geometry = Json::object();
    if (domain::isPointType(type)) {
        geometry["type"] = "Point";
        // A point layer uses the first point and ignores the rest.
        geometry["coordinates"] = position(points.first());
    } else {
        Json line = Json::array();
        for (const GeoPoint &p : points)
            line.push_back(position(p));
        if (domain::isPolygonType(type)) {
            geometry["type"] = "Polygon";
            // GeoJSON describes a polygon as a list of rings, so the single outline is wrapped in
            // one more array than a line needs.
            geometry["coordinates"] = Json::array({std::move(line)});
        } else {
            geometry["type"] = "LineString";
            geometry["coordinates"] = std::move(line);
        }
    }
    return QString::fromStdString(geometry.dump());
}

// The arguments are taken by value so that the coroutine owns them across its waits, whatever the
// caller does with its own. An empty result means either that there was nothing to save or that
// saving failed; only the log tells the two apart.
QCoro::Task<std::optional<domain::GardenLayer>> DrawLayerSaver::saveLayer(
    std::optional<domain::DrawModeType> type, qint64 gardenId, QList<GeoPoint> points,
    std::optional<domain::LayerSettings> settings, std::optional<domain::GardenLayer> editingLayer)
{
    if (!type || points.isEmpty()) {
        logger.debug(u"No type or no points: nothing to save"_qs);
        co_return std::nullopt;
    }
    try {
        const std::optional<QString> geodata = geometryText(*type, points);
        // Thrown inside the try block so that a bad point is logged and answered like a failed
        // cloud call.
        if (!geodata)
            throw std::runtime_error("a point has a coordinate that is not a number");
        const QString typeName = domain::drawModeTypeName(*type);
        // An empty title falls back to the name of the type, so a layer is not saved with a blank
        // title. The subtitle has no such fallback and may be empty.
        const QString title = settings && !settings->title.isEmpty() ? settings->title : typeName;
        const QString subtitle = settings ? settings->subtitle : QString();
        // Without settings the colour depends on the type, while opacity and width take the fixed
        // 0.8 and 2.0 below.
        const QString color = colorToHex(settings ? settings->color : domain::LayerSettingsDefaults::color(type));
        const double opacity = settings ? settings->opacity : 0.8;
        const double width = settings ? settings->width : 2.0;
        const std::optional<QString> status = settings ? settings->layerStatus : std::nullopt;
        const std::optional<QString> element = settings ? settings->visionElement : std::nullopt;
        const std::optional<qint64> plantId = settings ? settings->linkedGardenplantId : std::nullopt;
        const std::optional<qint64> groupId = settings ? settings->linkedGroupId : std::nullopt;

        std::optional<domain::GardenLayer> saved;
        // An edited layer that has no id yet is inserted as new, because the update needs an id to
        // find its row.
        if (!editingLayer || !editingLayer->id()) {
            logger.debug(u"Inserting new layer: "_qs + title + u" for garden "_qs + QString::number(gardenId));
            domain::GardenLayer::Fields f;
            f.gardenId = gardenId;
            f.type = typeName;
            f.title = title;
            f.subtitle = subtitle;
            f.geodata = geodata;
            f.color = color;
            f.opacity = opacity;
            f.width = width;
            // Only a new layer gets a display order; the update below does not send one, so an
            // edit leaves that column alone.
            f.displayOrder = 0;
            f.layerStatus = status;
            f.visionElement = element;
            f.linkedGardenplantId = plantId;
            f.linkedGroupId = groupId;
            auto query =
                infrastructure::CloudQuery::from(u"garden_layers"_qs).insert(domain::GardenLayer(f).toJson()).select();
            const Json rows = co_await m_cloud.list(std::move(query));
            // One row was sent, so exactly one must come back. The saved layer is built from it,
            // which brings in values the cloud fills in, such as the id.
            if (!rows.is_array() || rows.size() != 1)
                throw std::runtime_error("the insert gave " + std::to_string(rows.is_array() ? rows.size() : 0) +
                                         " rows instead of one");
            saved = domain::GardenLayer::fromJson(rows.at(0));
        } else {
            const qint64 id = *editingLayer->id();
            logger.debug(u"Updating existing layer: "_qs + editingLayer->fields().title.value_or(QString()) +
                         u" (ID: "_qs + QString::number(id) + u")"_qs);
            Json values = Json::object();
            values["geodata"] = geodata->toStdString();
            values["color"] = color.toStdString();
            values["opacity"] = opacity;
            values["width"] = width;
            values["title"] = title.toStdString();
            values["subtitle"] = subtitle.toStdString();
            values["type"] = typeName.toStdString();
            values["garden_id"] = gardenId;
            // Empty choices are sent as explicit nulls. Leaving the key out would keep the old
            // value in the row, so a link the user removed would come back on the next load.
            values["layer_status"] = orNull(status);
            values["vision_element"] = orNull(element);
            values["linked_gardenplant_id"] = orNull(plantId);
            values["linked_group_id"] = orNull(groupId);
            // The id filter confines the update to this one layer. Selecting just the id is enough
            // to learn whether a row was changed.
            auto query = infrastructure::CloudQuery::from(u"garden_layers"_qs)
                             .update(std::move(values))
                             .eq(u"id"_qs, id)
                             .select(u"id"_qs);
            const Json rows = co_await m_cloud.list(std::move(query));
            // The row policies answer a refused update with no row, not with an error.
            if (!rows.is_array() || rows.empty())
                throw std::runtime_error("no layer was updated (id " + std::to_string(id) + ")");
            // The reply holds only the id, so the result is made from the edited layer plus the
            // values just sent, and only after the row check has passed.
            domain::GardenLayer::Changes changes;
            // The row was sent the geometry as text, but the layer copy takes it as JSON, so the
            // same text is parsed back.
            changes.geodata = std::optional<Json>(Json::parse(geodata->toStdString()));
            changes.color = color;
            changes.opacity = opacity;
            changes.width = width;
            changes.title = title;
            changes.subtitle = subtitle;
            changes.type = typeName;
            changes.layerStatus = status;
            changes.visionElement = element;
            changes.linkedGardenplantId = plantId;
            changes.linkedGroupId = groupId;
            saved = editingLayer->copyWith(changes);
        }
        logger.debug(u"💾 Layer saved: "_qs + title + u" (ID: "_qs +
                     (saved->id() ? QString::number(*saved->id()) : u"null"_qs) + u")"_qs);
        co_return saved;
    } catch (const std::exception &error) {
        // A failed insert or update ends here as well, so the caller gets an empty result rather
        // than an exception and can keep the drawing for another try.
        logger.error(u"Exception saving layer: "_qs + QString::fromUtf8(error.what()) + u"\n"_qs);
        co_return std::nullopt;
    }
}

} // namespace hortana::application
