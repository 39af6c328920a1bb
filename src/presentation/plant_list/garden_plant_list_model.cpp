// The garden plant list's loads, grouping choice and rows.
#include "presentation/plant_list/garden_plant_list_model.h"

#include "domain/core/logger.h"
#include "infrastructure/preferences/key_value_store.h"
#include "services/garden/garden_lookup.h"
#include "services/plant_list/grouping_mode_helper.h"
#include "services/plant_list/plant_section_rows.h"
#include "services/statistics/plant_name.h"

#include <QDate>

#include <algorithm>
#include <initializer_list>

namespace hortana::presentation {

using domain::GardenPlant;
using services::garden_plants::PlantSortCategory;

namespace {

// A null failure gives an empty text, so the log lines below can append it without a check of
// their own.
QString failureText(const domain::FailurePtr &failure)
{
    return failure ? failure->toString() : QString();
}

bool hasStatus(const GardenPlant &plant, std::initializer_list<domain::PlantStatus> statuses)
{
    return std::find(statuses.begin(), statuses.end(), plant.fields().plantStatus) != statuses.end();
}

// The kept plants stay in their incoming order; the extra sections show them that way, unsorted.
QList<GardenPlant> withStatus(const QList<GardenPlant> &plants, std::initializer_list<domain::PlantStatus> statuses)
{
    QList<GardenPlant> kept;
    for (const GardenPlant &plant : plants) {
        if (hasStatus(plant, statuses))
            kept.append(plant);
    }
    return kept;
}

} // namespace

// The model can be destroyed while the read is suspended, so self is tested again after the wait
// before anything is touched. The backend comes by value: the coroutine holds its own copy and
// doesn't depend on the model's member.
QCoro::Task<> loadListPlants(QPointer<GardenPlantListModel> self, PlantListBackend backend)
{
    if (!self || !backend.groups)
        co_return;
    // Read before the wait, so the event further down names the garden whose plants were asked
    // for.
    const qint64 gardenId = self->gardenId();
    domain::Result<QList<GardenPlant>> read = co_await backend.groups->getGardenPlantsWithGroups(gardenId);
    if (!self)
        co_return;
    QList<GardenPlant> plants;
    if (read)
        plants = std::move(*read);
    else
        domain::logger.error(u"❌ Failed to fetch gardenPlants for syncing: "_qs + failureText(read.error()));
    // A failed read leaves the local list empty and so ends here too: plants already on show are
    // kept rather than wiped. plantsLoaded still fires, because a listener waits for the end of
    // the load, not for its success.
    if (plants.isEmpty() && !self->m_plants.isEmpty()) {
        domain::logger.debug(u"⏭ Skip local sync — local empty, %1 remote plants kept"_qs.arg(self->m_plants.size()));
        emit self->plantsLoaded();
        co_return;
    }
    // The list's own plants take the group ids; the bloc hears of them as an event
    // instead of having the garden it holds written into.
    self->m_plants = plants;
    if (backend.gardens.send)
        backend.gardens.send(application::UpdateGardenPlantsEvent{gardenId, std::move(plants)});
    self->rebuild();
    emit self->plantsLoaded();
}

// Fetches the stored order of each group of the selected type, one group after another, then
// rebuilds so that the group sections can use it.
QCoro::Task<> preloadListOrders(QPointer<GardenPlantListModel> self, PlantListBackend backend)
{
    if (!self || !backend.groups)
        co_return;
    // The type and the matching groups are copied before the first wait. During a wait
    // chooseGrouping can change the type and loadListGroups can replace m_groups, which would
    // break a loop running over the member itself.
    const std::optional<QString> type = self->m_selectedType;
    QList<domain::GardenPlantGroup> groups;
    for (const domain::GardenPlantGroup &group : self->m_groups) {
        if (!type || group.type() == type)
            groups.append(group);
    }
    QHash<QString, QList<GardenPlant>> fresh;
    for (const domain::GardenPlantGroup &group : groups) {
        domain::Result<QList<domain::GardenPlantWithOrder>> members = co_await backend.groups->getPlantsInGroup(group.id());
        if (!self)
            co_return;
        const QString key = QString::number(group.id());
        if (members) {
            fresh.insert(key, services::sortGpWithOrders(std::move(*members)));
        } else {
            domain::logger.debug(u"⚠️ Failed to load plants for group %1: %2"_qs.arg(key, failureText(members.error())));
            // One failing group doesn't stop the others. It gets an empty entry, so rebuild finds
            // a list for it instead of passing a null pointer.
            fresh.insert(key, {});
        }
    }
    // The new cache is built aside and put in place in one step; a rebuild that happens during the
    // waits still sees the previous cache whole.
    self->m_orderCache = std::move(fresh);
    self->rebuild();
    emit self->ordersLoaded();
}

// Replaces the groups, shows them at once and then fetches their orders. groupsLoadFinished
// therefore comes before ordersLoaded, and the group sections may first appear without their
// stored order.
QCoro::Task<> loadListGroups(QPointer<GardenPlantListModel> self, PlantListBackend backend)
{
    if (!self || !backend.groups)
        co_return;
    domain::Result<QList<domain::GardenPlantGroup>> read = co_await backend.groups->getGroupsForGarden(self->gardenId());
    if (!self)
        co_return;
    if (read) {
        self->m_groups = std::move(*read);
    } else {
        self->m_groups.clear();
        domain::logger.debug(u"⚠️ Failed to load groups for garden: "_qs + failureText(read.error()));
    }
    // Set after a failure too. Otherwise the group view would stay without its sections and its
    // hint, since rebuild skips that branch until this flag is true.
    self->m_groupsLoaded = true;
    emit self->groupsChanged();
    self->rebuild();
    emit self->groupsLoadFinished();
    co_await preloadListOrders(self, backend);
}

// The steps run strictly in turn, unlike in start(). If the model goes away in between, the
// remaining calls see the null self and return at once.
QCoro::Task<> reloadList(QPointer<GardenPlantListModel> self, PlantListBackend backend)
{
    co_await loadListPlants(self, backend);
    co_await loadListGroups(self, backend);
    co_await preloadListOrders(self, backend);
}

GardenPlantListModel::GardenPlantListModel(QObject *parent)
    : QAbstractListModel(parent), m_backend(PlantListBackend::current())
{
}

void GardenPlantListModel::setGarden(GardenHandle *garden)
{
    if (m_garden == garden)
        return;
    // Without this the previous garden, if it still lives, would go on triggering refreshes of
    // this model. On the first call the connection is empty and the disconnect does nothing.
    disconnect(m_gardenConnection);
    m_garden = garden;
    // A new garden object from the host shows its plants as they are; nothing reloads.
    if (m_garden)
        m_gardenConnection = connect(m_garden, &GardenHandle::gardenChanged, this, [this] {
            // The plants are taken first, so that the rebuilds below, including the one start()
            // may cause, work on the garden's new content.
            takeGardenPlants();
            // A page that learns its garden's id only now starts the loads it asked for.
            if (m_startRequested && !m_started)
                start();
            rebuild();
        });
    // Runs for a null garden as well, which empties the list.
    takeGardenPlants();
    emit gardenChanged();
    rebuild();
}

// Changes the plants without touching the rows; the caller has to rebuild afterwards.
void GardenPlantListModel::takeGardenPlants()
{
    m_plants = m_garden ? m_garden->garden().gardenPlants() : QList<GardenPlant>{};
}

// The request is remembered before the checks. Called while the garden has no id, it sets
// m_startRequested and returns; the next gardenChanged with an id calls it again and the loads
// run. m_started then turns further calls into no-ops.
void GardenPlantListModel::start()
{
    m_startRequested = true;
    if (m_started || !m_garden || !m_garden->hasId())
        return;
    m_started = true;
    // Has to come before the group load: preloadListOrders picks its groups by m_selectedType, so
    // the stored type must be in place by then.
    loadGroupingMode();
    (void)loadListGroups(this, m_backend);
    (void)loadListPlants(this, m_backend);
}

// Without a store the mode and type keep their current values, at first the layer grouping with no
// type.
void GardenPlantListModel::loadGroupingMode()
{
    if (!m_backend.store)
        return;
    m_mode = services::GroupingModeHelper::loadMode(*m_backend.store, gardenId());
    m_selectedType = services::GroupingModeHelper::loadType(*m_backend.store, gardenId());
    emit groupingChanged();
    rebuild();
}

void GardenPlantListModel::toggleSection(const QString &key)
{
    // A key not yet in the hash counts as closed, so its first toggle opens the section.
    m_expanded[key] = !m_expanded.value(key, false);
    rebuild();
}

// Flips its own flag, whatever the single sections look like. From the start the first call opens
// all the listed keys; closing one by hand leaves the flag true, so the next call closes them all.
void GardenPlantListModel::toggleExpandAll()
{
    m_expandAll = !m_expandAll;
    const services::GroupingResult result = services::GroupingEngine::compute(m_plants);
    for (const QString &key : services::ExpandableKeyRegistry::buildAll(result, m_groups, m_selectedType))
        m_expanded[key] = m_expandAll;
    emit expansionChanged();
    rebuild();
}

// An index without a category is ignored. Categories other than the two names leave the shown name
// alone: after Latin, switching to another category still shows Latin names.
void GardenPlantListModel::chooseSortCategory(int category)
{
    const auto chosen = services::garden_plants::plantSortCategoryAt(category);
    if (!chosen)
        return;
    m_category = *chosen;
    if (m_category == PlantSortCategory::name_common)
        m_showCommonNames = true;
    else if (m_category == PlantSortCategory::name_latin)
        m_showCommonNames = false;
    emit sortChanged();
    rebuild();
}

void GardenPlantListModel::toggleDirection()
{
    m_ascending = !m_ascending;
    emit sortChanged();
    rebuild();
}

// An unknown mode name returns before anything is stored or changed. An empty type means no
// restriction and is held as nullopt.
void GardenPlantListModel::chooseGrouping(const QString &mode, const QString &type)
{
    const auto chosen = services::groupingModeNamed(mode);
    if (!chosen)
        return;
    const std::optional<QString> selected = type.isEmpty() ? std::nullopt : std::optional(type);
    if (m_backend.store)
        services::GroupingModeHelper::saveMode(*m_backend.store, gardenId(), *chosen, selected);
    m_mode = *chosen;
    m_selectedType = selected;
    domain::logger.debug(u"Grouping mode changed to GroupingMode.%1, type=%2"_qs.arg(mode, type.isEmpty() ? u"null"_qs : type));
    emit groupingChanged();
    // Shows the new grouping at once with the groups already held. The load that follows is still
    // needed, because the order cache covers just the groups of the type selected when it was
    // filled.
    rebuild();
    (void)loadListGroups(this, m_backend);
}

void GardenPlantListModel::reload()
{
    (void)reloadList(this, m_backend);
}

// False as well while the garden list isn't loaded and for an id not in this list. A plant without
// an id never matches, not even the 0 its row carries.
bool GardenPlantListModel::canOpenPlant(qint64 plantId) const
{
    if (!m_backend.gardens.state)
        return false;
    // Kept in a local, because the pointer from get_if points into it and must stay valid through
    // the loop.
    const application::GardenState state = m_backend.gardens.state();
    const auto *list = std::get_if<application::GardenListLoaded>(&state);
    if (!list)
        return false;
    for (const GardenPlant &plant : m_plants) {
        if (plant.id() == plantId)
            return services::getGardenOf(list->gardens, plant).has_value();
    }
    return false;
}

QVariantList GardenPlantListModel::sortCategories()
{
    QVariantList list;
    for (PlantSortCategory category : services::garden_plants::allPlantSortCategories())
        list.append(QVariantMap{{u"index"_qs, int(category)},
                                {u"labelKey"_qs, services::garden_plants::sortCategoryLabel(category)}});
    return list;
}

// Appends a header and, if the section is open, one row per plant. Three plants give four lines
// when open, with closesSection on the row at i = 2; closed, they give the header alone, which
// then closes the section itself. An empty section adds nothing.
void GardenPlantListModel::addSection(const QString &key, const services::SectionLabel &label, const QString &title,
                                      const QList<GardenPlant> &plants, double totalArea, int year)
{
    if (plants.isEmpty())
        return;
    const bool expanded = m_expanded.value(key, false);
    Row header;
    header.kind = u"header"_qs;
    header.sectionKey = key;
    header.titlePrefix = label.prefix;
    header.titleKey = label.key;
    header.title = title;
    // Worked out from all the plants of the section, so a closed one still shows its figures.
    header.figures = services::sectionFiguresText(plants, totalArea);
    header.expanded = expanded;
    header.closesSection = !expanded;
    m_rows.append(header);
    if (!expanded)
        return;
    // Read by index below, so the texts must match the plants in number and order.
    const QStringList texts = services::sectionRowTexts(plants, m_showCommonNames);
    for (qsizetype i = 0; i < plants.size(); ++i) {
        const GardenPlant &plant = plants[i];
        Row row;
        row.kind = u"row"_qs;
        row.sectionKey = key;
        row.emoji = services::getPlantStatusIcon(plant.fields().plantStatus);
        row.text = texts[i];
        row.age = services::rowAge(plant, year);
        row.area = services::rowAreaText(plant);
        row.evergreen = plant.plant().evergreen();
        row.hedge = plant.fields().isHedge;
        // 0 stands for a plant that has no id.
        row.plantId = plant.id().value_or(0);
        row.closesSection = i == plants.size() - 1;
        m_rows.append(row);
    }
}

// Shares m_expanded with the grouped sections, so its keys must differ from theirs. The header
// shows just the count, "(3)" for three plants, and the rows can carry a location pin.
void GardenPlantListModel::addExtraSection(const QString &key, const QString &titleKey,
                                           const QList<GardenPlant> &plants, int year)
{
    if (plants.isEmpty())
        return;
    const bool expanded = m_expanded.value(key, false);
    Row header;
    header.kind = u"extraHeader"_qs;
    header.sectionKey = key;
    header.titleKey = titleKey;
    header.figures = u"(%1)"_qs.arg(plants.size());
    header.expanded = expanded;
    header.closesSection = !expanded;
    m_rows.append(header);
    if (!expanded)
        return;
    for (qsizetype i = 0; i < plants.size(); ++i) {
        const GardenPlant &plant = plants[i];
        Row row;
        row.kind = u"extraRow"_qs;
        row.sectionKey = key;
        row.emoji = services::getPlantStatusIcon(plant.fields().plantStatus);
        row.geo = plant.fields().geoData ? u"📍"_qs : QString();
        row.text = services::extraRowText(plant);
        row.age = services::rowAge(plant, year);
        row.area = services::rowAreaText(plant);
        row.plantId = plant.id().value_or(0);
        row.closesSection = i == plants.size() - 1;
        m_rows.append(row);
    }
}

// Builds all rows anew from the plants, groups, mode, sorting, expansion and order cache. Whoever
// changes one of these calls it afterwards, or the view keeps showing the old rows.
void GardenPlantListModel::rebuild()
{
    using services::GroupingMode;
    // m_rows may change only between this and endResetModel, so a return added in between would
    // leave the view in an unfinished reset.
    beginResetModel();
    m_rows.clear();
    // Taken once, so that all ages in this build refer to the same year.
    const int year = QDate::currentDate().year();
    const services::GroupingResult result = services::GroupingEngine::compute(m_plants);
    // A mode with a config gets its sections from the config's keys. Without one the groups are
    // shown, and until they have loaded neither branch adds a row.
    if (const auto config = services::GroupingConfig::of(m_mode, result)) {
        for (const QString &key : config->keys) {
            QList<GardenPlant> plants = config->plants->value(key);
            // Filters the local copy; m_plants and the grouping result stay complete.
            if (config->statusFilter)
                plants.removeIf([](const GardenPlant &plant) { return !services::shouldShowPlant(plant); });
            addSection(key, config->label(key), {},
                       services::garden_plants::sortPlants(std::move(plants), m_category, m_ascending),
                       result.totalArea, year);
        }
    } else if (m_groupsLoaded) {
        QList<domain::GardenPlantGroup> shown;
        for (const domain::GardenPlantGroup &group : m_groups) {
            if (!m_selectedType || group.type() == m_selectedType)
                shown.append(group);
        }
        const QList<GardenPlant> without = services::plantsWithoutGroupForType(m_plants, m_groups, m_selectedType);
        // The hint needs both to be empty: with no groups but some ungrouped plants, those plants
        // are listed instead.
        if (shown.isEmpty() && without.isEmpty()) {
            Row hint;
            hint.kind = u"hint"_qs;
            hint.titleKey = u"tNO_GROUPS_YET_HINT"_qs;
            m_rows.append(hint);
        } else {
            for (const domain::GardenPlantGroup &group : shown) {
                QList<GardenPlant> members;
                // A plant is listed under each shown group it belongs to: with group ids 3 and 5
                // it appears in both sections. A plant without group ids counts as having none.
                for (const GardenPlant &plant : m_plants) {
                    const QList<qint64> ids = plant.fields().groupIds.value_or(QList<qint64>());
                    if (ids.contains(group.id()) && services::shouldShowPlant(plant))
                        members.append(plant);
                }
                const QString id = QString::number(group.id());
                const auto cached = m_orderCache.constFind(id);
                // Null means that no order has been loaded for this group yet; preloadListOrders
                // rebuilds once it has them.
                members = services::sortWithCachedOrderIndex(std::move(members),
                                                             cached == m_orderCache.cend() ? nullptr : &*cached);
                domain::logger.debug(u"Group '%1' -> %2 plants"_qs.arg(group.name()).arg(members.size()));
                // The section key is "group_7" for group 7, while the order cache uses plain "7".
                addSection(u"group_"_qs + id, {}, group.name(), members, result.totalArea, year);
            }
            addSection(services::ungroupedSectionKey(m_selectedType), {{}, u"tPLANTS_WITHOUT_GROUP"_qs}, {}, without,
                       result.totalArea, year);
        }
    }
    using domain::PlantStatus;
    // Added in each mode, even before the groups have loaded.
    addExtraSection(u"inpot"_qs, u"tPLANTSTATUS_inpot"_qs, withStatus(m_plants, {PlantStatus::inpot}), year);
    addExtraSection(u"transplanted_dead"_qs, u"tTRANSPLANTED_DEAD"_qs,
                    withStatus(m_plants, {PlantStatus::transplanted, PlantStatus::dead}), year);
    ++m_rebuilds;
    endResetModel();
    // Sent after the reset has ended, so that bindings on plantCount and rebuilds read a finished
    // model.
    emit rowsChanged();
}

int GardenPlantListModel::rowCount(const QModelIndex &parent) const
{
    // The list is flat: a valid parent is a row, and rows have no children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant GardenPlantListModel::data(const QModelIndex &index, int role) const
{
    // isValid already rules out negative rows, which leaves the upper bound to check.
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const Row &row = m_rows[index.row()];
    // Fields that a kind of row doesn't set come back as their defaults, such as an empty text or
    // false.
    switch (role) {
    case KindRole: return row.kind;
    case SectionKeyRole: return row.sectionKey;
    case TitlePrefixRole: return row.titlePrefix;
    case TitleKeyRole: return row.titleKey;
    case TitleRole: return row.title;
    case FiguresRole: return row.figures;
    case ExpandedRole: return row.expanded;
    case EmojiRole: return row.emoji;
    case GeoRole: return row.geo;
    case TextRole: return row.text;
    case AgeRole: return row.age;
    case AreaRole: return row.area;
    case EvergreenRole: return row.evergreen;
    case HedgeRole: return row.hedge;
    case PlantIdRole: return row.plantId;
    case ClosesSectionRole: return row.closesSection;
    default: return {};
    }
}

// QML delegates reach the values by these names. A new role needs an entry here as well as its
// enum value and its case in data().
QHash<int, QByteArray> GardenPlantListModel::roleNames() const
{
    return {{KindRole, "kind"},           {SectionKeyRole, "sectionKey"}, {TitlePrefixRole, "titlePrefix"},
            {TitleKeyRole, "titleKey"},   {TitleRole, "title"},           {FiguresRole, "figures"},
            {ExpandedRole, "expanded"},   {EmojiRole, "emoji"},           {GeoRole, "geo"},
            {TextRole, "text"},           {AgeRole, "age"},               {AreaRole, "area"},
            {EvergreenRole, "evergreen"}, {HedgeRole, "hedge"},           {PlantIdRole, "plantId"},
            {ClosesSectionRole, "closesSection"}};
}

} // namespace hortana::presentation
