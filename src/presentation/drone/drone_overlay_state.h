// What one drone photo overlay shows: its centre read from the Point text, the picture
// found on disk (masked when a mask colour is set) with its pixel size, and the box,
// turn, opacity and brightness it is drawn with at the map's current camera. Only a new
// reference, mask colour or tolerance loads the picture again; each load has a number and
// only the newest may set the picture.
#pragma once

#include "domain/map/lat_lng.h"

#include "presentation/map/map_view.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QRectF>
#include <QUrl>
#include <QVariant>

#include <optional>

namespace hortana::presentation {


// Holds one overlay's inputs from QML and the drawing values derived from them. Writing an input
// runs its setter, and QML reads the results again on pictureChanged or geometryChanged. Loading
// and placing are separate paths that meet in relayout(): shown stays false until a map, a
// readable centre and a loaded picture are all present. The order in which the inputs arrive
// therefore does not matter.
class DroneOverlayState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(hortana::presentation::MapView *map READ map WRITE setMap NOTIFY mapChanged)
    Q_PROPERTY(QString reference READ reference WRITE setReference NOTIFY inputsChanged)
    Q_PROPERTY(QString geodata READ geodata WRITE setGeodata NOTIFY inputsChanged)
    // Absent (undefined) values take their defaults.
    Q_PROPERTY(QVariant scaleX MEMBER m_scaleX WRITE setScaleX NOTIFY inputsChanged)
    Q_PROPERTY(QVariant scaleY MEMBER m_scaleY WRITE setScaleY NOTIFY inputsChanged)
    Q_PROPERTY(QVariant rotation MEMBER m_rotation WRITE setRotation NOTIFY inputsChanged)
    Q_PROPERTY(QVariant opacity MEMBER m_opacity WRITE setOpacity NOTIFY inputsChanged)
    Q_PROPERTY(QString maskColor READ maskColor WRITE setMaskColor NOTIFY inputsChanged)
    Q_PROPERTY(QVariant maskTolerance MEMBER m_maskTolerance WRITE setMaskTolerance NOTIFY inputsChanged)
    Q_PROPERTY(QVariant brightness MEMBER m_brightness WRITE setBrightness NOTIFY inputsChanged)

    Q_PROPERTY(bool loaded READ loaded NOTIFY pictureChanged)
    Q_PROPERTY(QUrl source READ source NOTIFY pictureChanged)
    Q_PROPERTY(int loadCount READ loadCount NOTIFY pictureChanged)
    Q_PROPERTY(bool shown READ shown NOTIFY geometryChanged)
    Q_PROPERTY(double boxX READ boxX NOTIFY geometryChanged)
    Q_PROPERTY(double boxY READ boxY NOTIFY geometryChanged)
    Q_PROPERTY(double boxWidth READ boxWidth NOTIFY geometryChanged)
    Q_PROPERTY(double boxHeight READ boxHeight NOTIFY geometryChanged)
    Q_PROPERTY(double angleDegrees READ angleDegrees NOTIFY geometryChanged)
    Q_PROPERTY(double drawnOpacity READ drawnOpacity NOTIFY geometryChanged)
    Q_PROPERTY(double drawnBrightness READ drawnBrightness NOTIFY geometryChanged)

public:
    explicit DroneOverlayState(QObject *parent = nullptr);
    ~DroneOverlayState() override;

    [[nodiscard]] MapView *map() const { return m_map; }
    void setMap(MapView *map);
    [[nodiscard]] QString reference() const { return m_reference; }
    void setReference(const QString &reference);
    [[nodiscard]] QString geodata() const { return m_geodata; }
    void setGeodata(const QString &geodata);
    [[nodiscard]] QString maskColor() const { return m_maskColor; }
    void setMaskColor(const QString &color);
    void setScaleX(const QVariant &v);
    void setScaleY(const QVariant &v);
    void setRotation(const QVariant &v);
    void setOpacity(const QVariant &v);
    void setMaskTolerance(const QVariant &v);
    void setBrightness(const QVariant &v);

    [[nodiscard]] bool loaded() const { return m_loaded; }
    [[nodiscard]] QUrl source() const { return m_source; }
    // Counts the loads started, including those that end without a picture. A new count is
    // announced by the pictureChanged that clears the old picture.
    [[nodiscard]] int loadCount() const { return m_loadCount; }
    // While this is false the box and angle may still hold values from an earlier layout, so they
    // mean nothing on their own.
    [[nodiscard]] bool shown() const { return m_shown; }
    [[nodiscard]] double boxX() const { return m_box.x(); }
    [[nodiscard]] double boxY() const { return m_box.y(); }
    [[nodiscard]] double boxWidth() const { return m_box.width(); }
    [[nodiscard]] double boxHeight() const { return m_box.height(); }
    // Converts radians to degrees, as a QML item's rotation expects: 0.5 becomes about 28.65.
    [[nodiscard]] double angleDegrees() const { return m_angle * 57.29577951308232; }
    [[nodiscard]] double drawnOpacity() const;
    [[nodiscard]] double drawnBrightness() const;

signals:
    void mapChanged();
    void inputsChanged();
    void pictureChanged();
    void geometryChanged();

private:
    // A free function with a guarded pointer, so a load that outlives the overlay can notice it.
    // It needs the private inputs, the generation and setPicture().
    friend QCoro::Task<> loadDronePicture(QPointer<DroneOverlayState> self, quint64 generation);
    void readCenter();
    void reload();
    void relayout();
    void setPicture(QUrl source, double width, double height);

    // Not owned: the pointer turns null when the map is destroyed, and relayout() then hides the
    // photo.
    QPointer<MapView> m_map;
    // Kept so that setMap() can cut the link to the former map's camera.
    QMetaObject::Connection m_camera;
    QString m_reference;
    QString m_geodata;
    // Variants keep "absent" apart from 0: an absent opacity draws at 0.8, an opacity of 0 draws
    // nothing.
    QVariant m_scaleX, m_scaleY, m_rotation, m_opacity, m_maskTolerance, m_brightness;
    QString m_maskColor;
    // Empty until a readable position arrives, and again after an unreadable one.
    std::optional<domain::LatLng> m_center;
    // The size of the file on disk, also when a masked copy is shown; both are 0 while nothing is
    // loaded.
    double m_pixelWidth = 0, m_pixelHeight = 0;
    bool m_loaded = false;
    QUrl m_source;
    // Raised for each load that starts; a load whose number differs drops its result.
    quint64 m_generation = 0;
    int m_loadCount = 0;
    // True from the first reload() until its queued call runs, so several changed inputs share one
    // load.
    bool m_reloadQueued = false;
    bool m_shown = false;
    QRectF m_box;
    // Radians, clockwise on screen, with the map's turn already included.
    double m_angle = 0;
};

} // namespace hortana::presentation
