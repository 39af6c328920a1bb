// The group types the grouping sheet offers.
#include "presentation/plant_list/grouping_sheet_model.h"

#include "application/garden/sync_garden_with_groups.h"
#include "domain/core/logger.h"

#include <QSet>

namespace hortana::presentation {

// Supplies the grouping sheet with its fixed modes and with the group types found in a garden.
// Loading first syncs the garden with its group links, then reads the groups and reduces them to
// distinct types. The types and the loading flag change together and are announced by one signal.
// The coroutine dereferences the group repository unchecked, so it must be started through load,
// which tests it.
QCoro::Task<> loadSheetGroups(QPointer<GroupingSheetModel> self, PlantListBackend backend, domain::Garden garden)
{
    // Read before the garden is moved away below; it stands in when the synced garden carries no
    // id.
    const qint64 givenId = garden.id().value_or(0);
    const domain::Garden synced = co_await application::syncGardenWithGroups(*backend.groups, std::move(garden));
    if (!self)
        co_return;
    domain::Result<QList<domain::GardenPlantGroup>> read =
        co_await backend.groups->getGroupsForGarden(synced.id().value_or(givenId));
    if (!self)
        co_return;
    QList<domain::GardenPlantGroup> groups;
    if (read)
        groups = std::move(*read);
    else
        domain::logger.error(u"Failed to fetch groups: "_qs + (read.error() ? read.error()->toString() : QString()));
    // After a failed read the list is empty and loading still ends, so the sheet does not wait
    // forever.
    self->m_types = GroupingSheetModel::typeEntries(groups);
    self->m_loading = false;
    emit self->typesChanged();
}

GroupingSheetModel::GroupingSheetModel(QObject *parent) : QObject(parent), m_backend(PlantListBackend::current()) {}

// Setting the garden does not start a load; this has to be called afterwards. Earlier types stay
// in place until the new ones arrive.
void GroupingSheetModel::load()
{
    if (!m_garden || !m_backend.groups) {
        m_types.clear();
        m_loading = false;
        emit typesChanged();
        return;
    }
    m_loading = true;
    emit typesChanged();
    (void)loadSheetGroups(this, m_backend, m_garden->garden());
}

QVariantList GroupingSheetModel::modeEntries()
{
    const auto entry = [](const char *mode, const char *icon, const char *key) {
        return QVariantMap{{u"mode"_qs, QString::fromLatin1(mode)},
                           {u"icon"_qs, QString::fromLatin1(icon)},
                           {u"key"_qs, QString::fromLatin1(key)}};
    };
    return {entry("layer", "layers", "tLAYER"),
            entry("status", "info_outline", "tPLANTSTATUS"),
            entry("optional", "help_outline", "tOPTIONAL_OR_PLANTED"),
            entry("growtype", "grass", "tAPPEARANCE"),
            entry("growspeed", "speed", "tGROWSPEED"),
            entry("shadow", "shield", "tSHADOWTOLERANCE")};
}

// Groups typed row, none, guild, row give the entries row and guild. The icon comes from the first
// group of each type, and "row" gets the title key "tGROUP_ROW".
QVariantList GroupingSheetModel::typeEntries(const QList<domain::GardenPlantGroup> &groups)
{
    QVariantList entries;
    QSet<QString> seen;
    for (const domain::GardenPlantGroup &group : groups) {
        if (!group.type() || seen.contains(*group.type()))
            continue;
        seen.insert(*group.type());
        entries.append(QVariantMap{{u"type"_qs, *group.type()},
                                   {u"icon"_qs, group.icon()},
                                   {u"titleKey"_qs, u"tGROUP_"_qs + group.type()->toUpper()}});
    }
    return entries;
}

} // namespace hortana::presentation
