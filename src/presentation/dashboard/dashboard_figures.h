// QML's way to the dashboard's figures: each call recomputes from the garden or plants it
// is given, so a binding that passes a new garden shows new figures.
#pragma once

#include "presentation/statistics/garden_handle.h"
#include "presentation/statistics/garden_plant_set.h"

#include <QObject>
#include <QQmlEngine>
#include <QVariantList>
#include <QVariantMap>

namespace hortana::presentation {

class DashboardFigures final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // "250 m²" without digit grouping; empty without a size.
    Q_INVOKABLE static QString sizeText(hortana::presentation::GardenHandle *garden);
    Q_INVOKABLE static QVariantMap summaryVisual(hortana::presentation::GardenHandle *garden);
    // The rows of the area overview of a garden detail page's summary; empty when the
    // summary is empty.
    Q_INVOKABLE static QVariantList areaRows(QObject *pageState);
    Q_INVOKABLE static QVariantList occupationBars(hortana::presentation::GardenPlantSet *plants,
                                                   hortana::presentation::GardenHandle *garden);
    // {name, growTypeKey, labelKey, icon, count, staple, plants (a plant set)}.
    Q_INVOKABLE static QVariantList typeTiles(hortana::presentation::GardenPlantSet *plants, bool futureMode,
                                              bool withStaple);
    Q_INVOKABLE static QVariantMap simpleListTotals(hortana::presentation::GardenPlantSet *plants);
    Q_INVOKABLE static QVariantList simpleListRows(hortana::presentation::GardenPlantSet *plants);
    Q_INVOKABLE static QVariantList blossomSegments(hortana::presentation::GardenPlantSet *plants, bool byArea);
    Q_INVOKABLE static hortana::presentation::GardenPlantSet *blossomPlants(hortana::presentation::GardenPlantSet *plants,
                                                                            const QString &key);
    Q_INVOKABLE static int photoColumns(double screenWidth);
    Q_INVOKABLE static QVariantList gardenPhotoTiles(hortana::presentation::GardenPlantSet *plants);
    // Selects the tile's plant and opens the paged details of the plants.
    Q_INVOKABLE static void openGardenPhotoTile(hortana::presentation::GardenPlantSet *plants, int tileIndex);

    // The plants of one calendar slot, blossoming or fruiting.
    Q_INVOKABLE static hortana::presentation::GardenPlantSet *calendarSlotPlants(
        hortana::presentation::GardenPlantSet *plants, int slot, bool blossom);

    // The self-sufficiency groups of the garden's living plants.
    Q_INVOKABLE static QVariantList selfSufficiencyGroups(hortana::presentation::GardenHandle *garden);
    // The species of the living plants with a feature as catalogue tiles, and opening one.
    Q_INVOKABLE static QVariantList featureTiles(hortana::presentation::GardenHandle *garden, const QString &name);
    Q_INVOKABLE static void openFeatureTile(hortana::presentation::GardenHandle *garden, const QString &name, int index);
    // The creation time as "2024-03-05 14:03:22.123"; empty without one.
    Q_INVOKABLE static QString createdAtText(hortana::presentation::GardenHandle *garden);
    // Sends an edited copy of a garden to the garden bloc; none does nothing.
    Q_INVOKABLE static void saveGarden(hortana::presentation::GardenHandle *edited);

    // A plant set QML owns.
    [[nodiscard]] static GardenPlantSet *ownedSet(QList<domain::GardenPlant> plants);
};

} // namespace hortana::presentation
