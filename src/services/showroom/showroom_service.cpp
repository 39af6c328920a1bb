// The showroom client.
#include "services/showroom/showroom_service.h"

#include "domain/core/logger.h"
#include "infrastructure/cloud/cloud_service.h"
#include "infrastructure/repositories/json_object.h"
#include "domain/core/reply_values.h"
#include "services/rewards/reward_failure_log.h"

#include <QSet>

namespace hortana::services {

using domain::memberNumber;
using domain::memberText;
using domain::memberTrue;
using domain::truncatedNumber;

using infrastructure::CloudQuery;
using infrastructure::FilterValue;
using Json = nlohmann::ordered_json;

namespace {

Json slotParams(const QString &layerKey, qint64 slotIndex)
{
    Json params = Json::object();
    params["p_layer_key"] = layerKey.toStdString();
    params["p_slot_index"] = slotIndex;
    return params;
}

Json plantParams(const QString &layerKey, qint64 slotIndex, qint64 plantId)
{
    Json params = slotParams(layerKey, slotIndex);
    params["p_plant_id"] = plantId;
    return params;
}

} // namespace

ShowroomService::ShowroomService(infrastructure::CloudService &cloud)
    : m_cloud(cloud)
{
}

QCoro::Task<ShowroomSnapshot> ShowroomService::fetch()
{
    if (!m_cloud.auth().currentSession())
        co_return ShowroomSnapshot::empty();
    try {
        const Json reply = co_await m_cloud.rpc(u"get_user_showroom"_qs);
        if (!reply.is_object())
            co_return ShowroomSnapshot::empty();
        co_return ShowroomSnapshot::fromJson(reply);
    } catch (const std::exception &error) {
        logRewardFailure(u"ShowroomService.fetch failed"_qs, error);
    }
    co_return ShowroomSnapshot::empty();
}

QCoro::Task<bool> ShowroomService::callTrue(QString procedure, Json params, QString failure)
{
    try {
        const Json reply = co_await m_cloud.rpc(procedure, params);
        co_return reply.is_boolean() && reply.get<bool>();
    } catch (const std::exception &error) {
        domain::trackLog(u"error"_qs, failure, QString::fromUtf8(error.what()));
    }
    co_return false;
}

QCoro::Task<bool> ShowroomService::plantAt(QString layerKey, qint64 slotIndex, qint64 plantId)
{
    co_return co_await callTrue(u"plant_in_showroom"_qs, plantParams(layerKey, slotIndex, plantId),
                                u"ShowroomService.plantAt failed"_qs);
}

QCoro::Task<bool> ShowroomService::clearSlot(QString layerKey, qint64 slotIndex)
{
    co_return co_await callTrue(u"clear_showroom_slot"_qs, slotParams(layerKey, slotIndex),
                                u"ShowroomService.clearSlot failed"_qs);
}

QCoro::Task<bool> ShowroomService::equipSkin(QString skinKey)
{
    co_return co_await callTrue(u"equip_showroom_skin"_qs, infrastructure::jsonParam("p_skin_key", skinKey),
                                u"ShowroomService.equipSkin failed"_qs);
}

QCoro::Task<bool> ShowroomService::setTreeType(QString type)
{
    co_return co_await callTrue(u"set_showroom_tree_type"_qs, infrastructure::jsonParam("p_type", type),
                                u"ShowroomService.setTreeType failed"_qs);
}

QCoro::Task<qint64> ShowroomService::upgradeTree()
{
    try {
        const Json reply = co_await m_cloud.rpc(u"upgrade_showroom_tree_stage"_qs);
        co_return truncatedNumber(reply).value_or(-1);
    } catch (const std::exception &error) {
        domain::trackLog(u"error"_qs, u"ShowroomService.upgradeTree failed"_qs, QString::fromUtf8(error.what()));
    }
    co_return -1;
}

QCoro::Task<qint64> ShowroomService::purchaseSkin(QString skinKey)
{
    try {
        const Json params = infrastructure::jsonParam("p_skin_key", skinKey);
        const Json reply = co_await m_cloud.rpc(u"purchase_showroom_skin"_qs, params);
        co_return truncatedNumber(reply).value_or(purchaseFailed);
    } catch (const std::exception &error) {
        domain::trackLog(u"error"_qs, u"ShowroomService.purchaseSkin failed"_qs, QString::fromUtf8(error.what()));
    }
    co_return purchaseFailed;
}

QCoro::Task<QList<Json>> ShowroomService::availablePlants()
{
    const auto session = m_cloud.auth().currentSession();
    if (!session)
        co_return QList<Json>();
    try {
        co_return co_await loadAvailablePlants(session->user.id);
    } catch (const std::exception &error) {
        domain::trackLog(u"error"_qs, u"ShowroomService.availablePlants failed"_qs, QString::fromUtf8(error.what()));
    }
    co_return QList<Json>();
}

QCoro::Task<QList<Json>> ShowroomService::loadAvailablePlants(QString userId)
{
    QList<qint64> ids;
    QSet<qint64> seen;
    const auto add = [&ids, &seen](qint64 id) {
        if (!seen.contains(id)) {
            seen.insert(id);
            ids.append(id);
        }
    };

    const Json discovered = co_await m_cloud.list(CloudQuery::from(u"user_activities"_qs)
                                                      .select(u"reference_id"_qs)
                                                      .eq(u"user_id"_qs, userId)
                                                      .eq(u"activity_type"_qs, u"plant_discovered"_qs)
                                                      .notFilter(u"reference_id"_qs, u"is"_qs, u"null"_qs));
    for (const Json &row : discovered) {
        const auto it = row.find("reference_id");
        if (it == row.end() || it->is_null())
            continue;
        bool ok = false;
        const QString text = it->is_string() ? QString::fromStdString(it->get<std::string>())
                                              : QString::fromStdString(it->dump());
        const qint64 id = text.toLongLong(&ok);
        if (ok)
            add(id);
    }

    Json planted = Json::array();
    try {
        planted = co_await m_cloud.list(CloudQuery::from(u"gardenPlants"_qs)
                                            .select(u"plant_id, gardens!inner(user_id)"_qs)
                                            .eq(u"gardens.user_id"_qs, userId));
    } catch (const std::exception &error) {
        // A back end without the garden tables has no planted plants to offer.
        if (!isMissingBackendObject(error))
            throw;
    }
    for (const Json &row : planted) {
        const auto it = row.find("plant_id");
        if (it == row.end())
            continue;
        if (const std::optional<qint64> id = truncatedNumber(*it))
            add(*id);
    }
    if (ids.isEmpty())
        co_return QList<Json>();

    QList<FilterValue> filter;
    for (const qint64 id : ids)
        filter.append(id);
    const Json rows = co_await m_cloud.list(CloudQuery::from(u"plants"_qs)
                                                .select(u"id, name_common, name_latin, family"_qs)
                                                .in(u"id"_qs, filter)
                                                .limit(maxAvailablePlants));
    QList<Json> plants;
    for (const Json &row : rows)
        plants.append(row);
    co_return plants;
}

} // namespace hortana::services
