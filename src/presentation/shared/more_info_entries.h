// The custom categories (more-info entries) a form edits, and the stored map they make:
// shared by the forms of garden plants and of garden animals.
#pragma once

#include "domain/core/map_reader.h"

#include <QList>
#include <QString>

#include <optional>

namespace hortana::presentation {

// One custom category being edited: a name and a value text.
struct MoreInfoEntry
{
    QString key;
    QString value;
    friend bool operator==(const MoreInfoEntry &, const MoreInfoEntry &) = default;
};

// The entries as a map of trimmed names to trimmed values in entry order, a later entry
// replacing an earlier one's value in its first place; blank names are dropped; none when empty.
[[nodiscard]] std::optional<domain::Json> moreInfoMap(const QList<MoreInfoEntry> &entries);
// The entries of a stored map, in its order; a none value as "".
[[nodiscard]] QList<MoreInfoEntry> moreInfoEntries(const std::optional<domain::Json> &moreInfo);

} // namespace hortana::presentation
