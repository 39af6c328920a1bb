// Economic figures of one garden plant: the firewood of its trees, their heating energy
// and its money value, the honey its blossoms support and the value of its fruit.
#pragma once

#include "domain/garden/garden_plant.h"

namespace hortana::services {

class TreeYield final
{
public:
    static constexpr double euroPerMwh = 70.0;
    static constexpr double honeyKgPerNectarCubedPerM2 = 0.00015;
    static constexpr double euroPerKgHoney = 10.0;
    static constexpr double defaultEuroPerKgFruit = 4.0;

    // Stacked cubic metres; 0 without a crown diameter.
    [[nodiscard]] static double calcTotalTreeAsFirewoodPerCopy(const domain::GardenPlant &plant);
    [[nodiscard]] static double calcTotalTreeAsFirewoodWithCopies(const domain::GardenPlant &plant);
    // The same for the plant grown to crown diameter `diameter`.
    [[nodiscard]] static double firewoodWithCopiesAtDiameter(const domain::GardenPlant &plant, double diameter);
    // MWh.
    [[nodiscard]] static double calcEnergyFromFirewoodPerCopy(const domain::GardenPlant &plant);
    [[nodiscard]] static double calcEnergyFromFirewoodWithCopies(const domain::GardenPlant &plant);
    // Euros.
    [[nodiscard]] static double calcMoneyFromFirewoodEnergyPerCopy(const domain::GardenPlant &plant);
    [[nodiscard]] static double calcMoneyFromFirewoodEnergyWithCopies(const domain::GardenPlant &plant);

    // Kilograms a year of one specimen.
    [[nodiscard]] static double calculateHoneyKgPerCopy(const domain::GardenPlant &plant);
    [[nodiscard]] static double moneyFromHoneyPerCopy(const domain::GardenPlant &plant);
    [[nodiscard]] static double moneyFromFruitsPerCopy(const domain::GardenPlant &plant);
    // The plant's own price per kg, else its species', else 4.0 (a given 0 stays 0).
    [[nodiscard]] static double fruitPricePerKg(const domain::GardenPlant &plant);

    // (age − years to first fruit + 1) ÷ years to first fruit, clamped to 0..1; a plant
    // that fruits from year 0 is mature at any age from 0.
    [[nodiscard]] static double maturity(double age, double fruitsAfterYears);
    // The joined age, else this year minus the germination year, else 1.
    [[nodiscard]] static double honeyAge(const domain::GardenPlant &plant);
    // The same with the current year read once by the caller.
    [[nodiscard]] static double honeyAgeInYear(const domain::GardenPlant &plant, int currentYear);
    // The plant's age as gpAge gives it, with the current year read once by the caller
    // (reading the date per plant costs a time-zone lookup each time).
    [[nodiscard]] static std::optional<qint64> ageInYear(const domain::GardenPlant &plant, int currentYear);

private:
    [[nodiscard]] static double firewoodVolume(const domain::GardenPlant &plant, std::optional<double> diameter,
                                               double factor);
};

} // namespace hortana::services
