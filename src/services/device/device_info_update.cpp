// The device-information update.
#include "services/device/device_info_update.h"

#include "domain/core/db_time.h"
#include "domain/core/logger.h"
#include "infrastructure/cloud/cloud_errors.h"
#include "infrastructure/cloud/cloud_query.h"
#include "infrastructure/cloud/cloud_service.h"

#include <QHash>

namespace hortana::services {

// Writes what is known about this installation to the signed-in user's record and normalises the
// language code for it. The update takes the user from the current session, builds one set of
// values and sends it in a single request. Errors are logged and go no further.
QString preferredLanguageSubtag(const QString &code)
{
    // The language subtags the registry marks deprecated in favour of another.
    static const QHash<QString, QString> replaced{{u"iw"_qs, u"he"_qs}, {u"in"_qs, u"id"_qs}, {u"ji"_qs, u"yi"_qs},
                                                  {u"jw"_qs, u"jv"_qs}, {u"mo"_qs, u"ro"_qs}};
    const QString lower = code.trimmed().toLower();
    // A code that is not in the table is returned trimmed and in lower case: " IW " gives "he",
    // "DE" gives "de".
    return replaced.value(lower, lower);
}

QCoro::Task<> updateDeviceInfoAndPushOptIn(infrastructure::CloudService &cloud, DeviceFacts facts)
{
    try {
        const auto session = cloud.auth().currentSession();
        // Without a user id there is no record to address, so nothing is built or sent.
        if (!session || session->user.id.isEmpty())
            co_return;
        nlohmann::ordered_json values = nlohmann::ordered_json::object();
        // Stored as JSON text, not as a nested object.
        values["device_info"] = facts.deviceInfo.dump();
        // An unknown choice is sent as false.
        values["push_opt_in"] = facts.pushOptIn.value_or(false);
        values["last_seen"] = domain::DbTime::nowIso().toStdString();
        values["app_version"] = facts.appVersion.toStdString();
        values["language_code"] = preferredLanguageSubtag(facts.languageCode).toStdString();
        co_await cloud.execute(
            infrastructure::CloudQuery::from(u"users"_qs).update(std::move(values)).eq(u"id"_qs, session->user.id));
    } catch (const infrastructure::CloudAuthError &error) {
        domain::logger.error(u"💡Auth error during device info update"_qs, error.message());
    } catch (const std::exception &error) {
        domain::logger.error(u"💡Unexpected error during device info update"_qs, QString::fromUtf8(error.what()));
    }
}

} // namespace hortana::services
