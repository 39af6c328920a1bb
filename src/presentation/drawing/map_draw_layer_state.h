// The live drawing layer of the garden map: follows the page's draw controller, keeps the
// settings of the layer being drawn or edited, paints its area, line, dots and handles into
// the map layers handed to it, and runs the control panel's actions.
#pragma once

#include "application/layer/draw_controller.h"
#include "domain/garden/garden_layer.h"
#include "domain/geo/geo_point.h"
#include "domain/map_layers/draw_mode_type.h"
#include "domain/map_layers/layer_coupling.h"
#include "domain/map_layers/layer_settings.h"
#include "presentation/map/handle_layer.h"
#include "presentation/map/marker_layer.h"
#include "presentation/map/polygon_layer.h"
#include "presentation/map/polyline_layer.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QVariantMap>

#include <functional>
#include <optional>

namespace hortana::presentation {

class MapDrawLayerState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The page's DrawController.
    Q_PROPERTY(QObject *controller READ controllerObject WRITE setControllerObject NOTIFY controllerChanged)
    Q_PROPERTY(hortana::presentation::PolygonLayer *areaLayer READ areaLayer WRITE setAreaLayer NOTIFY layersChanged)
    Q_PROPERTY(hortana::presentation::PolylineLayer *lineLayer READ lineLayer WRITE setLineLayer NOTIFY layersChanged)
    Q_PROPERTY(hortana::presentation::MarkerLayer *dotLayer READ dotLayer WRITE setDotLayer NOTIFY layersChanged)
    Q_PROPERTY(hortana::presentation::HandleLayer *handleLayer READ handleLayer WRITE setHandleLayer NOTIFY layersChanged)
    // "idle", "drawing" or "editing".
    Q_PROPERTY(QString view READ view NOTIFY changed)
    Q_PROPERTY(QVariantMap settings READ settingsVariant NOTIFY changed)
    Q_PROPERTY(QString typeName READ typeName NOTIFY changed)
    Q_PROPERTY(int pointCount READ pointCount NOTIFY changed)
    Q_PROPERTY(bool tapAddMode READ tapAddMode NOTIFY changed)
    Q_PROPERTY(QString measureText READ measureText NOTIFY changed)

public:
    // The page's save: the saved layer, or none when nothing was saved.
    using Save = std::function<QCoro::Task<std::optional<domain::GardenLayer>>(QList<domain::GeoPoint> points,
                                                                                domain::LayerSettings settings)>;

    explicit MapDrawLayerState(QObject *parent = nullptr);
    ~MapDrawLayerState() override;

    void setController(application::DrawController *controller);
    [[nodiscard]] application::DrawController *controller() const { return m_controller; }
    [[nodiscard]] QObject *controllerObject() const;
    void setControllerObject(QObject *controller);
    void setOnSave(Save save) { m_onSave = std::move(save); }
    // Whether the cloud answers now; a save needs it. None: always.
    void setOnline(std::function<bool()> online) { m_online = std::move(online); }

    void setAreaLayer(PolygonLayer *layer);
    [[nodiscard]] PolygonLayer *areaLayer() const { return m_areaLayer; }
    void setLineLayer(PolylineLayer *layer);
    [[nodiscard]] PolylineLayer *lineLayer() const { return m_lineLayer; }
    void setDotLayer(MarkerLayer *layer);
    [[nodiscard]] MarkerLayer *dotLayer() const { return m_dotLayer; }
    void setHandleLayer(HandleLayer *layer);
    [[nodiscard]] HandleLayer *handleLayer() const { return m_handleLayer; }

    [[nodiscard]] QString view() const;
    [[nodiscard]] const domain::LayerSettings &settings() const { return m_settings; }
    [[nodiscard]] QVariantMap settingsVariant() const;
    [[nodiscard]] QString typeName() const;
    [[nodiscard]] int pointCount() const;
    [[nodiscard]] bool tapAddMode() const;
    [[nodiscard]] QString measureText() const;
    // The points as last painted (after dropping invalid ones).
    [[nodiscard]] const QList<domain::GeoPoint> &shownPoints() const { return m_shown; }

    // Points whose latitude lies in -90..90 and longitude in -180..180, in order; each
    // other one is logged. Only the display drops them.
    [[nodiscard]] static QList<domain::GeoPoint> sanitizePoints(const QList<domain::GeoPoint> &points);

    // Takes the settings from the controller's edited layer.
    void syncSettingsFromEditingLayer();

    Q_INVOKABLE void undo();
    // Online only; hands the points and settings to the page's save and closes the drawing.
    // A save that yields nothing brings the drawing back.
    Q_INVOKABLE void save();
    // The settings dialog's result; the links of the current settings stay.
    Q_INVOKABLE void applySettings(const QVariantMap &settings);
    // Switches the tap-add mode; true when it is on now.
    Q_INVOKABLE bool toggleTapAdd();
    Q_INVOKABLE void deleteLayer();
    // Discards the points without saving.
    Q_INVOKABLE void close();
    // A handle of the editing view, by its index among the shown points.
    Q_INVOKABLE void tapHandle(int index);
    Q_INVOKABLE void longPressHandle(int index);
    Q_INVOKABLE void dropHandle(int index, double latitude, double longitude);
    // Stops following the controller.
    Q_INVOKABLE void dispose();

signals:
    void controllerChanged();
    void layersChanged();
    void changed();
    // A translation key to show for `durationMs`.
    void message(const QString &key, int durationMs);
    // A handle was tapped: {color, typeName, latitude, longitude, title}.
    void pointInfoRequested(const QVariantMap &info);

private:
    struct Drawing
    {
        std::optional<domain::DrawModeType> type;
        QList<domain::GeoPoint> points;
        std::optional<domain::GardenLayer> editingLayer;
        std::optional<domain::LayerCoupling> coupling;
        domain::LayerSettings settings;
    };
    friend QCoro::Task<void> saveDrawingTask(QPointer<MapDrawLayerState> self, Save save, Drawing drawing);

    void onControllerChanged();
    void restore(const Drawing &drawing);
    void rebuild();

    QPointer<application::DrawController> m_controller;
    QMetaObject::Connection m_subscription;
    Save m_onSave;
    std::function<bool()> m_online;
    QPointer<PolygonLayer> m_areaLayer;
    QPointer<PolylineLayer> m_lineLayer;
    QPointer<MarkerLayer> m_dotLayer;
    QPointer<HandleLayer> m_handleLayer;
    bool m_disposed = false;

    domain::LayerSettings m_settings;
    // What the settings were made for: the type, the coupling (by identity), and the edited
    // layer they were taken from.
    std::optional<domain::DrawModeType> m_settingsType;
    std::optional<domain::LayerCoupling> m_settingsCoupling;
    std::optional<domain::GardenLayer> m_syncedLayer;
    QList<domain::GeoPoint> m_shown;
    bool m_inSave = false;
    std::optional<Drawing> m_pendingRestore;
};

} // namespace hortana::presentation
