// Default gardens of a creation.
#include "presentation/garden_editor/new_garden.h"

#include "app/navigation/snack_bar_helper.h"

namespace hortana::presentation {

// Only a truly empty string gets the translated default; a name of blanks alone passes through
// unchanged.
QString newGardenName(const QString &typed)
{
    return typed.isEmpty() ? app::translated(u"tMYGARDEN"_qs) : typed;
}

domain::Garden quickCreateGarden(const QString &typedName)
{
    domain::Garden::Fields f;
    f.name = newGardenName(typedName);
    f.gardenType = domain::GardenType::open;
    f.hardinessZone = 6;
    f.isActive = true;
    f.size = 1000;
    return domain::Garden(std::move(f));
}

domain::Garden wizardStartGarden()
{
    // The empty name passed here comes back as the translated default, so it has to be cleared
    // afterwards for the wizard to start unnamed.
    domain::Garden::Fields f = quickCreateGarden(QString()).fields();
    f.name.clear();
    f.soilType = domain::SoilType::M;
    f.soilFertility = 4;
    // Empty lists are set values, unlike the quick garden's lists, which stay unset.
    f.soilConditions = QList<domain::SoilConditions>{};
    f.landscapeType = QList<domain::Ecosystem>{};
    f.phValue = 6.0;
    f.publicDescription = QString();
    return domain::Garden(std::move(f));
}

} // namespace hortana::presentation
