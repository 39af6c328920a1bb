// The dashboard's figures for QML.
#include "presentation/dashboard/dashboard_figures.h"

#include "app/i18n/localization.h"

#include "presentation/dashboard/area_overview.h"
#include "presentation/dashboard/blossom_color_bars.h"
#include "presentation/dashboard/dashboard_backend.h"
#include "presentation/dashboard/garden_summary_visual.h"
#include "presentation/dashboard/plant_photo_grid.h"
#include "presentation/dashboard/plant_type_tiles.h"
#include "presentation/dashboard/self_sufficiency_features.h"
#include "presentation/garden/garden_detail_page_state.h"
#include "presentation/statistics/garden_calendar_stateful_widget.h"
#include "services/statistics/garden_size_text.h"


#include <QDate>
#include <QDir>
#include <QStandardPaths>

namespace hortana::presentation {

namespace {

// Translates between QML's handles and the plain functions that compute the dashboard's figures.
// Calls unwrap a garden or plant set, run the computation and wrap the result as lists, maps or
// new plant sets. Nothing is cached, so calls that open a tile rebuild the tile list and rely on
// getting the same garden or plants that the shown tiles came from. Edits and the reference area
// go through the dashboard backend.
const QList<domain::GardenPlant> &plantsOf(GardenPlantSet *set)
{
    // Static, because a reference is returned and the empty list must outlive the call. A null set
    // thus counts as a set without plants.
    static const QList<domain::GardenPlant> none;
    return set ? set->plants() : none;
}

} // namespace

GardenPlantSet *DashboardFigures::ownedSet(QList<domain::GardenPlant> plants)
{
    auto *set = new GardenPlantSet(std::move(plants), nullptr);
    // The set has no parent, so the QML engine's garbage collector frees it once no script refers
    // to it. C++ code should not hold on to the pointer.
    QQmlEngine::setObjectOwnership(set, QQmlEngine::JavaScriptOwnership);
    return set;
}

QString DashboardFigures::sizeText(GardenHandle *garden)
{
    if (!garden || !garden->garden().fields().size)
        return {};
    return services::gardenSizeText(*garden->garden().fields().size);
}

QVariantMap DashboardFigures::summaryVisual(GardenHandle *garden)
{
    // Without a garden the visual is computed from one with default fields, so QML still gets a
    // map.
    return garden ? summaryVisualValues(garden->garden()) : summaryVisualValues(domain::Garden(domain::Garden::Fields{}));
}

QVariantList DashboardFigures::areaRows(QObject *pageState)
{
    // The cast gives null for a null object as well as for one of another type, and both lead to
    // no rows.
    const auto *page = qobject_cast<GardenDetailPageState *>(pageState);
    return page ? areaOverviewRows(page->summary()) : QVariantList();
}

QVariantList DashboardFigures::occupationBars(GardenPlantSet *plants, GardenHandle *garden)
{
    const DashboardBackend &backend = dashboardBackend();
    // With no garden, or a backend that leaves this function unset, the reference is 0 and the
    // second bar stays at "0.0%".
    const double reference = garden && backend.referenceArea ? backend.referenceArea(garden->garden()) : 0.0;
    // The namespace is spelled out because the plain name would find this class's own method of
    // the same name.
    return presentation::occupationBars(plantsOf(plants), reference);
}

QVariantList DashboardFigures::typeTiles(GardenPlantSet *plants, bool futureMode, bool withStaple)
{
    QVariantList tiles;
    // Taken by non-const reference so that the plants can be moved out of the tile instead of
    // copied.
    for (PlantTypeTile &tile : plantTypeTiles(plantsOf(plants), futureMode, withStaple)) {
        // Read before the plants are moved into the owned set below; afterwards the list's size
        // could no longer be relied on.
        const int count = int(tile.plants.size());
        tiles.append(QVariantMap{{u"category"_qs, tile.type->category},
                                 {u"growTypeKey"_qs, tile.type->growtypeKey},
                                 {u"labelKey"_qs, tile.type->labelKey()},
                                 {u"icon"_qs, tile.type->iconPath},
                                 {u"count"_qs, count},
                                 {u"staple"_qs, tile.staple},
                                 {u"plants"_qs, QVariant::fromValue<QObject *>(ownedSet(std::move(tile.plants)))}});
    }
    return tiles;
}

QVariantMap DashboardFigures::simpleListTotals(GardenPlantSet *plants)
{
    return simplePlantListTotals(plantsOf(plants));
}

QVariantList DashboardFigures::simpleListRows(GardenPlantSet *plants)
{
    // The current year is read on each call, so rows fetched after New Year use the new one.
    return simplePlantListRows(plantsOf(plants), QDate::currentDate().year());
}

QVariantList DashboardFigures::blossomSegments(GardenPlantSet *plants, bool byArea)
{
    return blossomColorSegments(plantsOf(plants), byArea);
}

GardenPlantSet *DashboardFigures::blossomPlants(GardenPlantSet *plants, const QString &key)
{
    // The result is a new set, independent of the one passed in.
    return ownedSet(plantsOfBlossomColor(plantsOf(plants), key));
}

GardenPlantSet *DashboardFigures::calendarSlotPlants(GardenPlantSet *plants, int slot, bool blossom)
{
    return ownedSet(SeasonCalendarCounts::plantsInSlot(plantsOf(plants), slot, blossom));
}

QVariantList DashboardFigures::selfSufficiencyGroups(GardenHandle *garden)
{
    return garden ? presentation::selfSufficiencyGroups(garden->garden()) : QVariantList();
}

namespace {

QList<domain::Plant> speciesWithFeature(GardenHandle *garden, const QString &name)
{
    QList<domain::Plant> species;
    if (garden) {
        // Adds one entry per matching garden plant and removes no duplicates, so a species planted
        // in two places is handed on twice.
        for (const domain::GardenPlant &plant : gardenPlantsWithFeature(garden->garden(), name))
            species.append(plant.plant());
    }
    return species;
}

} // namespace

QVariantList DashboardFigures::featureTiles(GardenHandle *garden, const QString &name)
{
    QVariantList tiles;
    // Uses the same species list and tile function as openFeatureTile, which keeps the indexes in
    // step.
    for (const PhotoTile &tile : plantPhotoTiles(speciesWithFeature(garden, name)))
        tiles.append(photoTileValues(tile));
    return tiles;
}

void DashboardFigures::openFeatureTile(GardenHandle *garden, const QString &name, int index)
{
    // The index counts the tiles of featureTiles for the same garden and name; with other
    // arguments it could point at a different plant.
    openCatalogueTile(plantPhotoTiles(speciesWithFeature(garden, name)), index);
}

QString DashboardFigures::createdAtText(GardenHandle *garden)
{
    // Both a missing garden and a missing date give an empty string, so the date is only read when
    // present.
    if (!garden || !garden->garden().fields().creationDate)
        return {};
    return app::dateText(*garden->garden().fields().creationDate, true);
}

void DashboardFigures::saveGarden(GardenHandle *edited)
{
    const DashboardBackend &backend = dashboardBackend();
    // Sends the whole garden held by the handle, not just the changed fields. An unset function in
    // an installed backend makes this a no-op.
    if (edited && backend.sendGarden)
        backend.sendGarden(application::EditGardenEvent{edited->garden()});
}

int DashboardFigures::photoColumns(double screenWidth)
{
    return photoGridColumns(screenWidth);
}

QVariantList DashboardFigures::gardenPhotoTiles(GardenPlantSet *plants)
{
    QVariantList tiles;
    for (const PhotoTile &tile : gardenPlantPhotoTiles(plantsOf(plants)))
        tiles.append(photoTileValues(tile));
    return tiles;
}

void DashboardFigures::openGardenPhotoTile(GardenPlantSet *plants, int tileIndex)
{
    const auto &all = plantsOf(plants);
    const QList<PhotoTile> tiles = gardenPlantPhotoTiles(all);
    // The index comes from QML, and the tiles may have changed since they were drawn, so one
    // outside the list is ignored.
    if (tileIndex < 0 || tileIndex >= tiles.size())
        return;
    // The details page through all plants of the set in their order, not through the tiles. That
    // is why the tile's startIndex is passed on and not tileIndex.
    QList<domain::Plant> paging;
    for (const domain::GardenPlant &plant : all)
        paging.append(plant.plant());
    openPlantDetails(tiles[tileIndex].plant, paging, tiles[tileIndex].startIndex);
}

} // namespace hortana::presentation
