// Figures of a garden's plants: areas, counts per growth type and area-weighted
// averages of the catalogue ratings.
#pragma once

#include "domain/garden/garden.h"
#include "domain/garden/garden_plant.h"

#include <QList>
#include <QString>

#include <functional>
#include <utility>

namespace hortana::services {

// Key order is the order of first appearance.
using OrderedFigures = QList<std::pair<QString, double>>;

// Σ(value × weight) ÷ Σ weight, 0 while the weights sum to 0.
class AreaWeightedMean final
{
public:
    void add(double value, double weight)
    {
        m_weights += weight;
        if (weight != 0.0)
            m_weighted += value * weight;
    }
    [[nodiscard]] double value() const { return m_weights == 0.0 ? 0.0 : m_weighted / m_weights; }

private:
    double m_weights = 0.0;
    double m_weighted = 0.0;
};

class GardenPlantStatsService final
{
public:
    using PlantValue = std::function<double(const domain::Plant &)>;

    // Planted, idea of removal or in a pot.
    [[nodiscard]] static bool isAlive(const domain::GardenPlant &plant);
    [[nodiscard]] static QList<domain::GardenPlant> alivePlants(const QList<domain::GardenPlant> &plants);

    // "PA" for PA and PB, "PP" for P and PP, otherwise the upper-cased code itself.
    [[nodiscard]] static QString growtypeCategoryKey(const QString &growtype);

    [[nodiscard]] static double getAreaFromGardenPlants(const QList<domain::GardenPlant> &plants);
    // Σ(value × occupied space) ÷ Σ occupied space; 0 when the plants occupy nothing.
    [[nodiscard]] static double getAverageRatingPerM2(const QList<domain::GardenPlant> &plants,
                                                      const PlantValue &value);
    [[nodiscard]] static double getAverageNectarPerM2(const QList<domain::GardenPlant> &plants);
    [[nodiscard]] static double getAveragePollenPerM2(const QList<domain::GardenPlant> &plants);
    [[nodiscard]] static double getAverageEdibilityPerM2(const QList<domain::GardenPlant> &plants);
    [[nodiscard]] static double getAverageMedicinePerM2(const QList<domain::GardenPlant> &plants);
    [[nodiscard]] static double getAverageOtherUsePerM2(const QList<domain::GardenPlant> &plants);
    [[nodiscard]] static double getAverageOverallRatingPerM2(const QList<domain::GardenPlant> &plants);
    // "edible", "medicinal", "other", "overall".
    [[nodiscard]] static OrderedFigures getAllAverageRatingsPerM2(const QList<domain::GardenPlant> &plants);

    // Every garden plant, whatever its status.
    [[nodiscard]] static double getTotalArea(const domain::Garden &garden);
    [[nodiscard]] static OrderedFigures getAreaPerCategory(const domain::Garden &garden);
    [[nodiscard]] static QList<std::pair<QString, qint64>> getCountPerCategory(const domain::Garden &garden);

    // Living plants only.
    [[nodiscard]] static qint64 getTotalAlivePlantCopiesCount(const domain::Garden &garden);
    [[nodiscard]] static double getTotalAliveArea(const domain::Garden &garden);
    [[nodiscard]] static qint64 getTotalAlivePlantCount(const domain::Garden &garden);
};

} // namespace hortana::services
