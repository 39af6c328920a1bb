// The position panel of one garden plant: the position logic made once from the plant
// it is first given, what the panel shows of it (hint, points, hedge lines, buttons), the
// garden's boundary loaded once for centring, and its actions. The final save and a
// delete hand the new geo data to the owner through saved().
#pragma once

#include "domain/geo/garden_geo_data.h"
#include "domain/geometry/garden_plant_position_logic.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>

namespace hortana::presentation {

class GardenPlantPositionTileState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The plant's map form ("id", "garden_id", "is_hedge", "copies", "geo_data"); only the
    // first one given counts.
    Q_PROPERTY(QVariantMap gardenPlant READ gardenPlant WRITE setGardenPlant NOTIFY gardenPlantChanged)
    Q_PROPERTY(qint64 gardenPlantId READ gardenPlantId NOTIFY gardenPlantChanged)
    // "single", "copies" or "hedge".
    Q_PROPERTY(QString mode READ mode NOTIFY changed)
    Q_PROPERTY(QString hintKey READ hintKey NOTIFY changed)
    Q_PROPERTY(QStringList hintArguments READ hintArguments NOTIFY changed)
    Q_PROPERTY(QVariantList mapPoints READ mapPoints NOTIFY changed)
    Q_PROPERTY(QVariantList paths READ paths NOTIFY changed)
    Q_PROPERTY(QVariantList currentPath READ currentPath NOTIFY changed)
    Q_PROPERTY(bool canSetPoint READ canSetPoint NOTIFY changed)
    Q_PROPERTY(bool canFinalSave READ canFinalSave NOTIFY changed)
    // "startHedgePath" or "endHedgePath".
    Q_PROPERTY(QString hedgeButtonKey READ hedgeButtonKey NOTIFY changed)
    // The garden's boundary rings, once loaded: [[{latitude, longitude}, ...], ...].
    Q_PROPERTY(QVariantList boundary READ boundary NOTIFY boundaryChanged)

public:
    struct Backend
    {
        // The device position once, or none.
        std::function<QCoro::Task<std::optional<domain::GeoPoint>>()> currentLocation;
        std::function<QCoro::Task<std::optional<domain::GardenGeoData>>(qint64 gardenId)> gardenGeoData;
    };

    explicit GardenPlantPositionTileState(QObject *parent = nullptr);
    ~GardenPlantPositionTileState() override;
    static void install(std::optional<Backend> backend);

    [[nodiscard]] QVariantMap gardenPlant() const { return m_gardenPlant; }
    void setGardenPlant(const QVariantMap &gardenPlant);
    [[nodiscard]] qint64 gardenPlantId() const;
    [[nodiscard]] QString mode() const;
    [[nodiscard]] QString hintKey() const;
    [[nodiscard]] QStringList hintArguments() const;
    [[nodiscard]] QVariantList mapPoints() const;
    [[nodiscard]] QVariantList paths() const;
    [[nodiscard]] QVariantList currentPath() const;
    [[nodiscard]] bool canSetPoint() const { return m_logic && m_logic->canSetPoint(); }
    [[nodiscard]] bool canFinalSave() const { return m_logic && m_logic->canFinalSave(); }
    [[nodiscard]] QString hedgeButtonKey() const;
    [[nodiscard]] QVariantList boundary() const;

    // The boundary's mean point, or latitude 48, longitude 11 without one: {latitude, longitude}.
    Q_INVOKABLE QVariantMap fallbackCenter() const;
    Q_INVOKABLE void tap(double latitude, double longitude);
    Q_INVOKABLE void savePoint();
    Q_INVOKABLE void pressHedgeButton();
    Q_INVOKABLE void undo();
    // Clears every point; the owner is handed null and stores that the plant has no position.
    Q_INVOKABLE void reset();
    // Hands the geo data to saved(); gives {key, arguments} of the message, empty when nothing
    // could be saved.
    Q_INVOKABLE QVariantMap finalSave();
    // Takes the device position as the new point; centreRequested() follows with it, or with
    // the fallback centre when no position came.
    Q_INVOKABLE void useCurrentLocation();
    // Loads the garden's boundary, once, when the plant is given.
    void loadBoundary();

signals:
    void gardenPlantChanged();
    void changed();
    void boundaryChanged();
    void saved(const QVariant &geoData);
    void centerRequested(double latitude, double longitude);

private:
    friend QCoro::Task<> locate(QPointer<GardenPlantPositionTileState> self);
    friend QCoro::Task<> loadGardenBoundary(QPointer<GardenPlantPositionTileState> self, qint64 gardenId);

    Backend m_backend;
    QVariantMap m_gardenPlant;
    std::unique_ptr<domain::GardenPlantPositionLogic> m_logic;
    std::optional<domain::GardenGeoData> m_boundary;
    bool m_boundaryAsked = false;
};

} // namespace hortana::presentation
