// Photo grid tiles, labels and the details they open.
#include "presentation/dashboard/plant_photo_grid.h"

#include "presentation/core/navigation_destinations.h"
#include "presentation/dashboard/dashboard_backend.h"

#include <QJsonDocument>

#include <algorithm>

namespace hortana::presentation {

using domain::GardenPlant;
using domain::Plant;

namespace {

// The route argument form of a plant, as the details pages read it.
QVariant plantRouteValue(const Plant &plant)
{
    // The map is written out as JSON text and parsed again by Qt, which turns it into nested
    // variant maps and lists that a route argument can carry.
    return QJsonDocument::fromJson(QByteArray::fromStdString(plant.toMap().dump())).toVariant();
}

} // namespace

int photoGridColumns(double screenWidth)
{
    // Both limits are exclusive: a width of exactly 800 gives 3 columns and exactly 600 gives 2.
    return screenWidth > 800 ? 4 : screenWidth > 600 ? 3 : 2;
}

// For garden plants, 2 entries with 5 copies together read "Apple (2*) (5x)", and a figure of 1 is
// left out. Otherwise only the count is shown, as "Apple (2)", and copies is ignored. The spike
// frame goes on last, so it encloses the figures as well.
QString photoTileLabel(const Plant &plant, qint64 count, qint64 copies, bool gardenPlants)
{
    QString label = plant.name_common();
    if (gardenPlants) {
        if (count >= 2)
            label += u" (%1*)"_qs.arg(count);
        if (copies >= 2)
            label += u" (%1x)"_qs.arg(copies);
    } else if (count > 1) {
        label += u" (%1)"_qs.arg(count);
    }
    return plant.spikes() ? u'<' + label + u'>' : label;
}

// Collects the figures per name in one pass and builds the tiles afterwards, because a label needs
// the final sums. Entries Apple with 2 copies, Pear with 1 and Apple with 3 give Apple a count of
// 2, 5 copies, first 0 and last 2, then Pear with first 1. The start index refers to the list
// passed in, so the paging list needs one plant per entry in the same order.
QList<PhotoTile> gardenPlantPhotoTiles(const QList<GardenPlant> &plants)
{
    struct NameStats
    {
        QString name;
        qint64 count = 0;
        qint64 copies = 0;
        int first = 0;
        int last = 0;
    };
    // A list searched by name, not a hash, so that the tiles keep the order in which names first
    // appear.
    QList<NameStats> names;
    for (int i = 0; i < plants.size(); ++i) {
        const QString &name = plants[i].plant().name_common();
        auto found = std::find_if(names.begin(), names.end(), [&](const NameStats &s) { return s.name == name; });
        if (found == names.end()) {
            names.append({name, 0, 0, i, i});
            // Appending can move the list's storage, so the iterator has to be fetched again
            // before it is used.
            found = names.end() - 1;
        }
        found->count += 1;
        found->copies += plants[i].fields().copies;
        found->last = i;
    }
    QList<PhotoTile> tiles;
    for (const NameStats &stats : names) {
        const Plant &plant = plants[stats.last].plant();
        tiles.append({plant, photoTileLabel(plant, stats.count, stats.copies, true), stats.first});
    }
    return tiles;
}

QList<PhotoTile> plantPhotoTiles(const QList<Plant> &plants)
{
    QList<Plant> distinct;
    for (const Plant &plant : plants) {
        // Compares whole plants, not names, so two different plants with the same common name both
        // stay.
        if (!distinct.contains(plant))
            distinct.append(plant);
    }
    QList<PhotoTile> tiles;
    for (int i = 0; i < distinct.size(); ++i) {
        const QString &name = distinct[i].name_common();
        // Counts over the full input, repeats included: two different plants named "Mint" give two
        // tiles, each labelled "Mint (2)".
        const qint64 count = std::count_if(plants.begin(), plants.end(),
                                           [&](const Plant &p) { return p.name_common() == name; });
        tiles.append({distinct[i], photoTileLabel(distinct[i], count, 0, false), i});
    }
    return tiles;
}

QVariantMap photoTileValues(const PhotoTile &tile)
{
    return {{u"label"_qs, tile.label},
            {u"name"_qs, tile.plant.name_common()},
            {u"evergreen"_qs, tile.plant.evergreen()},
            {u"hedge"_qs, tile.plant.hedge()},
            {u"plantId"_qs, tile.plant.plantId()},
            {u"imageUrl"_qs, tile.plant.getPriorityImageUrl()},
            {u"startIndex"_qs, tile.startIndex}};
}

QVariantMap photoTileDestination(const QList<Plant> &paging, int startIndex, const QString &topRouteName)
{
    QVariantList plants;
    for (const Plant &plant : paging)
        plants.append(plantRouteValue(plant));
    // Replacing keeps details pages from piling up. The comparison is exact, so with
    // "DetailsRouteWithRouteView" itself on top the new page is pushed.
    return {{u"verb"_qs, topRouteName == u"DetailsRoute" ? u"replace"_qs : u"push"_qs},
            {u"route"_qs, u"DetailsRouteWithRouteView"_qs},
            {u"args"_qs, QVariantMap{{u"plants"_qs, plants},
                                     {u"currentPlantIndex"_qs, startIndex},
                                     {u"scrollToComments"_qs, false}}}};
}

void openPlantDetails(const Plant &selected, const QList<Plant> &paging, int startIndex)
{
    const DashboardBackend &backend = dashboardBackend();
    // The selection is made before navigating, so it is already in place when the page is asked
    // for. Without a callback the page still opens.
    if (backend.selectPlant)
        backend.selectPlant(selected);
    NavigationDestinations::activate(photoTileDestination(paging, startIndex, NavigationDestinations::topRouteName()));
}

void openCatalogueTile(const QList<PhotoTile> &tiles, int index)
{
    if (index < 0 || index >= tiles.size())
        return;
    // One plant per tile in tile order, so the same index fits both lists.
    QList<Plant> paging;
    for (const PhotoTile &tile : tiles)
        paging.append(tile.plant);
    openPlantDetails(tiles[index].plant, paging, index);
}

} // namespace hortana::presentation
