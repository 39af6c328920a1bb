// The plant types of the planning tools: five palette entries with their icon,
// growtype code, German name and planning picture.
#pragma once

#include <QList>
#include <QString>

namespace hortana::domain {

struct PlantType
{
    QString id;
    QString icon;
    QString growtype;
    QString germanName;
    QString planningPicture;

    // tree, shrub, climber, perennial, herb.
    [[nodiscard]] static const QList<PlantType> &defaultPlantTypes();
    // The entry of the code's category ("PA", "PB" → PA; "P", "PP" → PP; others as they
    // are, upper-cased); the PP entry when none matches.
    [[nodiscard]] static const PlantType &fromGrowType(const QString &growtype);
};

} // namespace hortana::domain
