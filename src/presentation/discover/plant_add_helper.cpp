// The swipe page's add settings and the garden plant of a like.
#include "presentation/discover/plant_add_helper.h"

#include "domain/plant/growth_model.h"

#include <algorithm>

namespace hortana::presentation {

using domain::PlantStatus;
using domain::PlantStatusExtension;

// Holds the settings for adding a liked plant and builds the garden plant from such settings.
// save() replaces them as a whole and then signals the change, while
// createGardenPlantFromSettings() works on the settings passed to it and not on the stored ones.
QString PlantAddHelper::defaultStatus() const
{
    return PlantStatusExtension::name(m_settings.defaultStatus);
}

void PlantAddHelper::save(const QString &status, bool optional, int age, bool alwaysShowAddDialog)
{
    GardenPlantAddSettings next = m_settings;
    // An unknown status name keeps the previous default; the other values are saved all the same.
    if (const auto chosen = PlantStatusExtension::find(status))
        next.defaultStatus = *chosen;
    next.optional = optional;
    next.age = std::max(1, age);
    next.alwaysShowAddDialog = alwaysShowAddDialog;
    m_settings = next;
    emit settingsChanged();
}

QStringList PlantAddHelper::statusNames()
{
    QStringList names;
    // The list is written by hand and sets the order of the names, so a new status appears only
    // once it is added here.
    for (PlantStatus status : {PlantStatus::planted, PlantStatus::idea, PlantStatus::inpot, PlantStatus::dead,
                               PlantStatus::transplanted, PlantStatus::idea_of_removal})
        names.append(PlantStatusExtension::name(status));
    return names;
}

domain::Result<domain::GardenPlant> PlantAddHelper::createGardenPlantFromSettings(const domain::Garden &garden,
                                                                                const domain::Plant &plant,
                                                                                const GardenPlantAddSettings &settings,
                                                                                const QDateTime &now)
{
    // The layer from the category letter, or the failure that names it.
    domain::Result<domain::GardenPlant> base = domain::GardenPlant::fromPlant(garden.fields().id.value_or(0), plant);
    if (!base)
        return base;
    // The settings need not have passed through save(), so the lower bound is applied again. In
    // 2025 an age of 3 gives the germination year 2022, and an age of 0 counts as 1 and gives
    // 2024.
    const int age = std::max(1, settings.age);
    domain::GardenPlant::Fields f = base->fields();
    f.germYear = now.date().year() - age;
    // The width is estimated for the same corrected age, so it agrees with the germination year.
    f.diameter = domain::GrowthModel::estimatedWidthAtAge(age, plant);
    f.addedOn = now;
    f.lastEditOn = now;
    // An optional plant is entered as not yet planted, whatever its status says.
    f.isPlanted = !settings.optional;
    f.plantStatus = settings.defaultStatus;
    return domain::GardenPlant(std::move(f));
}

} // namespace hortana::presentation
