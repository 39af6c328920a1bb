// The plant list dialog's rows, title and remembered settings.
#include "presentation/statistics/plant_list_dialog_model.h"

#include "app/startup/app_startup.h"
#include "application/garden/garden_bloc.h"
#include "presentation/statistics/chart_painting.h"
#include "services/statistics/garden_plant_stats_service.h"
#include "services/plant_list/garden_plant_sort.h"
#include "services/statistics/plant_name.h"

#include <QDate>

#include <algorithm>

namespace hortana::presentation {

namespace {

// The garden-plant sort, apart from the catalogue sort of the same name.
namespace gardenSort = services::garden_plants;

// Backs a sortable list of garden plants whose sort order and statistics flag are remembered.
// load() copies the input set into m_plants, restores the settings and sorts; later calls work on
// that copy. Removing and duplicating act twice, through a hook that tells the garden and directly
// on the local rows, so the list does not wait for the garden to answer. The garden and type name
// must be set before load(), because the storage keys are built from them.
std::optional<gardenSort::PlantSortCategory> categoryAt(std::optional<qint64> index)
{
    return index ? services::garden_plants::plantSortCategoryAt(*index) : std::nullopt;
}

} // namespace

PlantListDialogModel::PlantListDialogModel(QObject *parent) : QAbstractListModel(parent)
{
    app::AppStartup *startup = app::AppStartup::instance();
    // Without a startup object the hooks stay empty. Each use tests its hook first, so the list
    // still works, but nothing is stored or sent to the garden.
    if (!startup)
        return;
    auto &services = startup->services();
    if (services.isRegistered<application::UserPreferences>())
        m_hooks.preferences = services.get<application::UserPreferences>();
    if (services.isRegistered<application::GardenBloc>()) {
        // The hooks hold the bloc weakly so that an open dialog does not keep it alive. Once it is
        // gone, adding and removing change only the local rows.
        std::weak_ptr<application::GardenBloc> weak = services.get<application::GardenBloc>();
        m_hooks.addPlant = [weak](domain::GardenPlant plant) {
            if (const auto bloc = weak.lock())
                bloc->add(application::AddGardenPlantEvent{std::move(plant)});
        };
        m_hooks.removePlant = [weak](qint64 id) {
            if (const auto bloc = weak.lock())
                bloc->add(application::RemoveGardenPlantEvent{id});
        };
    }
}

void PlantListDialogModel::setGarden(GardenHandle *garden)
{
    if (m_garden == garden)
        return;
    // Only the input changes here. The rows keep their old content until load() runs.
    m_garden = garden;
    emit inputChanged();
}

void PlantListDialogModel::setGardenPlants(GardenPlantSet *plants)
{
    if (m_input == plants)
        return;
    m_input = plants;
    emit inputChanged();
}

QString PlantListDialogModel::sortKey() const
{
    // Garden 7 with type name "Baum" gives "plant_sort_7_Baum". Without a garden the id part is 0.
    // Changing this format would orphan the settings already stored.
    const qint64 gardenId = m_garden ? m_garden->gardenId() : 0;
    return u"plant_sort_"_qs + QString::number(gardenId) + u"_"_qs + m_typeName;
}

QString PlantListDialogModel::statsKey() const
{
    const qint64 gardenId = m_garden ? m_garden->gardenId() : 0;
    return u"plant_stats_"_qs + QString::number(gardenId) + u"_"_qs + m_typeName;
}

QString PlantListDialogModel::sortCategoryLabel(int category)
{
    const auto chosen = services::garden_plants::plantSortCategoryAt(category);
    return chosen ? services::garden_plants::sortCategoryLabel(*chosen) : QString();
}

void PlantListDialogModel::load()
{
    // The rows first appear in input order; applySorting() below resets the model a second time
    // and emits rowsChanged().
    beginResetModel();
    m_plants = m_input ? m_input->plants() : QList<domain::GardenPlant>{};
    endResetModel();
    // If the store is absent or not yet initialized, the settings the model already has stay in
    // force.
    if (m_hooks.preferences && m_hooks.preferences->isInitialized()) {
        const application::PlantSort stored = m_hooks.preferences->getPlantSort(sortKey());
        // A missing index, or one that resolves to no category, falls back to the common name. A
        // missing direction means ascending, and a missing flag shows the statistics.
        m_category = categoryAt(stored.category).value_or(gardenSort::PlantSortCategory::name_common);
        m_ascending = stored.ascending.value_or(true);
        m_secondary = categoryAt(stored.secondary);
        m_showStats = m_hooks.preferences->getBool(statsKey()).value_or(true);
    }
    emit sortChanged();
    emit showStatsChanged();
    applySorting();
}

void PlantListDialogModel::applySorting()
{
    // Sorting may move any row, so the whole model is reset instead of reporting single moves.
    // Views lose their current index and selection.
    beginResetModel();
    m_plants = gardenSort::sortPlants(m_plants, m_category, m_ascending, m_secondary);
    endResetModel();
    emit rowsChanged();
}

void PlantListDialogModel::save()
{
    if (!m_hooks.preferences || !m_hooks.preferences->isInitialized())
        return;
    std::optional<qint64> secondary;
    if (m_secondary)
        secondary = qint64(*m_secondary);
    // Both complete at once: the store writes synchronously.
    auto sortTask = m_hooks.preferences->setPlantSort(sortKey(), qint64(m_category), m_ascending, secondary);
    auto statsTask = m_hooks.preferences->setBool(statsKey(), m_showStats);
}

void PlantListDialogModel::chooseCategory(int category)
{
    const auto chosen = categoryAt(category);
    if (!chosen)
        return;
    // The old primary category must be saved before it is overwritten. Starting from name_common
    // with no secondary, choosing category X leaves X as primary and name_common as secondary; the
    // direction stays as it was.
    m_secondary = m_category;
    m_category = *chosen;
    emit sortChanged();
    applySorting();
    save();
}

void PlantListDialogModel::toggleDirection()
{
    m_ascending = !m_ascending;
    emit sortChanged();
    applySorting();
    save();
}

void PlantListDialogModel::toggleStats()
{
    m_showStats = !m_showStats;
    emit showStatsChanged();
    save();
}

QString PlantListDialogModel::remove(int row)
{
    if (row < 0 || row >= m_plants.size())
        return {};
    // This is a copy, not a reference, because the entry leaves m_plants before its name is used
    // for the message.
    const domain::GardenPlant plant = m_plants[row];
    if (plant.id() && m_hooks.removePlant)
        m_hooks.removePlant(*plant.id());
    beginResetModel();
    m_plants.removeIf([&](const domain::GardenPlant &p) { return p.id() == plant.id(); });
    endResetModel();
    emit rowsChanged();
    return plant.plant().name_common() + u" "_qs + chartText(u"tREMOVED"_qs);
}

QString PlantListDialogModel::duplicate(int row)
{
    if (row < 0 || row >= m_plants.size())
        return {};
    const QDateTime now = QDateTime::currentDateTime();
    domain::GardenPlant::Changes changes;
    // The emplace calls fill the outer optional with an empty inner one, meaning "set this field
    // to nothing". Assigning nullopt would empty the outer optional instead and so request no
    // change. The copy must not carry the original's id or position.
    changes.id.emplace(std::nullopt);
    changes.geoData.emplace(std::nullopt);
    changes.addedOn = now;
    changes.lastEditOn = now;
    const domain::GardenPlant copy = m_plants[row].copyWith(changes);
    if (m_hooks.addPlant)
        m_hooks.addPlant(copy);
    // Appended, not sorted in, until the sorting is applied again.
    beginInsertRows({}, int(m_plants.size()), int(m_plants.size()));
    m_plants.append(copy);
    endInsertRows();
    emit rowsChanged();
    // The copy went to the end, so this index still points at the original plant.
    return m_plants[row].plant().name_common() + u" "_qs + chartText(u"tDUPLICATED"_qs);
}

QString PlantListDialogModel::title() const
{
    const qsizetype plantCount = m_input ? m_input->plants().size() : 0;
    const QList<domain::GardenPlant> input = m_input ? m_input->plants() : QList<domain::GardenPlant>{};
    // Both stay empty when there is no garden or its statistics have no entry for m_categoryKey.
    // The sums over the input plants below then take their place.
    std::optional<qint64> copies;
    std::optional<double> area;
    if (m_garden) {
        for (const auto &[key, count] : services::GardenPlantStatsService::getCountPerCategory(m_garden->garden())) {
            if (key == m_categoryKey)
                copies = count;
        }
        for (const auto &[key, value] : services::GardenPlantStatsService::getAreaPerCategory(m_garden->garden())) {
            if (key == m_categoryKey)
                area = value;
        }
    }
    if (!copies) {
        qint64 sum = 0;
        for (const domain::GardenPlant &plant : input)
            sum += plant.fields().copies;
        copies = sum;
    }
    if (!area) {
        double sum = 0;
        // A plant with no known space counts as 0 m².
        for (const domain::GardenPlant &plant : input)
            sum += plant.occupiedSpace().value_or(0);
        area = sum;
    }
    QString text = u" "_qs + QString::number(plantCount);
    // The number of copies appears only when it differs from the number of entries: three plants
    // with 1, 1 and 4 copies read "3 - 6", while three single ones read just "3".
    if (*copies != plantCount)
        text += u" - "_qs + QString::number(*copies);
    // The type name is upper-cased to form the text key, so "Baum" looks up "tPLANT_TYPE_BAUM".
    // The area is rounded to whole square metres, 12.6 becoming "13m²".
    text += u" "_qs + chartText(u"tPLANT_TYPE_"_qs + m_typeName.toUpper()) + u" "_qs + chartText(u"tON"_qs) + u" "_qs
            + QString::number(*area, 'f', 0) + u"m²"_qs;
    return text;
}

QString PlantListDialogModel::pollinatorText() const
{
    using services::GardenPlantStatsService;
    return QString::number(GardenPlantStatsService::getAverageNectarPerM2(m_plants), 'f', 1) + u"N & "_qs
           + QString::number(GardenPlantStatsService::getAveragePollenPerM2(m_plants), 'f', 1) + u"P"_qs;
}

QString PlantListDialogModel::rowTitle(const domain::GardenPlant &plant) const
{
    const auto &f = plant.fields();
    const QString status = services::getPlantStatusIcon(f.plantStatus);
    const QString geo = f.geoData ? u"📍"_qs : QString();
    const QString copies = QString::number(f.copies);
    // A variant made only of blanks counts as none. Two copies of "Apple" with the variant "Gala"
    // read Apple 2x "Gala" after the icons.
    if (f.variant && !f.variant->trimmed().isEmpty())
        return status + (f.isPlanted ? u"🌳"_qs : u"❓"_qs) + geo + u" "_qs + plant.plant().name_common() + u" "_qs
               + copies + u"x \""_qs + *f.variant + u"\" "_qs;
    return status + u" "_qs + plant.plant().name_common() + u" "_qs + copies + u"x "_qs + geo;
}

QString PlantListDialogModel::rowSubtitle(const domain::GardenPlant &plant) const
{
    const auto &f = plant.fields();
    const auto age = plant.gpAge();
    // Unknown values show as "-". An age of 3, a maximum age of 80 and a space of 4.4 give "3 /
    // 80" and "4m²". The hedge length is added only for hedges.
    QString text = chartText(u"tAGE"_qs) + u": "_qs + (age ? QString::number(*age) : u"-"_qs) + u" / "_qs
                   + QString::number(plant.plant().age_max()) + u" • "_qs + chartText(u"tAREA"_qs) + u": "_qs;
    const auto area = plant.occupiedSpace();
    text += (area ? QString::number(*area, 'f', 0) : u"-"_qs) + u"m²"_qs;
    if (f.isHedge)
        text += u" • "_qs + chartText(u"tHEDGE_LENGTH"_qs) + u": "_qs
                + (f.hedgeLength ? QString::number(*f.hedgeLength) : u"-"_qs) + u"m"_qs;
    return text;
}

int PlantListDialogModel::rowCount(const QModelIndex &parent) const
{
    // A flat list must report no children for a valid parent, as Qt's model contract asks.
    return parent.isValid() ? 0 : int(m_plants.size());
}

QVariant PlantListDialogModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_plants.size())
        return {};
    const domain::GardenPlant &plant = m_plants[index.row()];
    switch (role) {
    case TitleRole:
        return rowTitle(plant);
    case SubtitleRole:
        return rowSubtitle(plant);
    case GardenPlantIdRole:
        // A plant without an id, such as a fresh duplicate, yields an invalid variant, which QML
        // sees as undefined.
        return plant.id() ? QVariant(*plant.id()) : QVariant();
    case NameRole:
        return plant.plant().name_common();
    }
    return {};
}

QHash<int, QByteArray> PlantListDialogModel::roleNames() const
{
    // QML delegates bind to these names, so renaming one breaks them without a compile error.
    return {{TitleRole, "title"}, {SubtitleRole, "subtitle"}, {GardenPlantIdRole, "gardenPlantId"}, {NameRole, "name"}};
}

} // namespace hortana::presentation
