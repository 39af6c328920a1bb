// Ordering garden plants by name, age, area, copies or edibility.
#include "services/plant_list/garden_plant_sort.h"

#include "domain/core/logger.h"

#include <QDate>

#include <algorithm>
#include <vector>

namespace hortana::services::garden_plants {

using domain::GardenPlant;

namespace {

// Sorts garden plants by one category, with an optional second one for ties. keyOf reduces a plant
// to a text or a number, compareKeys compares two such keys, and compareByCategory and sortPlants
// both go through this pair, so they rank plants by the same rules. sortPlants builds the keys,
// sorts them together with their indexes and then copies the plants out in that order. The other
// functions turn a category into its name or label, or a stored index back into a category.
int compareNumbers(double a, double b)
{
    return a < b ? -1 : a > b ? 1 : 0;
}

double edibility(const GardenPlant &plant)
{
    const auto &rating = plant.plant().edibility_rating_zd();
    return rating ? rating->toDouble() : 0.0;
}

// Has to agree with keyOf: a category that fills the text but is missing here would be compared by
// its number, which is 0 for each plant, and all of them would tie.
bool isText(PlantSortCategory by)
{
    return by == PlantSortCategory::name_common || by == PlantSortCategory::name_latin;
}

// A plant's value for one category: names lower-cased, everything else a number.
struct SortKey
{
    QString text;
    double number = 0.0;
};

SortKey keyOf(const GardenPlant &plant, PlantSortCategory by, int year)
{
    switch (by) {
    case PlantSortCategory::name_common: return {plant.plant().name_common().toLower()};
    case PlantSortCategory::name_latin: return {plant.plant().name_latin().toLower()};
    case PlantSortCategory::age: return {{}, double(plant.gpAge(year).value_or(0))};
    case PlantSortCategory::area: return {{}, plant.occupiedSpace().value_or(0.0)};
    case PlantSortCategory::copies: return {{}, double(plant.fields().copies)};
    case PlantSortCategory::edibility: return {{}, edibility(plant)};
    }
    return {};
}

// Texts by UTF-16 code units, so "ä" sorts after "z".
int compareKeys(const SortKey &a, const SortKey &b, PlantSortCategory by)
{
    return isText(by) ? QString::compare(a.text, b.text, Qt::CaseSensitive) : compareNumbers(a.number, b.number);
}

} // namespace

const std::array<PlantSortCategory, 6> &allPlantSortCategories()
{
    static constexpr std::array<PlantSortCategory, 6> all{PlantSortCategory::name_common, PlantSortCategory::name_latin,
                                                          PlantSortCategory::age,         PlantSortCategory::area,
                                                          PlantSortCategory::copies,      PlantSortCategory::edibility};
    return all;
}

QString plantSortCategoryName(PlantSortCategory category)
{
    switch (category) {
    case PlantSortCategory::name_common: return u"name_common"_qs;
    case PlantSortCategory::name_latin: return u"name_latin"_qs;
    case PlantSortCategory::age: return u"age"_qs;
    case PlantSortCategory::area: return u"area"_qs;
    case PlantSortCategory::copies: return u"copies"_qs;
    case PlantSortCategory::edibility: return u"edibility"_qs;
    }
    return {};
}

std::optional<PlantSortCategory> plantSortCategoryAt(qint64 index)
{
    // Checked before the cast, since a stored index may lie outside the enum: 5 gives edibility, 6
    // gives none. The cast relies on the enumerators running from 0 without gaps.
    if (index < 0 || index >= qint64(allPlantSortCategories().size()))
        return std::nullopt;
    return PlantSortCategory(index);
}

QString sortCategoryLabel(PlantSortCategory category)
{
    switch (category) {
    case PlantSortCategory::name_common: return u"tPLANTNAME"_qs;
    case PlantSortCategory::name_latin: return u"tLATINNAME"_qs;
    case PlantSortCategory::age: return u"tAGE"_qs;
    case PlantSortCategory::area: return u"tAREA"_qs;
    case PlantSortCategory::copies: return u"tQUANTITY"_qs;
    case PlantSortCategory::edibility: return u"tEDIBILITY"_qs;
    }
    return {};
}

// Builds both keys anew on each call, which suits a single comparison; sortPlants keeps its keys
// instead.
int compareByCategory(const GardenPlant &a, const GardenPlant &b, PlantSortCategory category, int currentYear)
{
    return compareKeys(keyOf(a, category, currentYear), keyOf(b, category, currentYear), category);
}

QList<GardenPlant> sortPlants(QList<GardenPlant> plants, PlantSortCategory category, bool ascending,
                              std::optional<PlantSortCategory> secondary)
{
    // Each plant's keys are read once: lower-casing names inside the comparison would
    // cost two copies per comparison on a list of thousands.
    struct Keyed
    {
        SortKey first;
        SortKey second;
        // Position in the input list, by which the plant is found again after the sort.
        qsizetype index = 0;
    };
    // Read once, so the ages within one sort refer to the same year.
    const int year = QDate::currentDate().year();
    std::vector<Keyed> keyed;
    keyed.reserve(size_t(plants.size()));
    for (qsizetype i = 0; i < plants.size(); ++i)
        keyed.push_back({keyOf(plants[i], category, year), secondary ? keyOf(plants[i], *secondary, year) : SortKey{}, i});
    // Only keys and indexes move during the sort, not whole plants. Plants that tie on both keys
    // keep their input order.
    std::stable_sort(keyed.begin(), keyed.end(), [&](const Keyed &a, const Keyed &b) {
        int order = compareKeys(a.first, b.first, category);
        if (order == 0 && secondary)
            order = compareKeys(a.second, b.second, *secondary);
        // Turning the comparison round, rather than the finished list, keeps ties in input order
        // when descending: ages 3, 5, 3 give 5, then the first 3, then the second. Both
        // comparisons must stay strict, as std::stable_sort requires false for equal elements.
        return ascending ? order < 0 : order > 0;
    });
    QList<GardenPlant> sorted;
    sorted.reserve(plants.size());
    for (const Keyed &entry : keyed)
        sorted.append(plants[entry.index]);
    domain::logger.debug(u"Plants sorted: PlantSortCategory.%1 | secondary: %2 | asc: %3"_qs.arg(
        plantSortCategoryName(category),
        secondary ? u"PlantSortCategory."_qs + plantSortCategoryName(*secondary) : u"null"_qs,
        ascending ? u"true"_qs : u"false"_qs));
    return sorted;
}

} // namespace hortana::services::garden_plants
