// Editing state of one garden plant's position: a single point, copies, or hedge lines.
#pragma once

#include "domain/geo/geo_point.h"
#include "domain/geometry/text_key.h"

#include <QCoro/QCoroTask>
#include <QList>

#include <functional>
#include <memory>
#include <optional>

namespace hortana::domain {

class GardenPlant;

class GardenPlantPositionLogic final
{
public:
    using Path = QList<GeoPoint>;
    // The finished geo data, or none after a reset (the plant then has no position).
    using SaveCallback = std::function<void(const std::optional<Json> &geoData)>;
    using ChangeCallback = std::function<void()>;
    // The device position once, or none (no permission, no fix).
    using LocationProvider = std::function<QCoro::Task<std::optional<GeoPoint>>()>;

    enum class Mode { single, copies, hedge };

    // Shown for this long after a final save.
    static constexpr int messageMilliseconds = 2000;

    // Only the plant's hedge flag, copies and geo data are read.
    GardenPlantPositionLogic(bool isHedge, int copies, const std::optional<Json> &geoData, SaveCallback onSave,
                             ChangeCallback onChanged);
    GardenPlantPositionLogic(const GardenPlant &gardenPlant, SaveCallback onSave, ChangeCallback onChanged);
    // Not copied: a pending location request holds on to this object.
    GardenPlantPositionLogic(const GardenPlantPositionLogic &) = delete;
    GardenPlantPositionLogic &operator=(const GardenPlantPositionLogic &) = delete;

    void onMapTap(const GeoPoint &point);
    // Takes the device position as the new point; gives it, or none when none came.
    QCoro::Task<std::optional<GeoPoint>> setCurrentLocation(LocationProvider getCurrentLocation);
    void savePoint();
    void startNewHedge();
    void endHedgePath();
    void undoLast();
    void reset();
    // Hands over the geo data and gives the message to show; none while nothing can be saved.
    std::optional<TextKey> finalSave();

    [[nodiscard]] Mode mode() const { return m_mode; }
    [[nodiscard]] bool canSetPoint() const;
    [[nodiscard]] bool canFinalSave() const;
    [[nodiscard]] int copiesLeft() const;
    // Reading the "no copies left" hint marks all copies as placed.
    [[nodiscard]] std::optional<TextKey> hintText();
    [[nodiscard]] QList<GeoPoint> getAllMapPoints() const;

    [[nodiscard]] const std::optional<GeoPoint> &currentPoint() const { return m_currentPoint; }
    [[nodiscard]] const Path &points() const { return m_points; }
    [[nodiscard]] const QList<Path> &paths() const { return m_paths; }
    [[nodiscard]] const Path &currentPath() const { return m_currentPath; }
    [[nodiscard]] bool isDrawingHedge() const { return m_isDrawingHedge; }
    [[nodiscard]] bool hasHedgeStart() const { return m_hasHedgeStart; }
    [[nodiscard]] bool pointSaved() const { return m_pointSaved; }
    [[nodiscard]] bool allCopiesPlaced() const { return m_allCopiesPlaced; }

private:
    void handleNewPoint(const GeoPoint &point);
    void changed() const;

    Mode m_mode;
    int m_copies;
    SaveCallback m_onSave;
    ChangeCallback m_onChanged;
    std::optional<GeoPoint> m_currentPoint;
    Path m_points;
    QList<Path> m_paths;
    Path m_currentPath;
    bool m_isDrawingHedge = false;
    bool m_hasHedgeStart = false;
    bool m_pointSaved = false;
    bool m_allCopiesPlaced = false;
    // Lets a pending location request see that its logic is gone.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace hortana::domain
