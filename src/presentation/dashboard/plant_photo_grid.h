// The photo grids of plants: one tile per common name with how many entries and copies
// stand behind it, the label's look, the grid's columns and the details a tap opens.
#pragma once

#include "domain/garden/garden_plant.h"
#include "domain/plant/plant.h"

#include <QList>
#include <QVariantList>
#include <QVariantMap>

namespace hortana::presentation {

// 4 columns above 800 pixels, 3 above 600, else 2.
[[nodiscard]] int photoGridColumns(double screenWidth);
// The label's text; a spiny plant's is framed by "<" and ">".
[[nodiscard]] QString photoTileLabel(const domain::Plant &plant, qint64 count, qint64 copies, bool gardenPlants);

struct PhotoTile final
{
    domain::Plant plant;
    QString label;
    // Where the paged details start.
    int startIndex = 0;
};

// One tile per common name in the order of first entries, showing the last entry's plant;
// the details page through every entry's plant, starting at the name's first entry.
[[nodiscard]] QList<PhotoTile> gardenPlantPhotoTiles(const QList<domain::GardenPlant> &plants);
// One tile per distinct plant, paging through the tiles themselves.
[[nodiscard]] QList<PhotoTile> plantPhotoTiles(const QList<domain::Plant> &plants);
// The tile's values for QML: {label, evergreen, hedge, plantId, imageUrl, name}.
[[nodiscard]] QVariantMap photoTileValues(const PhotoTile &tile);

// The destination of a tile tap: the paged details replace a top route named exactly
// "DetailsRoute" and are pushed over any other.
[[nodiscard]] QVariantMap photoTileDestination(const QList<domain::Plant> &paging, int startIndex,
                                               const QString &topRouteName);
// A tile tap: `selected` becomes the search result's plant and the paged details open.
void openPlantDetails(const domain::Plant &selected, const QList<domain::Plant> &paging, int startIndex);
// The same for catalogue tiles, which page through themselves.
void openCatalogueTile(const QList<PhotoTile> &tiles, int index);

} // namespace hortana::presentation
