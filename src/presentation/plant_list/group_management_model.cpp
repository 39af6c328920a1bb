// Creating, filling and deleting a garden's plant groups.
#include "presentation/plant_list/group_management_model.h"

#include "domain/core/logger.h"

namespace hortana::presentation {

using domain::GardenPlant;
using domain::GardenPlantGroup;

namespace {

// Backs the page where a garden's plant groups are created, filled and deleted. Public methods
// start coroutines that write or load through the backend, then store results in the model and
// emit stateChanged, after which views read groups and candidates again. The coroutines share
// m_typeSets, m_selection and m_selectedGroupId with the synchronous methods, so each checks its
// QPointer after a co_await before touching the model. The type sets must be read after the
// cubit's groups are loaded, because the refresh walks that list.
struct TypeEntry
{
    const char *type;
    const char *labelKey;
};

// The label key is stored next to the type rather than built from it: "type" pairs with
// tGROUP_TYP, which is not its upper-case form.
constexpr TypeEntry groupTypes[] = {
    {"row", "tGROUP_ROW"},   {"guild", "tGROUP_GUILD"}, {"area", "tGROUP_AREA"},   {"zone", "tGROUP_ZONE"},
    {"type", "tGROUP_TYP"}, {"needs", "tGROUP_NEEDS"}, {"other", "tGROUP_OTHER"},
};

// Pads to eight hex digits so that the alpha byte keeps its place: 0x00FF00A0 becomes "#00ff00a0".
// Without the padding the leading zeros would drop out and the string would be read as another
// colour.
QString argb(quint32 color)
{
    return u"#%1"_qs.arg(color, 8, 16, QLatin1Char('0'));
}

// The returned pointer points into the given state, so the caller must keep that state alive while
// using it. States other than the two loaded ones give null, as does a loaded state without this
// id.
const domain::Garden *gardenIn(const application::GardenState &state, qint64 gardenId)
{
    if (const auto *single = std::get_if<application::GardenLoaded>(&state))
        return single->garden.id() == gardenId ? &single->garden : nullptr;
    if (const auto *list = std::get_if<application::GardenListLoaded>(&state)) {
        for (const domain::Garden &garden : list->gardens) {
            if (garden.id() == gardenId)
                return &garden;
        }
    }
    return nullptr;
}

} // namespace

// Builds the sets in a local hash and swaps them in at the end, so candidates keeps working from
// the previous sets while the reads run.
QCoro::Task<> refreshTypeSets(QPointer<GroupManagementModel> self, PlantListBackend backend)
{
    if (!self || !backend.groups)
        co_return;
    // Stays set for the model's lifetime, which is why loading reports only the first load and
    // later ones show as refreshing.
    self->m_refreshStarted = true;
    self->m_refreshing = true;
    emit self->stateChanged();
    QHash<qint64, QSet<QString>> sets;
    // cubitGroups returns its own list, so a cubit that changes its groups during a suspension
    // does not disturb this loop.
    for (const GardenPlantGroup &group : self->cubitGroups()) {
        domain::Result<QList<domain::GardenPlantWithOrder>> members = co_await backend.groups->getPlantsInGroup(group.id());
        // The model can be destroyed while the read is suspended; the QPointer is then null and
        // any further member access would be invalid.
        if (!self)
            co_return;
        if (!members) {
            domain::logger.debug(u"Failed to load plants for group %1"_qs.arg(group.id()));
            // A failed read costs only this group: its plants get no entry from it, and the other
            // groups are still read.
            continue;
        }
        for (const domain::GardenPlantWithOrder &member : *members) {
            // A plant in a "row" and a "guild" group ends up with {row, guild}; two "row" groups
            // add the type once.
            if (member.gardenPlant.id())
                sets[*member.gardenPlant.id()].insert(group.type().value_or(QString()));
        }
    }
    self->m_typeSets = std::move(sets);
    self->m_refreshing = false;
    emit self->stateChanged();
    emit self->refreshed();
}

QCoro::Task<> loadGroupPage(QPointer<GroupManagementModel> self, PlantListBackend backend)
{
    if (!self || !backend.groupCubit)
        co_return;
    // Stays set until the type sets are read as well, but loading already turns false when the
    // refresh starts.
    self->m_pending = true;
    emit self->stateChanged();
    co_await backend.groupCubit->loadGroups(self->gardenId());
    if (!self)
        co_return;
    co_await refreshTypeSets(self, backend);
    if (!self)
        co_return;
    self->m_pending = false;
    emit self->stateChanged();
}

// Numbers the new members on from the group's current size. With members 4, 5, 6 and the selection
// [7, 4, 9], plant 7 is written at index 3, 4 is skipped and 9 gets index 4.
QCoro::Task<> addSelectionToGroup(QPointer<GroupManagementModel> self, PlantListBackend backend)
{
    const std::optional<GardenPlantGroup> group = self ? self->selectedGroup() : std::nullopt;
    if (!self || !group || self->m_selection.isEmpty() || !backend.groups || !backend.groupCubit)
        co_return;
    // Copied because taps can change m_selection while the writes are suspended, which would shift
    // the indexes of the loop.
    const QList<qint64> selection = self->m_selection;
    int firstFree = 0;
    QSet<qint64> present;
    domain::Result<QList<domain::GardenPlantWithOrder>> members = co_await backend.groups->getPlantsInGroup(group->id());
    if (!self)
        co_return;
    if (members) {
        firstFree = int(members->size());
        for (const domain::GardenPlantWithOrder &member : *members) {
            if (member.gardenPlant.id())
                present.insert(*member.gardenPlant.id());
        }
    }
    int added = 0;
    for (qsizetype i = 0; i < selection.size(); ++i) {
        const qint64 id = selection[i];
        if (id == 0) {
            domain::logger.debug(u"Skip plant with null id at selection index %1"_qs.arg(i));
            continue;
        }
        if (present.contains(id)) {
            domain::logger.debug(u"Skip plant id=%1, already in selected group"_qs.arg(id));
            continue;
        }
        // One after the other, so the order indexes are written in sequence.
        co_await backend.groupCubit->addPlantToGroup(id, group->id(), firstFree + added);
        if (!self)
            co_return;
        // Counts written plants only, so skipped ones leave no gap in the order indexes.
        ++added;
    }
    self->m_selection.clear();
    emit self->stateChanged();
    co_await backend.groupCubit->loadGroups(self->gardenId());
    if (!self)
        co_return;
    // The added plants have gained a type, so the sets are read again before selectionAdded; until
    // then candidates would still offer them.
    co_await refreshTypeSets(self, backend);
    if (self)
        emit self->selectionAdded();
}

QCoro::Task<> storeNewGroup(QPointer<GroupManagementModel> self, PlantListBackend backend, GardenPlantGroup group)
{
    if (!self || !backend.groupCubit)
        co_return;
    co_await backend.groupCubit->addGroup(std::move(group));
    if (!self)
        co_return;
    // The page load is awaited in full, so groupCreated arrives after the new list and its type
    // sets are in place.
    co_await loadGroupPage(self, backend);
    if (self)
        emit self->groupCreated();
}

QCoro::Task<> removeGroupOfPage(QPointer<GroupManagementModel> self, PlantListBackend backend, qint64 groupId)
{
    if (!self || !backend.groupCubit)
        co_return;
    co_await backend.groupCubit->removeGroup(groupId);
    if (!self)
        co_return;
    // Compared after the removal, with the group selected at that moment. Deleting another group
    // leaves the current selection and its tap order alone.
    if (self->m_selectedGroupId == groupId) {
        self->m_selectedGroupId = 0;
        self->m_selection.clear();
    }
    co_await backend.groupCubit->loadGroups(self->gardenId());
    if (self)
        emit self->groupDeleted();
}

// Passes the cubit's state changes on as its own, since groups and selectedGroup read the cubit
// directly and keep no copy here.
GroupManagementModel::GroupManagementModel(QObject *parent) : QObject(parent), m_backend(PlantListBackend::current())
{
    if (m_backend.groupCubit)
        connect(m_backend.groupCubit.get(), &application::StateHolder::stateChanged, this,
                &GroupManagementModel::stateChanged);
}

void GroupManagementModel::setGarden(const QVariantMap &garden)
{
    m_gardenMap = garden;
    emit inputChanged();
}

void GroupManagementModel::setGardenPlantIds(const QVariantList &ids)
{
    m_plantIds = ids;
    emit inputChanged();
    // The ids also filter and order the candidates, so those have to be read again too.
    emit stateChanged();
}

void GroupManagementModel::setShowVariant(bool show)
{
    if (m_showVariant == show)
        return;
    m_showVariant = show;
    emit stateChanged();
}

void GroupManagementModel::start()
{
    (void)loadGroupPage(this, m_backend);
}

QList<GardenPlantGroup> GroupManagementModel::cubitGroups() const
{
    return m_backend.groupCubit ? m_backend.groupCubit->state().groups : QList<GardenPlantGroup>{};
}

// Looks the id up on each call, so a selected group that has left the cubit's list yields nothing
// instead of a stale copy.
std::optional<GardenPlantGroup> GroupManagementModel::selectedGroup() const
{
    for (const GardenPlantGroup &group : cubitGroups()) {
        if (group.id() == m_selectedGroupId)
            return group;
    }
    return std::nullopt;
}

// Without route ids the garden's own plants and order are used. Otherwise the route decides: ids
// [5, 2, 9] with no plant 9 in the garden give plants 5 and 2.
QList<GardenPlant> GroupManagementModel::gardenPlants() const
{
    if (!m_backend.gardens.state)
        return {};
    // Held in a local because garden points into it.
    const application::GardenState state = m_backend.gardens.state();
    const domain::Garden *garden = gardenIn(state, gardenId());
    if (!garden)
        return {};
    if (m_plantIds.isEmpty())
        return garden->gardenPlants();
    QHash<qint64, const GardenPlant *> byId;
    for (const GardenPlant &plant : garden->gardenPlants()) {
        if (plant.id())
            byId.insert(*plant.id(), &plant);
    }
    QList<GardenPlant> plants;
    for (const QVariant &id : m_plantIds) {
        if (const GardenPlant *plant = byId.value(id.toLongLong()))
            plants.append(*plant);
    }
    return plants;
}

QVariantList GroupManagementModel::groups() const
{
    QVariantList list;
    for (const GardenPlantGroup &group : cubitGroups()) {
        const QString note = group.note().value_or(QString());
        list.append(QVariantMap{{u"id"_qs, group.id()},
                                {u"name"_qs, group.name()},
                                {u"type"_qs, group.type().value_or(QString())},
                                {u"note"_qs, note},
                                {u"color"_qs, argb(group.color())},
                                {u"icon"_qs, group.icon()}});
    }
    return list;
}

// Leaves out plants that already belong to a group of the selected group's type, whichever group
// that is. A plant in one "row" group is therefore not offered for another "row" group, but is for
// a "guild".
QVariantList GroupManagementModel::candidates() const
{
    const std::optional<GardenPlantGroup> group = selectedGroup();
    if (!group)
        return {};
    const QString type = group->type().value_or(u"other"_qs);
    QVariantList list;
    for (const GardenPlant &plant : gardenPlants()) {
        if (!plant.id())
            continue;
        const qint64 id = *plant.id();
        const QSet<QString> types = m_typeSets.value(id);
        if (types.contains(type))
            continue;
        const qsizetype position = m_selection.indexOf(id);
        // The prefix is the place in tap order. The second tapped plant, Apfel with the variant
        // Boskoop shown and two group types, reads "2. Apfel Boskoop (2)".
        QString label = position >= 0 ? u"%1. "_qs.arg(position + 1) : QString();
        label += plant.plant().name_common();
        if (m_showVariant && plant.fields().variant && !plant.fields().variant->isEmpty())
            label += u" "_qs + *plant.fields().variant;
        // Counts distinct types, not groups.
        if (!types.isEmpty())
            label += u" (%1)"_qs.arg(types.size());
        list.append(QVariantMap{{u"id"_qs, id},
                                {u"label"_qs, label},
                                {u"grouped"_qs, !types.isEmpty()},
                                {u"selected"_qs, position >= 0}});
    }
    return list;
}

void GroupManagementModel::selectGroup(qint64 groupId)
{
    m_selectedGroupId = groupId;
    // The picks were made from the candidates of the former group's type, so they do not carry
    // over.
    m_selection.clear();
    emit stateChanged();
}

void GroupManagementModel::togglePlant(qint64 gardenPlantId)
{
    // A second tap removes the plant and moves the later ones up: [3, 8, 5] without 8 is [3, 5],
    // and plant 5 changes from "3." to "2.".
    if (!m_selection.removeOne(gardenPlantId))
        m_selection.append(gardenPlantId);
    emit stateChanged();
}

void GroupManagementModel::clearSelection()
{
    if (m_selection.isEmpty())
        return;
    m_selection.clear();
    emit stateChanged();
}

void GroupManagementModel::addSelected()
{
    (void)addSelectionToGroup(this, m_backend);
}

QVariantMap GroupManagementModel::checkDraft(const QString &name, const QString &type)
{
    return {{u"error"_qs, name.trimmed().isEmpty() ? u"tERROR_ENTER_NAME"_qs : QString()},
            {u"type"_qs, type.isEmpty() ? u"other"_qs : type}};
}

void GroupManagementModel::createGroup(const QString &name, const QString &type, const QString &note)
{
    // Checked again here, so a blank name stores nothing even when the caller did not run the
    // check itself.
    const QVariantMap draft = checkDraft(name, type);
    if (!draft.value(u"error"_qs).toString().isEmpty())
        return;
    // Trimmed before the cut, so leading blanks do not use up the 200 characters.
    const QString trimmedNote = note.trimmed();
    // Written as the dialog caps it: a pasted longer note is cut, not stored in full.
    const std::optional<QString> storedNote =
        trimmedNote.isEmpty() ? std::nullopt : std::optional(trimmedNote.left(200));
    (void)storeNewGroup(this, m_backend,
                        GardenPlantGroup(0, name.trimmed(), gardenId(), draft.value(u"type"_qs).toString(), storedNote));
}

void GroupManagementModel::deleteGroup(qint64 groupId)
{
    (void)removeGroupOfPage(this, m_backend, groupId);
}

QVariantList GroupManagementModel::typeEntries()
{
    QVariantList list;
    for (const TypeEntry &entry : groupTypes) {
        // An unsaved group that exists only to ask which colour and icon its type gets, so the
        // dialog shows the same ones as a group of that type.
        const GardenPlantGroup sample(0, {}, std::nullopt, QString::fromLatin1(entry.type));
        list.append(QVariantMap{{u"type"_qs, QString::fromLatin1(entry.type)},
                                {u"labelKey"_qs, QString::fromLatin1(entry.labelKey)},
                                {u"color"_qs, argb(sample.color())},
                                {u"icon"_qs, sample.icon()}});
    }
    return list;
}

} // namespace hortana::presentation
