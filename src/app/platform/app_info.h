// What the installation says of itself: its version and the device it runs on.
#pragma once

#include <nlohmann/json.hpp>

#include <QString>

namespace hortana::app {

// The version, "+" and the build number, as compiled in.
[[nodiscard]] QString getAppVersion();
// Texts describing the device; this desktop reports {"on": "Unknown"}.
[[nodiscard]] nlohmann::ordered_json getDeviceInfo();

} // namespace hortana::app
