// The plant list's fixed choices.
#include "presentation/plant_list/plant_list_choices.h"

#include "presentation/plant_list/garden_plant_list_model.h"
#include "presentation/plant_list/group_management_model.h"
#include "presentation/plant_list/grouping_sheet_model.h"
#include "presentation/plant_list/plant_edit_page_model.h"

namespace hortana::presentation {

// Passes each call from QML on to a static method of the model that owns the choice, so one
// singleton reaches lists kept by four models. It holds no state and adds no checks, so a change
// to an entry belongs in the owning model.
QVariantList PlantListChoices::sortCategories()
{
    return GardenPlantListModel::sortCategories();
}

QVariantList PlantListChoices::groupingModes()
{
    return PlantEditPageModel::groupingModes();
}

QVariantList PlantListChoices::groupingSheetModes()
{
    return GroupingSheetModel::modeEntries();
}

QVariantList PlantListChoices::groupTypes()
{
    return GroupManagementModel::typeEntries();
}

QVariantMap PlantListChoices::checkGroupDraft(const QString &name, const QString &type)
{
    return GroupManagementModel::checkDraft(name, type);
}

} // namespace hortana::presentation
