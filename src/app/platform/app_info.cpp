// The installation's own facts.
#include "app/platform/app_info.h"

#include "hortana_version.h"

namespace hortana::app {

// Answers from fixed values: the version texts are compiled in and joined with "+" on request, and
// the device description is a constant.
QString getAppVersion()
{
    return getAppVersionName() + u'+' + getAppBuildNumber();
}

QString getAppVersionName()
{
    return QStringLiteral(HORTANA_APP_VERSION);
}

QString getAppBuildNumber()
{
    return QStringLiteral(HORTANA_BUILD_NUMBER);
}

nlohmann::ordered_json getDeviceInfo()
{
    nlohmann::ordered_json info = nlohmann::ordered_json::object();
    info["on"] = "Unknown";
    return info;
}

} // namespace hortana::app
