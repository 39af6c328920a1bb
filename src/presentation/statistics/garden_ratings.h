// The area-weighted average use ratings and pollinator values of a garden's plants, for
// the rating rows.
#pragma once

#include "presentation/statistics/garden_plant_set.h"

#include <QObject>
#include <QQmlEngine>
#include <QVariantMap>

namespace hortana::presentation {

class GardenRatings : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // {"edible", "medicinal", "other", "overall", "nectar", "pollen"}: 0 for a missing value.
    Q_INVOKABLE static QVariantMap averages(hortana::presentation::GardenPlantSet *plants);
    // "t" + the key word upper-cased + "RATING" ("tEDIBLERATING").
    Q_INVOKABLE static QString tooltipKey(const QString &word) { return u"t"_qs + word.toUpper() + u"RATING"_qs; }
};

} // namespace hortana::presentation
