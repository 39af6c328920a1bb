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
    // Garden-plant id to code "B-Ma-2". Plants are grouped by species (trimmed lower-case
    // Latin name, else "common:" and the trimmed lower-case common name), numbered in id
    // order (a plant without id counts as 2^30 and gets no code, but takes its number).
    [[nodiscard]] static QHash<qint64, QString> computeAll(const QList<GardenPlant> &plants);
    // The plant's code among its garden's plants; without one (no id, or not in the
    // list) the code it would have as number 1.
    [[nodiscard]] static QString forPlant(const GardenPlant &plant, const QList<GardenPlant> &gardenPlants);
    // The layer name, else the category's first letter, else "U".
    [[nodiscard]] static QString layerLetter(const GardenPlant &plant);
    // The first ASCII letters of the first two Latin words (first raised, second
    // lowered; "?" for a word without one); one Latin word: its first two characters;
    // else the common name's first two; else "Xx".
    [[nodiscard]] static QString initials(const GardenPlant &plant);
};

} // namespace hortana::domain
