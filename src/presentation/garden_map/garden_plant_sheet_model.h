// The garden plant sheet of the map: the plant and the marker point it was opened
// for, its texts, and the move and delete of that point through the map's state.
#pragma once

#include "domain/garden/garden_plant.h"
#include "domain/map/lat_lng.h"
#include "presentation/garden_plant/garden_plant_handle.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QVariantList>

namespace hortana::presentation {

class GardenPlantsMapState;

class GardenPlantSheetModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(hortana::presentation::GardenPlantsMapState *mapState READ mapState WRITE setMapState NOTIFY changed)
    // The index of the plant in the map's working copy when the sheet opened.
    Q_PROPERTY(int plantIndex READ plantIndex WRITE setPlantIndex NOTIFY changed)
    Q_PROPERTY(double tappedLatitude READ tappedLatitude WRITE setTappedLatitude NOTIFY changed)
    Q_PROPERTY(double tappedLongitude READ tappedLongitude WRITE setTappedLongitude NOTIFY changed)
    Q_PROPERTY(bool valid READ valid NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString variant READ variant NOTIFY changed)
    // Pieces, translation keys among them ("tAGE", "tL_B", ...).
    Q_PROPERTY(QStringList ageLine READ ageLine NOTIFY changed)
    Q_PROPERTY(QStringList layerLine READ layerLine NOTIFY changed)
    Q_PROPERTY(QString latitudeText READ latitudeText NOTIFY changed)
    Q_PROPERTY(QString longitudeText READ longitudeText NOTIFY changed)
    Q_PROPERTY(int pointCount READ pointCount NOTIFY pointsChanged)
    // The catalogue plant's map, for its picture.
    Q_PROPERTY(QVariantMap plantMap READ plantMap NOTIFY changed)
    // The storage path of the newest note photo of the garden plant, empty without one.
    Q_PROPERTY(QString notePhotoPath READ notePhotoPath NOTIFY notePhotoChanged)
    // [{picture, rating, tooltipKey}] for honey, firewood and money, then edible yield apart.
    Q_PROPERTY(QVariantList ratings READ ratings NOTIFY changed)
    Q_PROPERTY(QVariantMap edibleRating READ edibleRating NOTIFY changed)

public:
    explicit GardenPlantSheetModel(QObject *parent = nullptr);

    // The sheet's texts for a plant, apart from any map (the sheet's scene reads them).
    struct Texts
    {
        QString title;
        QString variant;
        QStringList ageLine;
        QStringList layerLine;
        QString latitudeText;
        QString longitudeText;
    };
    [[nodiscard]] static Texts textsOf(const domain::GardenPlant &plant, const domain::LatLng &tapped, int currentYear);
    // The index of the first point within 0.00001 degrees of `tapped` in both
    // coordinates, or -1.
    [[nodiscard]] static int matchingPointIndex(const QList<domain::GeoPoint> &points, const domain::LatLng &tapped);

    [[nodiscard]] GardenPlantsMapState *mapState() const { return m_map; }
    void setMapState(GardenPlantsMapState *map);
    [[nodiscard]] int plantIndex() const { return m_plantIndex; }
    void setPlantIndex(int index);
    [[nodiscard]] double tappedLatitude() const { return m_tapped.latitude; }
    void setTappedLatitude(double latitude);
    [[nodiscard]] double tappedLongitude() const { return m_tapped.longitude; }
    void setTappedLongitude(double longitude);

    [[nodiscard]] bool valid() const { return m_plant.has_value(); }
    [[nodiscard]] const std::optional<domain::GardenPlant> &plant() const { return m_plant; }
    [[nodiscard]] QString title() const { return m_texts.title; }
    [[nodiscard]] QString variant() const { return m_texts.variant; }
    [[nodiscard]] QStringList ageLine() const { return m_texts.ageLine; }
    [[nodiscard]] QStringList layerLine() const { return m_texts.layerLine; }
    [[nodiscard]] QString latitudeText() const { return m_texts.latitudeText; }
    [[nodiscard]] QString longitudeText() const { return m_texts.longitudeText; }
    [[nodiscard]] int pointCount() const { return int(m_points.size()); }
    [[nodiscard]] const QList<domain::GeoPoint> &points() const { return m_points; }
    [[nodiscard]] QVariantMap plantMap() const;
    [[nodiscard]] QString notePhotoPath() const;
    [[nodiscard]] QVariantList ratings() const;
    [[nodiscard]] QVariantMap edibleRating() const;

    // The stored plant (never the simulated one of future mode) for the dialogs and routes.
    Q_INVOKABLE hortana::presentation::GardenPlantHandle *storedPlantHandle(QObject *owner) const;
    // False when the tapped point is none of the plant's points; else the map waits for
    // the new position and the sheet closes.
    Q_INVOKABLE bool requestMove();
    // True once the point is gone from the stored plant; the sheet then closes.
    Q_INVOKABLE bool deletePoint();
    // The edit dialog saved the plant: the map takes it over.
    Q_INVOKABLE void plantEdited(hortana::presentation::GardenPlantHandle *edited);

signals:
    void changed();
    void pointsChanged();
    void notePhotoChanged();

private:
    void load();

    QPointer<GardenPlantsMapState> m_map;
    int m_plantIndex = -1;
    domain::LatLng m_tapped;
    std::optional<domain::GardenPlant> m_plant;
    Texts m_texts;
    QList<domain::GeoPoint> m_points;
    QMetaObject::Connection m_notes;
};

} // namespace hortana::presentation
