// The result-view options and the one sort rule of search results and favourites.
#pragma once

#include "domain/plant/plant.h"

#include <QList>
#include <QString>

namespace hortana::application {

enum class GroupingOption { NONE, CATEGORY, LAYER, FAMILY };
enum class SortingOption { PLANTNAME, LATINNAME, HEIGHT, GROWRATE };
enum class SortingDirection { ASC, DESC };

[[nodiscard]] QString sortingOptionName(SortingOption option);

// Sorts `plants` in place, group first (always ascending), then by `key` in
// `direction`; texts compare by character code. Returns the list.
QList<domain::Plant> &sortPlants(QList<domain::Plant> &plants, GroupingOption grouping,
                                 SortingDirection direction, SortingOption key);

// The first `count` plants (all when there are fewer) of the order sortPlants gives: the rows
// a view shows first, found in a fraction of the time the whole list takes to sort.
[[nodiscard]] QList<domain::Plant> firstSortedPlants(const QList<domain::Plant> &plants, qsizetype count,
                                                     GroupingOption grouping, SortingDirection direction,
                                                     SortingOption key);

} // namespace hortana::application
