// Correcting a garden's stored boundary in place: vertex moves on a working copy, cancel or save.
#pragma once

#include "domain/geo/geo_point.h"
#include "domain/geometry/text_key.h"

#include <QList>

#include <optional>

namespace hortana::domain {

// What a save writes to the garden: geo data with "paths" only, and the size apart.
struct GardenBorderSave
{
    Json geoData;
    std::optional<long long> size;
};

class Garden;

class GardenBorderEdit final
{
public:
    using Ring = QList<GeoPoint>;

    // The rings as the garden stores them; also what a cancel returns to.
    void setStoredRings(const QList<Ring> &rings);

    // Starts editing; gives the message to show when there is no boundary to edit.
    std::optional<TextKey> start();
    // Ends editing and drops every unsaved vertex move.
    void cancel();
    std::optional<TextKey> toggle();

    // Ignored unless both indices lie inside the rings.
    bool replaceVertex(qsizetype ringIndex, qsizetype vertexIndex, const GeoPoint &point);

    // The boundary and size to store, and editing ends with the edited rings
    // kept; none without rings. With fewer than 3 vertices in all the garden
    // keeps `currentSize`.
    std::optional<GardenBorderSave> save(std::optional<long long> currentSize);
    // The same as a copy of `garden` with the new geo data and size, to store and
    // to hand to the page holding the map.
    std::optional<Garden> saveTo(const Garden &garden);

    [[nodiscard]] bool isEditing() const { return m_editing; }
    [[nodiscard]] const QList<Ring> &rings() const { return m_rings; }

private:
    QList<Ring> m_stored;
    QList<Ring> m_rings;
    bool m_editing = false;
};

} // namespace hortana::domain
