// One drawn layer on a garden's map: type, titles, GeoJSON geometry, style, drone-photo
// placement, drawing order, planning status and links to a plant, a group or a vision element.
#pragma once

#include "domain/core/map_reader.h"
#include "domain/garden/clearable.h"
#include "domain/map_layers/draw_mode_type.h"

#include <QList>
#include <QPointF>
#include <QString>

#include <memory>
#include <optional>

namespace hortana::domain {

// No value equality: two layers are the same only when they are the same object.
// Copies of a layer share its one immutable object and so compare equal; a layer built
// or changed anew is another object.
class GardenLayer final
{
public:
    // The named values of the constructor; `gardenId` and `type` are required.
    struct Fields
    {
        std::optional<qint64> id;
        qint64 gardenId = 0;
        // The name of a DrawModeType, e.g. "drone_image".
        QString type;
        std::optional<QString> title;
        // For a drone photo: the image reference, a storage path or an absolute local path.
        std::optional<QString> subtitle;
        // One GeoJSON geometry as text: Point, LineString or Polygon with one ring.
        std::optional<QString> geodata;
        // "#" and six upper-case hex digits RRGGBB.
        std::optional<QString> color;
        std::optional<double> opacity;
        std::optional<double> width;
        // Drone photo: degrees of longitude / latitude per image pixel, rotation in radians.
        std::optional<double> scaleX;
        std::optional<double> scaleY;
        std::optional<double> rotation;
        // Drone photo: "black" or "white", made transparent within the tolerance (0..1).
        std::optional<QString> maskColor;
        std::optional<double> maskTolerance;
        // Drone photo: brightness shift, -1..1.
        std::optional<double> brightness;
        qint64 displayOrder = 0;
        // "existing", "desired" or "remove".
        std::optional<QString> layerStatus;
        std::optional<QString> visionElement;
        std::optional<qint64> linkedGardenplantId;
        std::optional<qint64> linkedGroupId;
    };

    // The values `copyWith` replaces; `id` and `gardenId` are always kept. The
    // Clearable ones clear their field when given as none.
    struct Changes
    {
        std::optional<QString> type;
        std::optional<QString> title;
        std::optional<QString> subtitle;
        std::optional<QString> color;
        std::optional<double> opacity;
        std::optional<double> width;
        std::optional<double> scaleX;
        std::optional<double> scaleY;
        std::optional<double> rotation;
        std::optional<double> maskTolerance;
        std::optional<qint64> displayOrder;
        // The geometry itself (a JSON value such as a map); stored as its JSON text.
        Clearable<Json> geodata;
        Clearable<QString> maskColor;
        Clearable<double> brightness;
        Clearable<QString> layerStatus;
        Clearable<QString> visionElement;
        Clearable<qint64> linkedGardenplantId;
        Clearable<qint64> linkedGroupId;
    };

    explicit GardenLayer(Fields fields);

    // Reads a cloud row; throws MapReadError on a missing "garden_id" or a value of
    // the wrong kind.
    [[nodiscard]] static GardenLayer fromJson(const Json &row);
    // The row form, keys in column order; "id" only when the layer has one.
    [[nodiscard]] Json toJson() const;

    [[nodiscard]] GardenLayer copyWith(const Changes &changes) const;

    // The geometry as [longitude, latitude] pairs (x = longitude, y = latitude); a
    // polygon gives its outer ring. Unreadable geometry gives no points and an error log.
    [[nodiscard]] QList<QPointF> points() const;

    // The drawing type named by `type` (exact match), or none with an error log.
    [[nodiscard]] std::optional<DrawModeType> typeEnum() const;

    [[nodiscard]] const Fields &fields() const { return *m_fields; }
    [[nodiscard]] std::optional<qint64> id() const { return m_fields->id; }
    [[nodiscard]] qint64 gardenId() const { return m_fields->gardenId; }
    [[nodiscard]] const QString &type() const { return m_fields->type; }
    [[nodiscard]] const std::optional<QString> &geodata() const { return m_fields->geodata; }
    [[nodiscard]] qint64 displayOrder() const { return m_fields->displayOrder; }

    // Identity: the same layer object.
    friend bool operator==(const GardenLayer &a, const GardenLayer &b) { return a.m_fields == b.m_fields; }
    [[nodiscard]] size_t hash(size_t seed = 0) const { return std::hash<const Fields *>{}(m_fields.get()) ^ seed; }

private:
    std::shared_ptr<const Fields> m_fields;
};

} // namespace hortana::domain
