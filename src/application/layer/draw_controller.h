// The state of the garden map's drawing mode: whether and what is drawn, its points, the
// saved layer being edited, the link chosen for a new layer and the tap-add mode; every
// change ends by telling the listeners (changed()). Its one cloud operation deletes the
// layer being edited.
#pragma once

#include "domain/garden/garden_layer.h"
#include "domain/geo/geo_point.h"
#include "domain/map_layers/draw_mode_type.h"
#include "domain/map_layers/layer_coupling.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>
#include <optional>

namespace hortana::infrastructure {
class CloudService;
}

namespace hortana::application {

// An observable flag: tells its listeners when its value changes.
class BoolNotifier final : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    [[nodiscard]] bool value() const { return m_value; }
    void setValue(bool value)
    {
        if (value == m_value)
            return;
        m_value = value;
        emit valueChanged(value);
    }

signals:
    void valueChanged(bool value);

private:
    bool m_value = false;
};

class DrawController final : public QObject
{
    Q_OBJECT

public:
    // Deletes the cloud row of a layer; throws when the row was not deleted.
    using DeleteLayer = std::function<QCoro::Task<void>(qint64 layerId)>;

    explicit DrawController(DeleteLayer deleteLayer, QObject *parent = nullptr);
    // The delete on "garden_layers" by id; a delete the row policies refuse removes no row
    // and throws as well.
    [[nodiscard]] static DeleteLayer cloudDelete(infrastructure::CloudService &cloud);

    [[nodiscard]] std::optional<domain::DrawModeType> mode() const { return m_mode; }
    // A copy: the list is never changed in place.
    [[nodiscard]] QList<domain::GeoPoint> drawPoints() const { return m_points; }
    [[nodiscard]] bool isDrawing() const { return m_isDrawing; }
    [[nodiscard]] bool isEditing() const { return m_isEditing; }
    [[nodiscard]] const std::optional<domain::GardenLayer> &editingLayer() const { return m_editingLayer; }
    [[nodiscard]] const std::optional<domain::LayerCoupling> &coupling() const { return m_coupling; }
    // The draw dialog writes the link directly, without telling anyone.
    void setCoupling(std::optional<domain::LayerCoupling> coupling) { m_coupling = std::move(coupling); }
    [[nodiscard]] std::optional<qint64> lastDeletedLayerId() const { return m_lastDeletedLayerId; }
    // The map page clears it once it dropped the layer.
    void setLastDeletedLayerId(std::optional<qint64> id) { m_lastDeletedLayerId = id; }

    [[nodiscard]] BoolNotifier &tapAddModeNotifier() { return m_tapAddMode; }
    [[nodiscard]] bool isTapAddMode() const { return m_tapAddMode.value(); }
    void setTapAddMode(bool on);

    void toggleDrawMode(domain::DrawModeType type);
    void resetDrawMode();
    void clearDrawPoints();
    void addOrReplacePoint(const domain::GeoPoint &point);
    void addPoint(const domain::GeoPoint &point);
    void insertPointAtNearestSegment(const domain::GeoPoint &point);
    void undoLastPoint();
    void replacePoint(qsizetype index, const domain::GeoPoint &point);
    void removePoint(const domain::GeoPoint &point);
    void startEditingLayer(const domain::GardenLayer &layer, const QList<domain::GeoPoint> &layerPoints,
                           domain::DrawModeType type);
    // Deletes the edited layer from the cloud and stops editing; a failure keeps editing.
    QCoro::Task<void> deleteEditingLayer();

signals:
    void changed();

private:
    void setPoints(QList<domain::GeoPoint> points);

    DeleteLayer m_deleteLayer;
    std::optional<domain::DrawModeType> m_mode;
    QList<domain::GeoPoint> m_points;
    bool m_isDrawing = false;
    bool m_isEditing = false;
    std::optional<domain::GardenLayer> m_editingLayer;
    std::optional<domain::LayerCoupling> m_coupling;
    std::optional<qint64> m_lastDeletedLayerId;
    BoolNotifier m_tapAddMode;
};

} // namespace hortana::application
