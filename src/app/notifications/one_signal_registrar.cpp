// Push-subscription ids on the user's record.
#include "app/notifications/one_signal_registrar.h"

#include "domain/core/logger.h"
#include "infrastructure/cloud/cloud_service.h"

namespace hortana::app {

namespace {
using Json = nlohmann::ordered_json;

// Adds the device's subscription id to the list on the user's record by reading the list, looking
// for the id and writing the whole list back. Missing ids, users or cloud are answered before any
// request is made. Exceptions from the requests or the JSON handling, and a write that returns no
// rows, end in the same logged failure.
Json idsUpdate(Json ids)
{
    Json values = Json::object();
    values["one_signal_player_ids"] = std::move(ids);
    return values;
}
} // namespace

OneSignalRegistrar::OneSignalRegistrar(std::shared_ptr<infrastructure::CloudService> cloud, SubscriptionId subscriptionId)
    : m_cloud(std::move(cloud))
    , m_subscriptionId(std::move(subscriptionId))
{
}

QCoro::Task<PushIdRegistration> OneSignalRegistrar::registerPlayer(QString userId)
{
    using Outcome = PushIdRegistration::Outcome;
    const std::optional<QString> id = m_subscriptionId ? m_subscriptionId() : std::nullopt;
    if (!id || id->isEmpty())
        co_return PushIdRegistration{Outcome::noSubscription, {}};
    if (!m_cloud || userId.isEmpty())
        co_return PushIdRegistration{Outcome::failed, m_cloud ? u"no user"_qs : u"no cloud"_qs};
    // The coroutine holds its own reference and touches no member after this, so the service
    // outlives each suspension even if the registrar is destroyed meanwhile.
    const auto cloud = m_cloud;
    QString error;
    try {
        using infrastructure::CloudQuery;
        CloudQuery read = CloudQuery::from(u"users"_qs);
        read.select(u"one_signal_player_ids"_qs).eq(u"id"_qs, userId).single();
        const Json row = co_await cloud->single(std::move(read));
        // A missing field reads as an empty list; a null or any other value that is not an array
        // is replaced by one below.
        Json ids = row.value("one_signal_player_ids", Json::array());
        if (!ids.is_array())
            ids = Json::array();
        const std::string wanted = id->toStdString();
        for (const Json &stored : ids) {
            // The type is tested first because `get` throws on an entry that is not a string,
            // which would fail the whole registration.
            if (stored.is_string() && stored.get<std::string>() == wanted)
                co_return PushIdRegistration{Outcome::alreadyStored, {}};
        }
        ids.push_back(wanted);
        CloudQuery write = CloudQuery::from(u"users"_qs);
        write.update(idsUpdate(std::move(ids))).eq(u"id"_qs, userId).select(u"id"_qs);
        // A record the caller may read but not write answers with no rows, not an error.
        const Json written = co_await cloud->execute(std::move(write));
        if (written.is_array() && !written.empty())
            co_return PushIdRegistration{Outcome::stored, {}};
        error = u"the user's record was not written"_qs;
    } catch (const std::exception &e) {
        error = QString::fromUtf8(e.what());
    }
    domain::logger.error(u"OneSignal registration failed"_qs, error);
    co_return PushIdRegistration{Outcome::failed, error};
}

} // namespace hortana::app
