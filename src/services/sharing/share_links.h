// The product's public web links of a catalogue plant, a garden plant and a
// public garden, and the slug rule of a plant's Latin name.
#pragma once

#include <QString>

namespace hortana::services {

class PlantDeepLink final
{
public:
    // `webBase`: the product's public web address; a trailing "/" is dropped.
    [[nodiscard]] static QString urlFor(const QString &webBase, const QString &latinName);
    // Accented letters of the map to their base letter, lower case, every run
    // outside a-z and 0-9 one "_", none at either end ("Citrus × limon" gives
    // "citrus_x_limon"). A slug is unchanged by it.
    [[nodiscard]] static QString slugify(const QString &latinName);
};

class GardenPlantDeepLink final
{
public:
    [[nodiscard]] static QString urlFor(const QString &webBase, qint64 gardenPlantId);
};

class PublicGardenDeepLink final
{
public:
    [[nodiscard]] static QString urlFor(const QString &webBase, qint64 gardenId);
};

} // namespace hortana::services
