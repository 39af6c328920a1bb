// The point list of one placed garden plant: its single point, its copies' points or its
// hedge's points, each deleted, moved, centred on or copied; every change hands on a copy
// of the plant with rewritten geo data and stores nothing itself.
#pragma once

#include "domain/garden/garden.h"
#include "domain/garden/garden_plant.h"
#include "domain/geo/geo_point.h"
#include "presentation/garden_plant/garden_plant_handle.h"

#include <QObject>
#include <QQmlEngine>
#include <QVariantList>

#include <functional>
#include <optional>

namespace hortana::presentation {

class GardenPlantGeoPointsState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString title READ title NOTIFY plantChanged)
    Q_PROPERTY(QVariantMap plantMap READ plantMap NOTIFY plantChanged)
    Q_PROPERTY(bool hasId READ hasId NOTIFY plantChanged)
    // [{latitude, longitude, text}] in the order read.
    Q_PROPERTY(QVariantList points READ pointsList NOTIFY pointsChanged)
    Q_PROPERTY(int count READ count NOTIFY pointsChanged)
    // False when the geo data could not be read in full: the points are shown, not rewritten.
    Q_PROPERTY(bool editable READ editable NOTIFY pointsChanged)

public:
    struct Hooks
    {
        std::function<void(const domain::GardenPlant &)> changed;
        std::function<void(const domain::GeoPoint &)> centerOn;
        std::function<void(const domain::GardenPlant &, int index)> movePoint;
    };

    struct Reading
    {
        QList<domain::GeoPoint> points;
        bool complete = true;
    };

    explicit GardenPlantGeoPointsState(QObject *parent = nullptr);

    // Reads the points once; later changes of the plant elsewhere do not refresh them.
    void setUp(std::optional<domain::Garden> garden, domain::GardenPlant plant, Hooks hooks);

    // The points of "points", then of "paths" path after path, then a single "Point";
    // entries that are no point object are skipped, a coordinate list that is not two
    // reals or more stops the reading with an error log.
    [[nodiscard]] static Reading extractGeoPoints(const domain::GardenPlant &plant);
    // A hedge as one path, copies as a points list without counters, a single plant as
    // its first point or {}.
    [[nodiscard]] static domain::Json geoDataFor(const domain::GardenPlant &plant,
                                                 const QList<domain::GeoPoint> &points);
    // "48.1,11.0": each number in its shortest round-trip text.
    [[nodiscard]] static QString coordinatesText(const domain::GeoPoint &point);
    // The common name, status emoji, "3x" with copies and the variant in parentheses.
    [[nodiscard]] static QString titleOf(const domain::GardenPlant &plant);

    [[nodiscard]] QString title() const { return titleOf(m_plant); }
    [[nodiscard]] QVariantMap plantMap() const;
    [[nodiscard]] bool hasId() const { return m_plant.id().has_value(); }
    [[nodiscard]] const QList<domain::GeoPoint> &points() const { return m_points; }
    [[nodiscard]] QVariantList pointsList() const;
    [[nodiscard]] int count() const { return int(m_points.size()); }
    [[nodiscard]] bool editable() const { return m_complete; }

    Q_INVOKABLE void deletePoint(int index);
    Q_INVOKABLE void deleteAllPoints();
    // Puts the point on the clipboard and gives the text put there.
    Q_INVOKABLE QString copyCoordinates(int index);
    Q_INVOKABLE void centerOnPoint(int index);
    // The owner closes the sheet on `moveRequested`, then the map takes the next tap.
    Q_INVOKABLE void movePoint(int index);
    // Values saved in the edit modal: handed on as they are; the list stays as read.
    Q_INVOKABLE void plantEdited(hortana::presentation::GardenPlantHandle *edited);
    // The plant for its info dialog, the edit modal and its page; its garden handle is
    // null when the garden is not loaded.
    Q_INVOKABLE hortana::presentation::GardenPlantHandle *plantHandle(QObject *owner) const;

signals:
    void plantChanged();
    void pointsChanged();
    void moveRequested();
    // A short message to show (key and how long it stays).
    void message(const QString &key, int durationMs);

private:
    void updateGeoData(const QList<domain::GeoPoint> &points);

    std::optional<domain::Garden> m_garden;
    domain::GardenPlant m_plant{domain::GardenPlant::Fields{}};
    Hooks m_hooks;
    QList<domain::GeoPoint> m_points;
    bool m_complete = true;
};

} // namespace hortana::presentation
