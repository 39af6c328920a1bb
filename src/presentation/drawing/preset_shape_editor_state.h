// The preset shape editor on the garden map: the shape around its centre with its scales
// and rotation, the drags of its corner and centre handles, its look and name, and the
// save, which stays shut from the first press until the page's save has finished.
#pragma once

#include "domain/map/lat_lng.h"
#include "domain/map_layers/draw_mode_type.h"
#include "domain/map_layers/preset_shape.h"
#include "presentation/map/map_view.h"

#include <QColor>
#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QPointF>
#include <QQmlEngine>
#include <QVariantList>
#include <QVariantMap>

#include <functional>
#include <optional>

namespace hortana::presentation {

class PresetShapeEditorState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // Inputs, set once when the editor is made.
    Q_PROPERTY(hortana::presentation::MapView *map READ map WRITE setMap NOTIFY geometryChanged)
    Q_PROPERTY(QString typeName READ typeName WRITE setTypeName NOTIFY changed)
    Q_PROPERTY(int edges READ edges WRITE setEdges NOTIFY changed)
    // The choice's sizes at scale 1 ({height, base, sideA, sideB, sideLength}).
    Q_PROPERTY(QVariantMap params READ paramsMap WRITE setParamsMap NOTIFY changed)
    Q_PROPERTY(double centerLatitude READ centerLatitude WRITE setCenterLatitude NOTIFY geometryChanged)
    Q_PROPERTY(double centerLongitude READ centerLongitude WRITE setCenterLongitude NOTIFY geometryChanged)

    Q_PROPERTY(double scaleX READ scaleX NOTIFY changed)
    Q_PROPERTY(double scaleY READ scaleY NOTIFY changed)
    Q_PROPERTY(double rotation READ rotation NOTIFY changed)
    Q_PROPERTY(double opacity READ opacity WRITE setOpacity NOTIFY changed)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY changed)
    Q_PROPERTY(double strokeWidth READ strokeWidth NOTIFY changed)
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY changed)
    // "scale" or "rotate": what a corner drag does.
    Q_PROPERTY(QString mode READ mode WRITE setMode NOTIFY changed)
    Q_PROPERTY(bool proportional READ proportional WRITE setProportional NOTIFY changed)
    Q_PROPERTY(bool canScaleNonProportional READ canScaleNonProportional NOTIFY changed)
    // The ring's vertices and the centre on screen, in the map's coordinates.
    Q_PROPERTY(QVariantList screenPoints READ screenPoints NOTIFY geometryChanged)
    Q_PROPERTY(QPointF centerPoint READ centerPoint NOTIFY geometryChanged)
    Q_PROPERTY(double scaleSliderValue READ scaleSliderValue NOTIFY changed)
    Q_PROPERTY(double rotationSliderValue READ rotationSliderValue NOTIFY changed)
    Q_PROPERTY(QString scaleLabel READ scaleLabel NOTIFY changed)
    Q_PROPERTY(QString rotationLabel READ rotationLabel NOTIFY changed)
    Q_PROPERTY(QString opacityLabel READ opacityLabel NOTIFY changed)
    Q_PROPERTY(QVariantList swatches READ swatches NOTIFY changed)
    Q_PROPERTY(bool saving READ saving NOTIFY changed)

public:
    static constexpr double minScale = 0.05;
    static constexpr double maxScale = 50.0;

    // The page's save of the ring with its title, colour, opacity and stroke width.
    using Save = std::function<QCoro::Task<void>(QList<domain::LatLng> ring, QString title, QColor color,
                                                 double opacity, double width)>;

    explicit PresetShapeEditorState(QObject *parent = nullptr);
    ~PresetShapeEditorState() override;

    [[nodiscard]] MapView *map() const { return m_map; }
    void setMap(MapView *map);
    [[nodiscard]] QString typeName() const;
    void setTypeName(const QString &name);
    [[nodiscard]] int edges() const { return m_edges; }
    void setEdges(int edges);
    [[nodiscard]] QVariantMap paramsMap() const;
    void setParamsMap(const QVariantMap &params);
    [[nodiscard]] double centerLatitude() const { return m_center.latitude; }
    void setCenterLatitude(double latitude);
    [[nodiscard]] double centerLongitude() const { return m_center.longitude; }
    void setCenterLongitude(double longitude);
    void setOnSave(Save save) { m_onSave = std::move(save); }

    [[nodiscard]] double scaleX() const { return m_scaleX; }
    [[nodiscard]] double scaleY() const { return m_scaleY; }
    [[nodiscard]] double rotation() const { return m_rotation; }
    [[nodiscard]] double opacity() const { return m_opacity; }
    void setOpacity(double opacity);
    [[nodiscard]] QColor color() const { return m_color; }
    void setColor(const QColor &color);
    [[nodiscard]] double strokeWidth() const { return m_strokeWidth; }
    [[nodiscard]] QString title() const { return m_title; }
    void setTitle(const QString &title);
    [[nodiscard]] QString mode() const { return m_rotateMode ? u"rotate"_qs : u"scale"_qs; }
    void setMode(const QString &mode);
    [[nodiscard]] bool proportional() const { return m_proportional; }
    void setProportional(bool on);
    [[nodiscard]] bool canScaleNonProportional() const { return m_edges == 3 || m_edges == 4; }
    [[nodiscard]] QVariantList screenPoints() const;
    [[nodiscard]] QPointF centerPoint() const;
    [[nodiscard]] double scaleSliderValue() const;
    [[nodiscard]] double rotationSliderValue() const;
    [[nodiscard]] QString scaleLabel() const;
    [[nodiscard]] QString rotationLabel() const;
    [[nodiscard]] QString opacityLabel() const;
    [[nodiscard]] QVariantList swatches() const;
    [[nodiscard]] bool saving() const { return m_saving; }

    // Every size present: the base sizes (absent ones as 0) times scale X (base, side A,
    // side length) or scale Y (height, side B).
    [[nodiscard]] domain::PresetShapeParams scaledParams() const;
    [[nodiscard]] QList<domain::LatLng> currentRing() const;
    [[nodiscard]] domain::LatLng center() const { return m_center; }
    // The title saved: the name trimmed, the type's title when that is blank.
    [[nodiscard]] QString savedTitle() const;

    // Drags in the overlay's coordinates (the map's).
    Q_INVOKABLE void centerPanStart(double x, double y);
    Q_INVOKABLE void centerPanUpdate(double x, double y);
    Q_INVOKABLE void cornerPanStart(double x, double y);
    Q_INVOKABLE void cornerPanUpdate(double x, double y);
    // The scale slider sets both scales; the rotation slider takes degrees.
    Q_INVOKABLE void setScale(double value);
    Q_INVOKABLE void setRotationDegrees(double degrees);
    // Ignored while the last save has not finished.
    Q_INVOKABLE void save();

signals:
    void changed();
    void geometryChanged();

private:
    friend QCoro::Task<void> runEditorSave(QPointer<PresetShapeEditorState> self, PresetShapeEditorState::Save save);
    [[nodiscard]] QPointF toScreen(const domain::LatLng &point) const;
    void applyTypeDefaults();

    QPointer<MapView> m_map;
    QMetaObject::Connection m_mapEvents;
    std::optional<domain::DrawModeType> m_type;
    int m_edges = 4;
    domain::PresetShapeParams m_params;
    domain::LatLng m_center{0.0, 0.0};
    double m_scaleX = 1.0;
    double m_scaleY = 1.0;
    double m_rotation = 0.0;
    double m_opacity = 0.8;
    QColor m_color;
    double m_strokeWidth = 2.0;
    QString m_title;
    bool m_rotateMode = false;
    bool m_proportional = true;
    std::optional<QPointF> m_panStart;
    double m_startScaleX = 1.0;
    double m_startScaleY = 1.0;
    double m_startRotation = 0.0;
    std::optional<domain::LatLng> m_startCenter;
    Save m_onSave;
    bool m_saving = false;
};

} // namespace hortana::presentation
