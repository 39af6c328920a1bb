// The garden vision row and its reply from the support account.
#include "infrastructure/repositories/vision/garden_vision_repo.h"

#include "domain/core/db_time.h"

#include <stdexcept>

namespace hortana::infrastructure {

using domain::Json;

// Stores a garden's vision, describes the garden for a message and asks for the support account's
// reply, each through the same cloud client. Nothing is caught here, so a failing call ends the
// method and its exception reaches whoever awaits it. An empty clock is replaced at construction,
// which lets save call m_now without a check.
GardenVisionRepo::GardenVisionRepo(CloudService &cloud, Clock now)
    : m_cloud(cloud)
    , m_now(now ? std::move(now) : Clock([] { return domain::DbTime::nowIso(); }))
{
}

QCoro::Task<std::optional<Json>> GardenVisionRepo::fetchRow(qint64 gardenId)
{
    // Named before the call: a temporary handed to a coroutine does not survive GCC 12.
    CloudQuery query = CloudQuery::from(u"garden_vision"_qs).select(u"*"_qs).eq(u"garden_id"_qs, gardenId);
    co_return co_await m_cloud.maybeSingle(std::move(query));
}

QCoro::Task<void> GardenVisionRepo::save(domain::GardenVision vision)
{
    const std::optional<CloudSession> session = m_cloud.auth().currentSession();
    if (!session || session->user.id.isEmpty())
        throw std::runtime_error("a vision is saved by a signed-in user");
    // Whatever author and time the caller filled in are replaced, so the row names the session's
    // user.
    vision.userId = session->user.id;
    vision.updatedAt = m_now();
    // The conflict key is garden_id: a second save for a garden replaces its row instead of adding
    // one.
    CloudQuery query = CloudQuery::from(u"garden_vision"_qs).upsert(vision.toRow(), u"garden_id"_qs);
    co_await m_cloud.execute(std::move(query));
}

QCoro::Task<Json> GardenVisionRepo::gardenLink(qint64 gardenId)
{
    CloudQuery gardenQuery =
        CloudQuery::from(u"gardens"_qs).select(u"id, name, cover_image_url, user_id"_qs).eq(u"id"_qs, gardenId);
    const std::optional<Json> garden = co_await m_cloud.maybeSingle(std::move(gardenQuery));
    // Missing garden and missing column both become JSON null. The contains test comes first
    // because the const operator[] must not be given an absent key.
    const auto value = [&garden](const char *key) {
        return garden && garden->contains(key) ? (*garden)[key] : Json(nullptr);
    };
    Json nickname = nullptr;
    const Json ownerId = value("user_id");
    // Without an owner id the second query is skipped and the nickname stays null; an unknown
    // garden 7 gives "type", "id" 7 and four nulls.
    if (ownerId.is_string()) {
        CloudQuery ownerQuery = CloudQuery::from(u"users"_qs)
                                    .select(u"nickname"_qs)
                                    .eq(u"id"_qs, QString::fromStdString(ownerId.get<std::string>()));
        if (const std::optional<Json> owner = co_await m_cloud.maybeSingle(std::move(ownerQuery)); owner && owner->contains("nickname"))
            nickname = (*owner)["nickname"];
    }
    Json link = Json::object();
    link["type"] = "garden";
    link["id"] = gardenId;
    link["name"] = value("name");
    link["cover_image_url"] = value("cover_image_url");
    link["owner_nickname"] = nickname;
    link["owner_id"] = ownerId;
    co_return link;
}

QCoro::Task<void> GardenVisionRepo::requestAutoReply(QString content, QString buttonLabel, QString url)
{
    Json params = Json::object();
    params["p_content"] = content.toStdString();
    params["p_button_label"] = buttonLabel.toStdString();
    params["p_url"] = url.toStdString();
    co_await m_cloud.rpc(u"send_vision_auto_reply"_qs, std::move(params));
}

} // namespace hortana::infrastructure
