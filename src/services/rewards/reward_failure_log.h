// How the reward and showroom services report a failed cloud call: a missing
// table or procedure ("42P01", "42883") is only a diagnostic line, every other
// failure an error log.
#pragma once

#include <QString>

#include <exception>

namespace hortana::services {

// True for the cloud client's query error of a missing table or procedure.
[[nodiscard]] bool isMissingBackendObject(const std::exception &error);

void logRewardFailure(const QString &message, const std::exception &error);

} // namespace hortana::services
