// Economic figures of one garden plant: firewood, its heating energy and money
// value, honey and fruit money, and the pictograms that show them.
#pragma once

#include "domain/garden/garden_plant.h"

#include <QString>

#include <optional>

namespace hortana::services {

// What a rating pictogram shows: its picture, value text and tooltip key.
struct RatingPictogram
{
    QString picture;
    QString valueText;
    QString tooltipKey;
    friend bool operator==(const RatingPictogram &, const RatingPictogram &) = default;
};

class GardenPlantRatingWidgets final
{
public:
    static constexpr double firewoodFactorPerCopy = 0.5;
    static constexpr double firewoodFactorWithCopies = 1.4;
    static constexpr double euroPerMwh = 70.0;
    static constexpr double honeyKgPerNectarCubedPerSquareMetre = 0.00015;
    static constexpr double euroPerKgHoney = 10.0;
    static constexpr double defaultEuroPerKgFruit = 4.0;
    static constexpr int pictogramSize = 400;

    // Stacked cubic metres of firewood; 0 without a crown diameter.
    [[nodiscard]] static double calcTotalTreeAsFirewoodPerCopy(const domain::GardenPlant &gp);
    [[nodiscard]] static double calcTotalTreeAsFirewoodWithCopies(const domain::GardenPlant &gp);
    // MWh from the firewood and the catalogue's kWh per stacked cubic metre.
    [[nodiscard]] static double calcEnergyFromFirewoodPerCopy(const domain::GardenPlant &gp);
    [[nodiscard]] static double calcEnergyFromFirewoodWithCopies(const domain::GardenPlant &gp);
    [[nodiscard]] static double calcMoneyFromFirewoodEnergyPerCopy(const domain::GardenPlant &gp);
    [[nodiscard]] static double calcMoneyFromFirewoodEnergyWithCopies(const domain::GardenPlant &gp);
    // Kilograms of honey a year that one specimen's blossoms support.
    [[nodiscard]] static double calculateHoneyKgPerCopy(const domain::GardenPlant &gp);

    // The pictograms; none where the component shows an empty box.
    [[nodiscard]] static std::optional<RatingPictogram> moneyIcon(const domain::GardenPlant &gp);
    [[nodiscard]] static RatingPictogram firewoodIcon(const domain::GardenPlant &gp);
    [[nodiscard]] static std::optional<RatingPictogram> honeyIcon(const domain::GardenPlant &gp);
    [[nodiscard]] static std::optional<RatingPictogram> edibleYieldIcon(const domain::GardenPlant &gp);

private:
    [[nodiscard]] static double calcMoneyFromHoneyPerCopy(const domain::GardenPlant &gp);
    [[nodiscard]] static double calcMoneyFromFruitsPerCopy(const domain::GardenPlant &gp);
};

} // namespace hortana::services
