// A garden's vision in the cloud: its one row, written whole by whoever plans
// the garden, and the support account's reply to a vision sent to it.
// Every operation throws what the cloud client throws: the callers tell a
// failed load from a garden without a vision, and a refused save from a done one.
#pragma once

#include "domain/vision/garden_vision.h"
#include "infrastructure/cloud/cloud_service.h"

#include <QCoroTask>

#include <functional>
#include <optional>

namespace hortana::infrastructure {

class GardenVisionRepo final
{
public:
    using Clock = std::function<QString()>;

    // `now` gives the save's time stamp; by default the current time.
    explicit GardenVisionRepo(CloudService &cloud, Clock now = {});

    // The garden's row as stored (every column), nothing when the garden has no vision yet.
    [[nodiscard]] QCoro::Task<std::optional<domain::Json>> fetchRow(qint64 gardenId);
    // One upsert on garden_id of the 21 keys, named after the signed-in user
    // and stamped now; nothing is read back. Throws without a signed-in user.
    [[nodiscard]] QCoro::Task<void> save(domain::GardenVision vision);
    // The garden as a sent vision's message points at it: "type" "garden", "id", then the
    // garden's "name", "cover_image_url", its owner's "owner_nickname" and "owner_id", each
    // none when not read (all four when the garden is not found). Throws when a read fails.
    [[nodiscard]] QCoro::Task<domain::Json> gardenLink(qint64 gardenId);
    // Asks the cloud to answer the signed-in user from the support account
    // with `content` and a button `buttonLabel` to the booking page. The
    // server links its own booking page; `url` is only the caller's idea of it.
    [[nodiscard]] QCoro::Task<void> requestAutoReply(QString content, QString buttonLabel, QString url);

private:
    CloudService &m_cloud;
    Clock m_now;
};

} // namespace hortana::infrastructure
