// The five default plant types (tree, shrub, climber, perennial, herb) with the grow-type
// key each stands for.
#pragma once

#include <QList>
#include <QString>

namespace hortana::services {

struct PlantType final
{
    QString id;
    QString iconPath;
    // The grow-type group ("B", "S", "K", "PP", "PA").
    QString growTypeKey;
    QString planningPicture;
    // The German name; "tPLANT_TYPE_" + its upper case is the label key.
    QString name;

    [[nodiscard]] QString labelKey() const { return QStringLiteral("tPLANT_TYPE_") + name.toUpper(); }
    bool operator==(const PlantType &) const = default;
};

// Tree, shrub, climber, perennial, herb, in this order.
[[nodiscard]] const QList<PlantType> &defaultPlantTypes();
// The default type of a grow-type group key; none for a key no type has.
[[nodiscard]] const PlantType *plantTypeForGrowTypeKey(const QString &key);

} // namespace hortana::services
