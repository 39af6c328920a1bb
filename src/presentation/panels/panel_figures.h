// The planning panels' figures as QML reads them: one map per panel, computed from the
// garden each time it is asked, with the areas of the app's area cache.
#pragma once

#include "presentation/statistics/garden_handle.h"
#include "presentation/statistics/garden_plant_set.h"

#include <QColor>
#include <QObject>
#include <QQmlEngine>
#include <QVariantMap>

namespace hortana::presentation {

class PanelFigures : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // {hasPlants, calories, carbohydrates, fat, protein}: the given plants as they are,
    // else the garden's living ones.
    Q_INVOKABLE static QVariantMap selfSufficiency(hortana::presentation::GardenHandle *garden,
                                                   hortana::presentation::GardenPlantSet *plants = nullptr);
    // {hasPlants, fruitKg, milkLitres, honeyKg, occupiedArea, remainingArea, fruit, milk, honey,
    //  total, bars: [{key, colour, need, fruit, milk, fruitWeight, milkWeight}]}.
    Q_INVOKABLE static QVariantMap yieldOf(hortana::presentation::GardenHandle *garden);
    // {hasPlants, total, segments: [{mark, labelKey, colour, value, share, weight}]}.
    Q_INVOKABLE static QVariantMap moneyOf(hortana::presentation::GardenHandle *garden, double animals);
    // {colours: [{colour, share}], insectShare, windShare, honeyKg, occupiedArea, referenceArea}.
    Q_INVOKABLE static QVariantMap flowerHoneyOf(hortana::presentation::GardenHandle *garden);
    // {hasPlants, stockRm, energyMwh, growthMwh, occupiedArea, referenceArea}.
    Q_INVOKABLE static QVariantMap firewoodOf(hortana::presentation::GardenHandle *garden);

    Q_INVOKABLE static double fillFraction(double value, double maximum);
    Q_INVOKABLE static QColor valueBarColour(double share);
    Q_INVOKABLE static QColor occupiedBarColour(double fraction);
    // A fixed number of decimals, a point, no grouping.
    Q_INVOKABLE static QString fixed(double value, int decimals);
};

} // namespace hortana::presentation
