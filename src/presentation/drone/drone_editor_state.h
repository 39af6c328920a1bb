// The placement editor of one drone photo: the editing values taken from the layer when it
// opens (centre, absolute scales, turn, opacity, mask, brightness, title), the picture's
// pixel size, the screen footprint with its corners at the map's camera, the drags of the
// centre and corner handles, the panel's sliders and labels, the mask preview (only the
// newest request counts) and the values a save hands to the page.
#pragma once

#include "domain/map/lat_lng.h"

#include "presentation/map/map_view.h"

#include <QCoroTask>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QQmlEngine>
#include <QUrl>
#include <QVariantList>
#include <QVariantMap>

namespace hortana::presentation {


class DroneEditorState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(hortana::presentation::MapView *map READ map WRITE setMap NOTIFY inputsChanged)
    // The layer's values as GardenDroneLayers gives them, and its resolved picture file.
    Q_PROPERTY(QVariantMap layer MEMBER m_layer NOTIFY inputsChanged)
    Q_PROPERTY(QString picture MEMBER m_picture NOTIFY inputsChanged)

    Q_PROPERTY(bool sizeKnown READ sizeKnown NOTIFY changed)
    Q_PROPERTY(bool pictureFailed READ pictureFailed NOTIFY changed)
    Q_PROPERTY(QUrl pictureSource READ pictureSource NOTIFY changed)
    Q_PROPERTY(bool hasPreview READ hasPreview NOTIFY changed)
    Q_PROPERTY(double centerX READ centerX NOTIFY changed)
    Q_PROPERTY(double centerY READ centerY NOTIFY changed)
    Q_PROPERTY(double boxWidth READ boxWidth NOTIFY changed)
    Q_PROPERTY(double boxHeight READ boxHeight NOTIFY changed)
    Q_PROPERTY(double angleDegrees READ angleDegrees NOTIFY changed)
    // Top-left, top-right, bottom-right, bottom-left, in the map's coordinates.
    Q_PROPERTY(QVariantList corners READ corners NOTIFY changed)

    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY changed)
    Q_PROPERTY(QString mode READ mode WRITE setMode NOTIFY changed)
    Q_PROPERTY(bool keepProportions READ keepProportions WRITE setKeepProportions NOTIFY changed)
    Q_PROPERTY(double scaleX READ scaleX NOTIFY changed)
    Q_PROPERTY(double scaleY READ scaleY NOTIFY changed)
    Q_PROPERTY(double rotation READ rotation NOTIFY changed)
    Q_PROPERTY(double opacity READ opacity NOTIFY changed)
    Q_PROPERTY(double brightness READ brightness NOTIFY changed)
    Q_PROPERTY(QString maskColor READ maskColor NOTIFY changed)
    Q_PROPERTY(double tolerance READ tolerance NOTIFY changed)
    Q_PROPERTY(double scaleSliderValue READ scaleSliderValue NOTIFY changed)
    Q_PROPERTY(double angleSliderValue READ angleSliderValue NOTIFY changed)
    Q_PROPERTY(QString scaleLabel READ scaleLabel NOTIFY changed)
    Q_PROPERTY(QString angleLabel READ angleLabel NOTIFY changed)
    Q_PROPERTY(QString opacityLabel READ opacityLabel NOTIFY changed)
    Q_PROPERTY(QString brightnessLabel READ brightnessLabel NOTIFY changed)
    Q_PROPERTY(QString toleranceLabel READ toleranceLabel NOTIFY changed)
    Q_PROPERTY(int previewRequests READ previewRequests NOTIFY changed)

public:
    explicit DroneEditorState(QObject *parent = nullptr);
    ~DroneEditorState() override;

    // Takes the starting values from the layer and the map; called once the inputs are set.
    Q_INVOKABLE void start();

    [[nodiscard]] MapView *map() const { return m_map; }
    void setMap(MapView *map)
    {
        m_map = map;
        emit inputsChanged();
    }

    [[nodiscard]] bool sizeKnown() const { return m_sizeKnown; }
    [[nodiscard]] bool pictureFailed() const { return m_pictureFailed; }
    [[nodiscard]] QUrl pictureSource() const;
    [[nodiscard]] bool hasPreview() const { return !m_preview.isEmpty(); }
    [[nodiscard]] double centerX() const { return m_footprintCenter.x(); }
    [[nodiscard]] double centerY() const { return m_footprintCenter.y(); }
    [[nodiscard]] double boxWidth() const { return m_width; }
    [[nodiscard]] double boxHeight() const { return m_height; }
    [[nodiscard]] double angleDegrees() const { return m_angle * 57.29577951308232; }
    [[nodiscard]] QVariantList corners() const;
    [[nodiscard]] QString title() const { return m_title; }
    void setTitle(const QString &title);
    [[nodiscard]] QString mode() const { return m_rotateMode ? u"rotate"_qs : u"scale"_qs; }
    void setMode(const QString &mode);
    [[nodiscard]] bool keepProportions() const { return m_keepProportions; }
    void setKeepProportions(bool keep);
    [[nodiscard]] double scaleX() const { return m_scaleX; }
    [[nodiscard]] double scaleY() const { return m_scaleY; }
    [[nodiscard]] double rotation() const { return m_rotation; }
    [[nodiscard]] double opacity() const { return m_opacity; }
    [[nodiscard]] double brightness() const { return m_brightness; }
    [[nodiscard]] QString maskColor() const { return m_maskColor; }
    [[nodiscard]] double tolerance() const { return m_tolerance; }
    [[nodiscard]] double scaleSliderValue() const;
    [[nodiscard]] double angleSliderValue() const;
    [[nodiscard]] QString scaleLabel() const;
    [[nodiscard]] QString angleLabel() const;
    [[nodiscard]] QString opacityLabel() const;
    [[nodiscard]] QString brightnessLabel() const { return brightnessText(m_brightness); }
    [[nodiscard]] QString toleranceLabel() const;
    [[nodiscard]] int previewRequests() const { return m_previewRequests; }

    // Brightness × 100 rounded, padded on the left to two characters; "0" at exactly 0.
    [[nodiscard]] static QString brightnessText(double brightness);

    Q_INVOKABLE void setScaleSlider(double value);
    Q_INVOKABLE void setAngleSlider(double degrees);
    Q_INVOKABLE void setOpacityValue(double value);
    Q_INVOKABLE void setBrightnessValue(double value);
    // "" for none; refreshes the preview.
    Q_INVOKABLE void setMaskColorValue(const QString &color);
    Q_INVOKABLE void setToleranceValue(double value);
    // The tolerance drag ended: the preview follows.
    Q_INVOKABLE void toleranceReleased();

    // Pointer positions in the map's coordinates.
    Q_INVOKABLE void beginCenterDrag(double x, double y);
    Q_INVOKABLE void dragCenterTo(double x, double y);
    Q_INVOKABLE void beginCornerDrag(double x, double y);
    Q_INVOKABLE void dragCornerTo(double x, double y);

    // What a save hands to the page: {title, geodata, scaleX, scaleY, rotation, opacity,
    // maskColor ("" for none), maskTolerance, brightness}.
    Q_INVOKABLE QVariantMap saveValues() const;

signals:
    void inputsChanged();
    void changed();

private:
    friend QCoro::Task<> refreshDronePreview(QPointer<DroneEditorState> self, int request);
    void relayout();
    void refreshPreview();
    void setPreview(QUrl preview);

    QPointer<MapView> m_map;
    QMetaObject::Connection m_camera;
    QVariantMap m_layer;
    QString m_picture;
    bool m_started = false;

    domain::LatLng m_center;
    double m_scaleX = 0, m_scaleY = 0, m_rotation = 0, m_opacity = 0.8;
    double m_initialScaleX = 1, m_initialScaleY = 1;
    double m_pixelWidth = 0, m_pixelHeight = 0;
    bool m_sizeKnown = false;
    bool m_pictureFailed = false;
    bool m_rotateMode = false;
    bool m_keepProportions = true;
    QString m_maskColor;
    double m_tolerance = 0.1;
    double m_brightness = 0;
    QString m_title;
    QUrl m_preview;
    int m_previewRequests = 0;

    QPointF m_dragStart;
    double m_dragScaleX = 0, m_dragScaleY = 0, m_dragRotation = 0;
    // The pointer's last angle about the centre and the turn summed since the drag began.
    double m_dragAngle = 0, m_dragTurn = 0;
    QPointF m_dragCenterScreen;

    QPointF m_footprintCenter;
    double m_width = 0, m_height = 0, m_angle = 0;
    QPointF m_corners[4];
};

} // namespace hortana::presentation
