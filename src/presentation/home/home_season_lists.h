// What the home page lists of the gardens' season: the quick overview's strips for one
// garden at a displayed phase, and the four season tiles over all active gardens.
#pragma once

#include "domain/garden/garden.h"
#include "domain/garden/garden_plant.h"

#include <QDateTime>
#include <QList>
#include <QString>

namespace hortana::presentation {

// The phase shown for today's phase T and an offset O: (T − O) mod 10, always 0..9.
[[nodiscard]] int displayedSeasonPhase(int todayPhase, int offset);

struct SeasonStrip final
{
    QString kind; // "blossom", "fruit", "harvest" or "plantcare"
    QList<domain::GardenPlant> plants;
};

// The non-empty strips of `garden` at `phase`, in the order blossom, fruit, harvest, plant care.
[[nodiscard]] QList<SeasonStrip> quickOverviewStrips(const domain::Garden &garden, int phase);

struct SeasonTileCard final
{
    domain::GardenPlant plant;
    quint32 tint = 0;
};

struct SeasonTileGroup final
{
    qint64 gardenId = 0;
    QString gardenName;
    quint32 color = 0; // the garden's season colour today
    QList<SeasonTileCard> cards;
};

struct SeasonTile final
{
    QString titleKey; // "tFLOWERINGPLANTS", ...
    QString kind;     // "flowering", "fruiting", "harvest", "plantcare"
    qsizetype count = 0;
    qsizetype gardenCount = 0;
    QList<SeasonTileGroup> groups;
};

// The four tiles over `gardens`, each garden at its own phase on `now`.
[[nodiscard]] QList<SeasonTile> seasonTiles(const QList<domain::Garden> &gardens, const QDateTime &now);

} // namespace hortana::presentation
