// What the installation says of itself: its version and the device it runs on.
#pragma once

#include <nlohmann/json.hpp>

#include <QString>

namespace hortana::app {

// The version, "+" and the build number, as compiled in.
[[nodiscard]] QString getAppVersion();
// Its two parts: the version ("1.4.0") and the build number ("27").
[[nodiscard]] QString getAppVersionName();
[[nodiscard]] QString getAppBuildNumber();
// Texts describing the device; this desktop reports {"on": "Unknown"}.
[[nodiscard]] nlohmann::ordered_json getDeviceInfo();

} // namespace hortana::app
