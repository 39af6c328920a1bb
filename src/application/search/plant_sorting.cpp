// Grouped, keyed ordering of plant lists.
#include "application/search/plant_sorting.h"

#include <algorithm>

namespace hortana::application {

namespace {

// Growtypes in their group order; any other growtype sorts before them.
int growtypeRank(const QString &growtype)
{
    static const QStringList order = {u"B"_qs, u"S"_qs, u"K"_qs, u"P"_qs, u"W"_qs};
    return int(order.indexOf(growtype)); // -1 for others
}

// What a plant is ordered by, read once per plant: a comparison reads its two plants'
// entries, not their fields (a list of 30,000 takes about 450,000 comparisons).
struct SortEntry
{
    qsizetype index = 0;
    int groupRank = 0;
    QStringView groupText;
    QStringView keyText;
    double keyNumber = 0.0;
};

SortEntry sortEntry(const domain::Plant &plant, qsizetype index, GroupingOption grouping, SortingOption key)
{
    SortEntry entry;
    entry.index = index;
    switch (grouping) {
    case GroupingOption::NONE: break;
    case GroupingOption::CATEGORY:
        // The other growtypes (annuals, perennials, ...) each have a header of their own: in text
        // order among themselves, or a header shows again wherever its growtype comes back.
        entry.groupRank = growtypeRank(plant.growtype());
        if (entry.groupRank < 0)
            entry.groupText = plant.growtype();
        break;
    case GroupingOption::LAYER: entry.groupText = QStringView(plant.category()).left(1); break;
    case GroupingOption::FAMILY: entry.groupText = plant.family(); break;
    }
    switch (key) {
    case SortingOption::PLANTNAME: entry.keyText = plant.name_common(); break;
    case SortingOption::LATINNAME: entry.keyText = plant.name_latin(); break;
    case SortingOption::HEIGHT: entry.keyNumber = plant.height().toDouble(); break;
    case SortingOption::GROWRATE: entry.keyNumber = double(plant.growrate()); break;
    }
    return entry;
}

int compareGroup(const SortEntry &a, const SortEntry &b)
{
    if (const int rank = a.groupRank - b.groupRank; rank != 0)
        return rank;
    return a.groupText.compare(b.groupText);
}

int compareKey(const SortEntry &a, const SortEntry &b)
{
    if (const int text = a.keyText.compare(b.keyText); text != 0)
        return text;
    return a.keyNumber < b.keyNumber ? -1 : (b.keyNumber < a.keyNumber ? 1 : 0);
}

} // namespace

QString sortingOptionName(SortingOption option)
{
    switch (option) {
    case SortingOption::PLANTNAME:
        return u"PLANTNAME"_qs;
    case SortingOption::LATINNAME:
        return u"LATINNAME"_qs;
    case SortingOption::HEIGHT:
        return u"HEIGHT"_qs;
    case SortingOption::GROWRATE:
        return u"GROWRATE"_qs;
    }
    return {};
}

namespace {

std::vector<SortEntry> sortEntries(const QList<domain::Plant> &plants, GroupingOption grouping, SortingOption key)
{
    std::vector<SortEntry> entries;
    entries.reserve(size_t(plants.size()));
    for (qsizetype i = 0; i < plants.size(); ++i)
        entries.push_back(sortEntry(plants.at(i), i, grouping, key));
    return entries;
}

// Whether `a` comes before `b`; plants equal in group and key keep their order in the list.
bool sortsBefore(const SortEntry &a, const SortEntry &b, SortingDirection direction)
{
    if (const int group = compareGroup(a, b); group != 0)
        return group < 0;
    const int order = compareKey(a, b);
    return direction == SortingDirection::ASC ? order < 0 : order > 0;
}

QList<domain::Plant> inOrder(const QList<domain::Plant> &plants, std::vector<SortEntry>::const_iterator first,
                             std::vector<SortEntry>::const_iterator last)
{
    QList<domain::Plant> sorted;
    sorted.reserve(last - first);
    for (auto entry = first; entry != last; ++entry)
        sorted.append(plants.at(entry->index));
    return sorted;
}

} // namespace

QList<domain::Plant> &sortPlants(QList<domain::Plant> &plants, GroupingOption grouping, SortingDirection direction,
                                 SortingOption key)
{
    std::vector<SortEntry> entries = sortEntries(plants, grouping, key);
    std::stable_sort(entries.begin(), entries.end(),
                     [direction](const SortEntry &a, const SortEntry &b) { return sortsBefore(a, b, direction); });
    plants = inOrder(plants, entries.cbegin(), entries.cend());
    return plants;
}

QList<domain::Plant> firstSortedPlants(const QList<domain::Plant> &plants, qsizetype count, GroupingOption grouping,
                                       SortingDirection direction, SortingOption key)
{
    const auto kept = size_t(std::clamp<qsizetype>(count, 0, plants.size()));
    // The place in the list breaks ties, as the stable sort keeps them.
    const auto before = [direction](const SortEntry &a, const SortEntry &b) {
        if (sortsBefore(a, b, direction))
            return true;
        return !sortsBefore(b, a, direction) && a.index < b.index;
    };
    // One pass with the first rows so far in a heap, the last of them on top: each later plant is
    // read and compared once, without an entry for every plant of a long list written first.
    std::vector<SortEntry> first;
    first.reserve(kept);
    for (qsizetype i = 0; i < plants.size() && kept > 0; ++i) {
        const SortEntry entry = sortEntry(plants.at(i), i, grouping, key);
        if (first.size() < kept) {
            first.push_back(entry);
            std::push_heap(first.begin(), first.end(), before);
        } else if (before(entry, first.front())) {
            std::pop_heap(first.begin(), first.end(), before);
            first.back() = entry;
            std::push_heap(first.begin(), first.end(), before);
        }
    }
    std::sort_heap(first.begin(), first.end(), before);
    return inOrder(plants, first.cbegin(), first.cend());
}

} // namespace hortana::application
