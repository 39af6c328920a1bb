// The drone photo rows of a garden.
#include "application/layer/drone_layer_controller.h"

#include "domain/core/logger.h"
#include "domain/geo/geo_point.h"
#include "infrastructure/cloud/cloud_query.h"
#include "infrastructure/cloud/cloud_service.h"

#include <QFile>
#include <QFileInfo>

#include <stdexcept>

namespace hortana::application {

using domain::GardenLayer;
using domain::Json;
using domain::logger;

namespace {

// Keeps a garden's drone photo rows in step between the cloud table and m_layers, the list that
// layers() hands out. An operation builds a query, moves it into the cloud service's list() and
// awaits the rows that come back; those rows, and not just the absence of an exception, decide
// whether it succeeded. Insert and delete touch the list after the answer, while update changes it
// beforehand. Exceptions are logged and become an empty list, none or false for the caller.
const QString droneTable = QStringLiteral("garden_layers");

// An unset value becomes an explicit JSON null, so its key is still sent. An empty string is a
// value and stays an empty string.
Json textOrNull(const std::optional<QString> &value)
{
    return value ? Json(value->toStdString()) : Json(nullptr);
}

Json realOrNull(const std::optional<double> &value)
{
    return value ? Json(*value) : Json(nullptr);
}

QString errorText(const std::exception &error)
{
    return QString::fromUtf8(error.what());
}

} // namespace

DroneLayerController::DroneLayerController(infrastructure::CloudService &cloud, LegacyFile legacyFile, QObject *parent)
    : QObject(parent), m_cloud(cloud), m_legacyFile(std::move(legacyFile))
{
}

// Latitude comes first in the parameters but second in the text: pointText(52.5, 13.0) yields the
// coordinates [13.0,52.5].
QString DroneLayerController::pointText(double latitude, double longitude)
{
    // The JSON writer prints the shortest round-trip form and keeps ".0" on whole reals.
    return QString::fromStdString(domain::GeoPoint::pointObject(latitude, longitude).dump());
}

QCoro::Task<QList<GardenLayer>> DroneLayerController::loadLayers(qint64 gardenId)
{
    // The old rows go before the request is sent, so layers() does not show another garden's
    // photos while the answer is pending.
    m_layers.clear();
    QList<GardenLayer> loaded;
    try {
        auto query = infrastructure::CloudQuery::from(droneTable);
        // Drawn layers live in the same table, so the type filter is what keeps them out of this
        // list.
        query.select()
            .eq(u"garden_id"_qs, gardenId)
            .eq(u"type"_qs, u"drone_image"_qs)
            .order(u"display_order"_qs)
            .order(u"created_at"_qs);
        auto listing = m_cloud.list(std::move(query));
        const Json rows = co_await std::move(listing);
        // Rows are gathered in a local list first: if one of them makes fromJson throw, the catch
        // drops the rows read before it too and m_layers receives no partial result.
        for (const Json &row : rows)
            loaded.append(GardenLayer::fromJson(row));
    } catch (const std::exception &error) {
        logger.error(u"❌ Fehler beim Laden der Drone-Layer: "_qs + errorText(error), errorText(error));
        co_return QList<GardenLayer>();
    }
    // The loaded rows replace the list: two loads running at once must not list each photo twice.
    m_layers = loaded;
    emit changed();
    // A copy: the list stays the controller's (a bare member here would be moved out).
    co_return QList<GardenLayer>(m_layers);
}

// The row is inserted in the cloud table; only the list entry is local. That entry is built from
// the returned row and not from `layer`, so it carries the id under which later updates and
// deletes find it.
QCoro::Task<std::optional<GardenLayer>> DroneLayerController::saveLayerLocally(GardenLayer layer)
{
    try {
        const GardenLayer::Fields &f = layer.fields();
        Json row = Json::object();
        // An unset id is left out, not sent as null, so that the table can assign one; the answer
        // is then checked for it.
        if (f.id)
            row["id"] = *f.id;
        row["garden_id"] = f.gardenId;
        row["title"] = f.title.value_or(u"Drone Photo"_qs).toStdString();
        row["subtitle"] = textOrNull(f.subtitle);
        row["type"] = f.type.toStdString();
        row["color"] = textOrNull(f.color);
        row["geodata"] = textOrNull(f.geodata);
        row["opacity"] = realOrNull(f.opacity);
        row["scale_x"] = realOrNull(f.scaleX);
        row["scale_y"] = realOrNull(f.scaleY);
        row["rotation"] = realOrNull(f.rotation);
        row["mask_color"] = textOrNull(f.maskColor);
        row["mask_tolerance"] = realOrNull(f.maskTolerance);
        row["brightness"] = realOrNull(f.brightness);
        row["display_order"] = f.displayOrder;
        auto query = infrastructure::CloudQuery::from(droneTable);
        query.insert(std::move(row)).select();
        auto inserting = m_cloud.list(std::move(query));
        const Json rows = co_await std::move(inserting);
        std::optional<GardenLayer> stored;
        // The order of these tests matters, as each one makes the next access valid: at(0) needs a
        // filled array and at("id") an object with that key. If a test fails, nothing is appended
        // and none is returned, but changed() is still emitted.
        if (rows.is_array() && !rows.empty() && rows.at(0).is_object() && rows.at(0).contains("id")
            && !rows.at(0).at("id").is_null()) {
            stored = GardenLayer::fromJson(rows.at(0));
            m_layers.append(*stored);
        }
        emit changed();
        co_return stored;
    } catch (const std::exception &error) {
        logger.error(u"❌ Fehler beim Speichern des Drone-Layers: "_qs + errorText(error), errorText(error));
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<GardenLayer>> DroneLayerController::updateLayer(GardenLayer layer)
{
    for (GardenLayer &entry : m_layers) {
        if (entry.id() == layer.id()) {
            entry = layer;
            break;
        }
    }
    // Emitted before the cloud is asked, so listeners see the new values without waiting. No
    // second signal follows the answer.
    emit changed();
    try {
        // A layer without an id has no row to address: the cloud is skipped and the layer is
        // returned as a success.
        if (const std::optional<qint64> id = layer.id()) {
            const GardenLayer::Fields &f = layer.fields();
            Json values = Json::object();
            // A missing title is written as null here; the "Drone Photo" default belongs to the
            // insert alone.
            values["title"] = textOrNull(f.title);
            values["color"] = textOrNull(f.color);
            values["opacity"] = realOrNull(f.opacity);
            values["scale_x"] = realOrNull(f.scaleX);
            values["scale_y"] = realOrNull(f.scaleY);
            values["rotation"] = realOrNull(f.rotation);
            values["geodata"] = textOrNull(f.geodata);
            values["mask_color"] = textOrNull(f.maskColor);
            values["mask_tolerance"] = realOrNull(f.maskTolerance);
            values["brightness"] = realOrNull(f.brightness);
            values["display_order"] = f.displayOrder;
            auto query = infrastructure::CloudQuery::from(droneTable);
            // Selecting the id makes the answer list the rows that were changed, which the
            // emptiness check below depends on.
            query.update(std::move(values)).eq(u"id"_qs, *id).select(u"id"_qs);
            auto updating = m_cloud.list(std::move(query));
            const Json rows = co_await std::move(updating);
            // The row policies answer a refused update with no row, not with an error.
            if (!rows.is_array() || rows.empty())
                throw std::runtime_error("no drone layer was updated (id " + std::to_string(*id) + ")");
        }
        co_return layer;
    } catch (const std::exception &error) {
        logger.error(u"❌ Fehler beim Aktualisieren des Drone-Layers: "_qs + errorText(error) + u"\n"_qs,
                     errorText(error));
    }
    co_return std::nullopt;
}

QCoro::Task<bool> DroneLayerController::deleteLayer(GardenLayer layer)
{
    try {
        // The row goes first: a picture deleted under a row that stays would leave the
        // garden with a photo that can no longer be shown.
        if (const std::optional<qint64> id = layer.id()) {
            auto query = infrastructure::CloudQuery::from(droneTable);
            query.remove().eq(u"id"_qs, *id).select(u"id"_qs);
            auto removing = m_cloud.list(std::move(query));
            const Json rows = co_await std::move(removing);
            // Throwing leads straight to the catch, past the file removal and the list change
            // below.
            if (!rows.is_array() || rows.empty())
                throw std::runtime_error("no drone layer was deleted (id " + std::to_string(*id) + ")");
        }
        // The subtitle holds the image reference. Only one that starts with "/" counts as a legacy
        // path, so "/data/a.jpg" is put to m_legacyFile while "garden/a.jpg" is left alone;
        // without that function no file is deleted.
        const QString reference = layer.fields().subtitle.value_or(QString());
        if (reference.startsWith(u'/') && m_legacyFile) {
            // The isFile() test keeps directories and missing paths out. The result of remove() is
            // not looked at, so a file that cannot be deleted does not turn the finished row
            // delete into a failure.
            if (const std::optional<QString> file = m_legacyFile(reference); file && QFileInfo(*file).isFile())
                QFile::remove(*file);
        }
        m_layers.removeIf([&layer](const GardenLayer &entry) { return entry.id() == layer.id(); });
        emit changed();
        co_return true;
    } catch (const std::exception &error) {
        logger.error(u"❌ Fehler beim Löschen des Drone-Layers: "_qs + errorText(error), errorText(error));
    }
    co_return false;
}

} // namespace hortana::application
