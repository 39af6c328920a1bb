// What the showroom page's state holder asks of the showroom back end.
#pragma once

#include "domain/showroom/showroom_snapshot.h"

#include <QCoroTask>

#include <nlohmann/json.hpp>

#include <QList>
#include <QString>

namespace hortana::domain {

class ShowroomBackend
{
public:
    virtual ~ShowroomBackend() = default;

    // None of these fails: a failure gives the empty snapshot, false, a negative code or an empty list.
    [[nodiscard]] virtual QCoro::Task<ShowroomSnapshot> fetch() = 0;
    [[nodiscard]] virtual QCoro::Task<bool> plantAt(QString layerKey, qint64 slotIndex, qint64 plantId) = 0;
    [[nodiscard]] virtual QCoro::Task<bool> clearSlot(QString layerKey, qint64 slotIndex) = 0;
    [[nodiscard]] virtual QCoro::Task<qint64> upgradeTree() = 0;
    [[nodiscard]] virtual QCoro::Task<qint64> purchaseSkin(QString skinKey) = 0;
    [[nodiscard]] virtual QCoro::Task<bool> equipSkin(QString skinKey) = 0;
    [[nodiscard]] virtual QCoro::Task<bool> setTreeType(QString type) = 0;
    // Records with "id", "name_common", "name_latin" and "family".
    [[nodiscard]] virtual QCoro::Task<QList<nlohmann::ordered_json>> availablePlants() = 0;
};

} // namespace hortana::domain
