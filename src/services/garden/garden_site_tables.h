// The fixed tables behind the garden's site controls: the soil type and soil condition
// tiles and the landscape types (biomes) a garden or a plant search can name.
#pragma once

#include "domain/garden/garden_enums.h"

#include <QList>
#include <QString>

namespace hortana::services {

// One selectable tile: its code's letter, the translation key of its label and its picture.
struct SiteTile
{
    QString code;
    QString labelKey;
    QString picture;
};

// L, M, S, T.
[[nodiscard]] const QList<SiteTile> &soilTypeTiles();
// S, K, R, P, W, D.
[[nodiscard]] const QList<SiteTile> &soilConditionTiles();

// One biome's display data; the label is the translation of `labelKey`.
struct BiomeData
{
    domain::Ecosystem code;
    QString labelKey;
    QString picture;
    quint32 colour; // 0xAARRGGBB
};

// The nine biomes in their display order: F, M, K, O, E, W, S, U, C.
[[nodiscard]] const QList<BiomeData> &getAllBiomes();

// The name of a biome's habitat flag in a plant and in the search's biome list ("forest").
[[nodiscard]] QString biomeFlag(domain::Ecosystem code);

} // namespace hortana::services
