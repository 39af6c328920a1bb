// Grouping and sorting the carousel rows.
#include "presentation/statistics/grow_type_rows.h"

#include "presentation/shared/plant_variant.h"
#include "services/statistics/grouping_and_sorting.h"

#include <algorithm>

namespace hortana::presentation {

namespace {

using services::PlantSortCategory;

// Builds the carousel rows that QML shows from either a garden's plants or a catalogue list. The
// setters store their input, announce it and call rebuild(), which turns the active source into
// entries and lets carouselRows() group and sort them. A change within the bound plant set leads
// to rebuild() as well. This list fixes both which growth types get a row and the order of the
// rows.
const QStringList rowTypes{u"B"_qs, u"S"_qs, u"K"_qs, u"P"_qs, u"PP"_qs, u"PA"_qs};

} // namespace

QVariantList carouselRows(const QList<CarouselEntry> &entries, PlantSortCategory category, bool ascending)
{
    QVariantList rows;
    const QString sortName = services::plantSortCategoryName(category);
    for (const QString &type : rowTypes) {
        QList<CarouselEntry> group;
        for (const CarouselEntry &entry : entries) {
            if (entry.plant.growtype().toUpper() == type)
                group.append(entry);
        }
        if (group.isEmpty())
            continue;
        // Stable, so plants with equal values keep their input order. Both directions compare
        // strictly, as the sort requires; negating the ascending test instead would make equal
        // plants each come before the other.
        std::stable_sort(group.begin(), group.end(), [&](const CarouselEntry &a, const CarouselEntry &b) {
            const double va = services::sortValueForPlant(a.plant, category);
            const double vb = services::sortValueForPlant(b.plant, category);
            return ascending ? va < vb : va > vb;
        });
        QVariantList items;
        for (const CarouselEntry &entry : group) {
            const std::optional<qint64> gardenPlantId = entry.gardenPlant ? entry.gardenPlant->id() : std::nullopt;
            items.append(QVariantMap{
                {u"caption"_qs, entry.caption},
                {u"plant"_qs, plantToVariant(entry.plant)},
                {u"plantId"_qs, entry.plant.plantId()},
                {u"gardenPlant"_qs, entry.gardenPlant ? QVariant(gardenPlantToVariant(*entry.gardenPlant)) : QVariant()},
                {u"gardenPlantId"_qs, gardenPlantId ? QVariant(*gardenPlantId) : QVariant()},
            });
        }
        // The delay uses the number of rows already added, so skipped types leave no gap: with
        // only "S" and "P" present, "S" starts at 0 and "P" at 300.
        rows.append(QVariantMap{
            {u"growType"_qs, type},
            {u"titleKey"_qs, u"tAPPEARANCE_"_qs + type},
            // A new sort or direction gives every row a new name, so the row starts over.
            {u"key"_qs, type + u'-' + sortName + u'-' + (ascending ? u"true"_qs : u"false"_qs)},
            {u"startDelay"_qs, 300 * int(rows.size())},
            {u"sortName"_qs, sortName},
            {u"items"_qs, items},
        });
    }
    return rows;
}

// The blanks are joined in whether or not a part is present: "Tomato" with variant "Roma" and 3
// copies gives "Tomato (Roma)  (3x)" with two blanks before the count, and "Tomato" alone ends in
// two blanks.
QString gardenPlantCaption(const domain::GardenPlant &plant)
{
    const auto &variant = plant.fields().variant;
    const QString variantPart = variant && !variant->isEmpty() ? u"("_qs + *variant + u')' : QString();
    const qint64 copies = plant.fields().copies;
    const QString copiesPart = copies >= 2 ? u" ("_qs + QString::number(copies) + u"x)"_qs : QString();
    return plant.plant().name_common() + u' ' + variantPart + u' ' + copiesPart;
}

GrowTypeRows::GrowTypeRows(QObject *parent) : QObject(parent) {}

void GrowTypeRows::setGardenPlants(GardenPlantSet *plants)
{
    if (m_gardenPlants == plants)
        return;
    // The old set may live on, and without this its changes would still trigger rebuilds here.
    disconnect(m_setConnection);
    m_gardenPlants = plants;
    if (plants)
        m_setConnection = connect(plants, &GardenPlantSet::plantsChanged, this, &GrowTypeRows::rebuild);
    emit inputChanged();
    rebuild();
}

void GrowTypeRows::setPlants(const QVariantList &plants)
{
    // The list is kept as given so that QML reads back what it set, while entries that cannot be
    // read as a plant are left out of m_catalogue and so of the rows.
    m_plants = plants;
    m_catalogue.clear();
    for (const QVariant &value : plants) {
        if (std::optional<domain::Plant> plant = plantFromVariant(value))
            m_catalogue.append(std::move(*plant));
    }
    emit inputChanged();
    rebuild();
}

void GrowTypeRows::setSortCategory(int category)
{
    // The range is checked before the cast below, so m_category always holds a listed category; an
    // index outside it is ignored.
    if (category < 0 || category >= int(services::allPlantSortCategories().size()) || category == int(m_category))
        return;
    m_category = PlantSortCategory(category);
    emit inputChanged();
    rebuild();
}

void GrowTypeRows::setAscending(bool ascending)
{
    if (ascending == m_ascending)
        return;
    m_ascending = ascending;
    emit inputChanged();
    rebuild();
}

void GrowTypeRows::rebuild()
{
    QList<CarouselEntry> entries;
    // A bound garden set wins even when it is empty; the catalogue is used only without one. The
    // pointer turns null when the set is destroyed, so a later rebuild falls back to the
    // catalogue.
    if (m_gardenPlants) {
        for (const domain::GardenPlant &plant : m_gardenPlants->plants())
            entries.append({plant.plant(), gardenPlantCaption(plant), plant});
    } else {
        for (const domain::Plant &plant : m_catalogue)
            entries.append({plant, plant.name_common(), std::nullopt});
    }
    m_rows = carouselRows(entries, m_category, m_ascending);
    emit rowsChanged();
}

} // namespace hortana::presentation
