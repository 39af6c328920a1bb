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

int compareGroup(const domain::Plant &a, const domain::Plant &b, GroupingOption grouping)
{
    switch (grouping) {
    case GroupingOption::NONE:
        return 0;
    case GroupingOption::CATEGORY:
        // The other growtypes (annuals, perennials, ...) each have a header of their own: in text
        // order among themselves, or a header shows again wherever its growtype comes back.
        if (const int rank = growtypeRank(a.growtype()) - growtypeRank(b.growtype()); rank != 0)
            return rank;
        return growtypeRank(a.growtype()) < 0 ? QString::compare(a.growtype(), b.growtype()) : 0;
    case GroupingOption::LAYER:
        return QString::compare(a.category().left(1), b.category().left(1));
    case GroupingOption::FAMILY:
        return QString::compare(a.family(), b.family());
    }
    return 0;
}

int compareKey(const domain::Plant &a, const domain::Plant &b, SortingOption key)
{
    switch (key) {
    case SortingOption::PLANTNAME:
        return QString::compare(a.name_common(), b.name_common());
    case SortingOption::LATINNAME:
        return QString::compare(a.name_latin(), b.name_latin());
    case SortingOption::HEIGHT: {
        const double x = a.height().toDouble();
        const double y = b.height().toDouble();
        return x < y ? -1 : (y < x ? 1 : 0);
    }
    case SortingOption::GROWRATE:
        return a.growrate() < b.growrate() ? -1 : (b.growrate() < a.growrate() ? 1 : 0);
    }
    return 0;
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

QList<domain::Plant> &sortPlants(QList<domain::Plant> &plants, GroupingOption grouping, SortingDirection direction,
                                 SortingOption key)
{
    std::stable_sort(plants.begin(), plants.end(), [&](const domain::Plant &a, const domain::Plant &b) {
        if (const int group = compareGroup(a, b, grouping); group != 0)
            return group < 0;
        const int order = compareKey(a, b, key);
        return direction == SortingDirection::ASC ? order < 0 : order > 0;
    });
    return plants;
}

} // namespace hortana::application
