// A garden plant seen some years ahead: its age, its grown crown and its future status.
#pragma once

#include "domain/core/text_lookup.h"
#include "domain/garden/garden_plant.h"

#include <QDateTime>

#include <optional>

namespace hortana::domain {

class SimulatedPlant final
{
public:
    SimulatedPlant(GardenPlant gardenPlant, qint64 years);
    // Seen from a given moment: a whole garden is simulated from one reading of the
    // clock, which is both consistent across midnight and much cheaper per plant.
    SimulatedPlant(GardenPlant gardenPlant, qint64 years, QDateTime now)
        : m_gardenPlant(std::move(gardenPlant)), m_years(years), m_now(std::move(now)), m_currentYear(m_now.date().year())
    {
    }

    [[nodiscard]] static SimulatedPlant fromGardenPlant(GardenPlant gardenPlant, qint64 years)
    {
        return SimulatedPlant(std::move(gardenPlant), years);
    }

    [[nodiscard]] const GardenPlant &gardenPlant() const { return m_gardenPlant; }
    [[nodiscard]] qint64 years() const { return m_years; }

    // Today's age plus the years ahead; years + 1 without a known age.
    [[nodiscard]] qint64 age() const;

    // The crown in metres: unchanged for layer G, hedge growth spread over its length
    // for a hedge with a length, otherwise the anchored future width; two decimals.
    [[nodiscard]] std::optional<double> futureDiameter() const;

    // The mean of the measured width grown by the model and the modelled width at the
    // future age, clamped to 0 and the plant's (or the catalogue's) maximum width.
    [[nodiscard]] static double calculateFutureDiameterAnchored(const GardenPlant &gardenPlant, qint64 years);
    // The same with this year given: callers looping over many plants read the clock once.
    [[nodiscard]] static double calculateFutureDiameterAnchored(const GardenPlant &gardenPlant, qint64 years,
                                                                int currentYear);

    // The plant as a garden plant of the simulated garden: older by `years`, grown,
    // with its future status and a variant naming the simulation ("tFUTUREPLANT" when
    // it has none, " in ", the years and "tYEARS", looked up through `texts`).
    [[nodiscard]] GardenPlant toGardenPlant(const TextLookup &texts) const;

    // idea → planted once due and still within its life span; idea_of_removal →
    // transplanted once due; a plant of known age past its life span dies unless it is
    // in layer G; otherwise the status stays.
    [[nodiscard]] PlantStatus simulatedStatus() const;

private:
    [[nodiscard]] std::optional<qint64> ageNow() const { return m_gardenPlant.gpAge(m_currentYear); }

    GardenPlant m_gardenPlant;
    qint64 m_years;
    QDateTime m_now;
    int m_currentYear;
};

// The occupant of a cell of the garden simulation game's planting grid; the game
// stores one occupant in every cell the plant covers.
struct SimulationGameGardenPlant final
{
    GardenPlant gardenPlant;
};

} // namespace hortana::domain
