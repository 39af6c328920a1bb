// Short codes that name each garden plant on maps and in reports: the layer
// letter, the Latin initials and the plant's number within its species.
#pragma once

#include "domain/garden/garden_plant.h"

#include <QHash>
#include <QList>
#include <QString>

namespace hortana::domain {

class DisplayCodeHelper final
{
public:
    // Garden-plant id to code "B-Ma-2". Plants are grouped by species (lower-case Latin
    // name, else "common:" and the common name), numbered in id order (plants without
    // id last, and without a code since they have no key).
    [[nodiscard]] static QHash<qint64, QString> computeAll(const QList<GardenPlant> &plants);
    // The layer name, else the category's first letter, else "U".
    [[nodiscard]] static QString layerLetter(const GardenPlant &plant);
    // First letters of the first two Latin words; one Latin word: its first two
    // letters; else the common name's first two; else "Xx".
    [[nodiscard]] static QString initials(const GardenPlant &plant);
};

} // namespace hortana::domain
