// The colour of a frost (hardiness) zone, from the table the plants' zone bands use.
#pragma once

#include <QtGlobal>

#include <optional>

namespace hortana::domain {

// ARGB of zone 1..13; none outside the table.
[[nodiscard]] std::optional<quint32> hardinessZoneColor(qint64 zone);

} // namespace hortana::domain
