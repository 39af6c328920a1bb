// Editing state of a garden's boundary: rings drawn corner by corner, taken back, saved with their area.
#pragma once

#include "domain/geo/geo_point.h"
#include "domain/geometry/text_key.h"

#include <QList>

#include <functional>
#include <optional>

namespace hortana::domain {

class Garden;

class GardenPositionLogic final
{
public:
    using Ring = QList<GeoPoint>;
    // {"paths": rings, "size": whole square metres}, or none after a reset.
    using SaveCallback = std::function<void(const std::optional<Json> &boundary)>;
    using ChangeCallback = std::function<void()>;

    // Shown for this long after a final save.
    static constexpr int messageMilliseconds = 2000;

    // Starts with the rings of the garden's stored geo data, closing points included.
    GardenPositionLogic(const std::optional<Json> &gardenGeoData, SaveCallback onSave, ChangeCallback onChanged);
    // Reads only the garden's geo data, at creation.
    GardenPositionLogic(const Garden &garden, SaveCallback onSave, ChangeCallback onChanged);

    void onMapTap(const GeoPoint &point);
    void startNewPolygonPath();
    // Closes the ring being drawn once it has 3 corners.
    void savePoint();
    void endPolygonPath();
    void undoLast();
    void reset();
    // Hands over the rings with their size; gives the message to show, none without rings.
    // The largest size a garden can be stored with, in square metres.
    static constexpr long long maxGardenSizeSquareMetres = 2147483647;
    std::optional<TextKey> finalSave();

    [[nodiscard]] bool canFinalSave() const;
    [[nodiscard]] bool isFinalSave() const;
    [[nodiscard]] std::optional<TextKey> hintText() const;
    [[nodiscard]] QList<GeoPoint> getAllMapPoints() const;

    [[nodiscard]] const Ring &currentPath() const { return m_currentPath; }
    [[nodiscard]] const QList<Ring> &paths() const { return m_paths; }
    [[nodiscard]] bool isDrawingPolygon() const { return m_isDrawingPolygon; }
    [[nodiscard]] bool hasPolygonStart() const { return m_hasPolygonStart; }
    [[nodiscard]] bool awaitingFinalSave() const { return m_awaitingFinalSave; }

private:
    void changed() const;

    SaveCallback m_onSave;
    ChangeCallback m_onChanged;
    Ring m_currentPath;
    QList<Ring> m_paths;
    bool m_isDrawingPolygon = false;
    bool m_hasPolygonStart = false;
    bool m_awaitingFinalSave = false;
};

} // namespace hortana::domain
