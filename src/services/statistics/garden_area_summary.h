// How a garden's ground is used: its size, the drawn area layers, the ground its
// plants occupy and the meadow that remains; all in square metres.
#pragma once

#include "domain/garden/garden_layer.h"
#include "domain/garden/garden_plant.h"
#include "domain/map_layers/draw_mode_type.h"

#include <QList>
#include <QString>

#include <optional>

namespace hortana::services {

struct LayerAreaEntry final
{
    domain::DrawModeType type = domain::DrawModeType::zones;
    // None when the layer has no title or an empty one.
    std::optional<QString> title;
    // Always above 0.
    double area = 0.0;
    // Structures and sealed ground take their area from the plantable ground.
    bool blocksPlanting = false;

    bool operator==(const LayerAreaEntry &) const = default;
};

class GardenAreaSummary final
{
public:
    // Only water areas, zones, spaces, structures, sealed ground, sectors and view
    // areas count; layers of fewer than 3 points or without area are left out.
    // Largest area first.
    [[nodiscard]] static QList<LayerAreaEntry> computeLayerEntries(const QList<domain::GardenLayer> &layers);
    [[nodiscard]] static bool countsAsArea(domain::DrawModeType type);

    // Every plant counts whatever its status; a missing size counts 0.
    [[nodiscard]] static GardenAreaSummary from(const QList<domain::GardenPlant> &plants,
                                                std::optional<qint64> gardenSize,
                                                QList<LayerAreaEntry> layerEntries);

    [[nodiscard]] qint64 gardenSize() const { return m_gardenSize; }
    [[nodiscard]] const QList<LayerAreaEntry> &layerEntries() const { return m_layerEntries; }
    [[nodiscard]] double blockedArea() const { return m_blockedArea; }
    [[nodiscard]] double plantsTotalArea() const { return m_plantsTotalArea; }
    // The part of the plants' area whose plants allow no sublayer.
    [[nodiscard]] double plantsGroundArea() const { return m_plantsGroundArea; }

    // max(0, size − blocked area).
    [[nodiscard]] double plantableArea() const;
    // Plants with a sublayer take half of their area from the meadow; never below 0.
    [[nodiscard]] double remainingMeadow() const;
    [[nodiscard]] bool isEmpty() const;

private:
    GardenAreaSummary() = default;

    qint64 m_gardenSize = 0;
    QList<LayerAreaEntry> m_layerEntries;
    double m_blockedArea = 0.0;
    double m_plantsTotalArea = 0.0;
    double m_plantsGroundArea = 0.0;
};

} // namespace hortana::services
