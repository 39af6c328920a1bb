// Matching a layer's new items to its previous ones, to keep what was worked out for
// the items that stayed, and replacing one stretch of a list in place.
#pragma once

#include <QHash>
#include <QtGlobal>

#include <algorithm>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace hortana::presentation {

// For each item of a new list, the index of an item of the previous list with the
// same key, or -1. A list that changed in a few places (one item added, removed or
// replaced among thousands) matches in one walk with a short look-ahead; a hash of the
// previous keys is built only once the walk keeps losing step.
template<typename Key, typename OldKey, typename NewKey>
[[nodiscard]] std::vector<qsizetype> matchPrevious(qsizetype oldCount, qsizetype newCount, OldKey oldKey, NewKey newKey)
{
    constexpr qsizetype lookAhead = 8;
    constexpr int missesBeforeHash = 16;
    std::vector<qsizetype> match(size_t(newCount), -1);
    std::optional<QHash<Key, qsizetype>> index;
    int misses = 0;
    qsizetype j = 0;
    for (qsizetype i = 0; i < newCount; ++i) {
        const Key key = newKey(i);
        if (!index) {
            qsizetype found = -1;
            for (qsizetype k = j; k < std::min(oldCount, j + lookAhead); ++k) {
                if (oldKey(k) == key) {
                    found = k;
                    break;
                }
            }
            if (found >= 0) {
                match[size_t(i)] = found;
                j = found + 1;
                continue;
            }
            if (++misses <= missesBeforeHash)
                continue;
            index.emplace();
            index->reserve(oldCount);
            for (qsizetype k = 0; k < oldCount; ++k)
                index->insert(oldKey(k), k);
        }
        const auto it = index->constFind(key);
        if (it != index->cend())
            match[size_t(i)] = *it;
    }
    return match;
}

// Replaces the `removed` items of `list` from `from` on with `inserted`, in place: the
// items after them move once, none is copied (a QList or a std::vector).
template<typename List, typename Inserted>
void replaceRange(List &list, qsizetype from, qsizetype removed, Inserted &&inserted)
{
    using Item = std::decay_t<decltype(*list.begin())>;
    // All of it (a new garden): the new list as it is, without moving each item.
    if constexpr (std::is_same_v<std::decay_t<Inserted>, List>) {
        if (from == 0 && removed == qsizetype(list.size())) {
            list = std::forward<Inserted>(inserted);
            return;
        }
    }
    const qsizetype count = qsizetype(inserted.size());
    const qsizetype common = std::min(removed, count);
    auto in = inserted.begin();
    for (qsizetype k = 0; k < common; ++k, ++in)
        list[from + k] = std::move(*in);
    if (removed > common)
        list.erase(list.begin() + (from + common), list.begin() + (from + removed));
    else if (count > common)
        list.insert(list.begin() + (from + common), count - common, Item{});
    for (qsizetype k = common; k < count; ++k, ++in)
        list[from + k] = std::move(*in);
}

} // namespace hortana::presentation
