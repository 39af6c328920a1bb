// Read-only access to the gardens their owners made public. No operation
// fails: a failure is logged and answered with an empty list or none.
#pragma once

#include "domain/community/public_garden_with_user.h"

#include <QCoroTask>

#include <QList>

#include <optional>

namespace hortana::domain {

class PublicGardenRepository
{
public:
    virtual ~PublicGardenRepository() = default;

    [[nodiscard]] virtual QCoro::Task<QList<PublicGardenWithUser>> loadRandomPublicGardens() = 0;
    [[nodiscard]] virtual QCoro::Task<QList<PublicGardenWithUser>> loadBestRatedPublicGardens() = 0;
    [[nodiscard]] virtual QCoro::Task<QList<PublicGardenWithUser>> loadNewestPublicGardens() = 0;
    [[nodiscard]] virtual QCoro::Task<QList<PublicGardenWithUser>> loadPublicGardensByUser(QString nickname) = 0;
    [[nodiscard]] virtual QCoro::Task<QList<PublicGardenWithUser>> searchPublicGardens(QString text) = 0;
    [[nodiscard]] virtual QCoro::Task<std::optional<PublicGardenWithUser>> getPublicGardenById(qint64 id) = 0;
    [[nodiscard]] virtual QCoro::Task<QList<PublicGardenWithUser>> loadPublicGardensWithGeoData() = 0;
};

} // namespace hortana::domain
