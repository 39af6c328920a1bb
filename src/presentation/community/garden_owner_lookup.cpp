// The owner of a public garden, for a message to them.
#include "presentation/community/garden_owner_lookup.h"

#include "domain/core/logger.h"
#include "presentation/community/community_garden_popup_model.h"

namespace hortana::presentation {

// Reads the user id of a garden's owner in a detached coroutine that find() starts and that
// answers through signals. find() raises m_running and each finished read lowers it again, so busy
// stays true until the last of several overlapping lookups has ended.
QCoro::Task<> runOwnerLookup(QPointer<GardenOwnerLookup> self, qint64 gardenId)
{
    std::optional<QString> userId;
    try {
        const auto read = CommunityGardenPopupModel::currentSources().ownerId;
        if (!read)
            throw std::runtime_error("no cloud is configured");
        userId = co_await read(gardenId);
    } catch (const std::exception &error) {
        domain::logger.error(u"Failed to fetch owner id for garden "_qs + QString::number(gardenId),
                             QString::fromUtf8(error.what()));
    }
    // The object can be destroyed while the read is suspended, so the guarded pointer is tested
    // before the first use.
    if (!self)
        co_return;
    --self->m_running;
    emit self->busyChanged();
    // A failed read still ends the busy state above, but sends no found.
    if (userId)
        emit self->found(*userId);
}

void GardenOwnerLookup::find(qint64 gardenId)
{
    ++m_running;
    emit busyChanged();
    (void)runOwnerLookup(this, gardenId);
}

} // namespace hortana::presentation
