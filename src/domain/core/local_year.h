// This year in the local calendar, cheap to ask in loops: QDate::currentDate() reads the
// time zone file on every call, which per plant of a large garden costs more than the
// figures themselves.
#pragma once

namespace hortana::domain {

[[nodiscard]] int currentLocalYear();

} // namespace hortana::domain
