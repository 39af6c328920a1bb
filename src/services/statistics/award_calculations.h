// Judges a garden's sixteen awards from its plants and the user's notes.
#pragma once

#include "domain/core/text_lookup.h"
#include "domain/garden/garden.h"
#include "domain/garden/garden_plant.h"
#include "domain/note/note.h"

#include <QList>
#include <QString>

namespace hortana::services {

struct AwardStatus final
{
    QString id;
    bool achieved = false;
    // The description key translated when the status was made.
    QString description;

    bool operator==(const AwardStatus &) const = default;
};

class AwardCalculations final
{
public:
    // Exactly sixteen statuses in the order of AwardRegistry::awardIds(). Counts are of
    // garden-plant entries whatever their status or copies; only notes attached to one
    // of the plants count. The garden itself is not read beyond what is passed.
    [[nodiscard]] static QList<AwardStatus> evaluateAwards(const QList<domain::GardenPlant> &gardenPlants,
                                                           const domain::Garden &garden,
                                                           const QList<domain::Note> &notes,
                                                           const domain::TextLookup &texts);
};

// True when the plants' blossom and fruit harvest slots together cover all ten slots.
[[nodiscard]] bool hasAllSeasonsCovered(const QList<domain::GardenPlant> &gardenPlants);

} // namespace hortana::services
