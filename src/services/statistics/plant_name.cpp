// Plant display names and status emoji.
#include "services/statistics/plant_name.h"

namespace hortana::services {

QString buildPlantNameString(const domain::Plant &plant, bool useLatin)
{
    QString name = useLatin ? plant.name_latin() : plant.name_common();
    if (plant.spikes())
        name = QLatin1Char('<') + name + QLatin1Char('>');
    if (plant.nitrogenbinder() != u"0")
        name += QStringLiteral("₂");
    QString prefix;
    if (plant.growtype().contains(QLatin1Char('K')))
        prefix += QStringLiteral("↑");
    if (plant.groundcoverer())
        prefix += QStringLiteral("→");
    return prefix.isEmpty() ? name : prefix + QLatin1Char(' ') + name;
}

PlantNameStyle PlantNameStyle::of(const domain::Plant &plant)
{
    return {buildPlantNameString(plant, true), plant.evergreen(), plant.hedge()};
}

QString getPlantStatusIcon(domain::PlantStatus status)
{
    using domain::PlantStatus;
    switch (status) {
    case PlantStatus::planted: return QStringLiteral("🌱");
    case PlantStatus::idea: return QStringLiteral("📝");
    case PlantStatus::idea_of_removal: return QStringLiteral("\u26CF\uFE0F");
    case PlantStatus::inpot: return QStringLiteral("🪴");
    case PlantStatus::dead: return QStringLiteral("💀");
    case PlantStatus::transplanted: return QStringLiteral("🤲");
    }
    return QString();
}

} // namespace hortana::services
