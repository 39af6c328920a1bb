// The client of the showroom: reads the whole showroom as one snapshot,
// changes it through the showroom procedures and collects the plants the
// user may place (discovered or planted ones).
#pragma once

#include "domain/showroom/showroom_backend.h"

#include <QCoroTask>

#include <nlohmann/json.hpp>

#include <QList>

namespace hortana::infrastructure {
class CloudService;
}

namespace hortana::services {

using domain::ShowroomLayer;
using domain::ShowroomPlanting;
using domain::ShowroomReadError;
using domain::ShowroomSkin;
using domain::ShowroomSnapshot;

class ShowroomService final : public domain::ShowroomBackend
{
public:
    static constexpr int maxAvailablePlants = 80;
    // Result codes of purchaseSkin.
    static constexpr qint64 purchased = 0;
    static constexpr qint64 alreadyOwned = -3;
    static constexpr qint64 insufficientMossbits = -4;
    static constexpr qint64 purchaseFailed = -99;

    explicit ShowroomService(infrastructure::CloudService &cloud);

    // None of these throws; failures give the empty snapshot, false, -1, -99 or an empty list.
    [[nodiscard]] QCoro::Task<ShowroomSnapshot> fetch() override;
    [[nodiscard]] QCoro::Task<bool> plantAt(QString layerKey, qint64 slotIndex, qint64 plantId) override;
    [[nodiscard]] QCoro::Task<bool> clearSlot(QString layerKey, qint64 slotIndex) override;
    [[nodiscard]] QCoro::Task<qint64> upgradeTree() override;
    [[nodiscard]] QCoro::Task<qint64> purchaseSkin(QString skinKey) override;
    [[nodiscard]] QCoro::Task<bool> equipSkin(QString skinKey) override;
    [[nodiscard]] QCoro::Task<bool> setTreeType(QString type) override;
    // Records "id", "name_common", "name_latin", "family" of the "plants" table, at most 80.
    [[nodiscard]] QCoro::Task<QList<nlohmann::ordered_json>> availablePlants() override;

private:
    [[nodiscard]] QCoro::Task<bool> callTrue(QString procedure, nlohmann::ordered_json params, QString failure);
    [[nodiscard]] QCoro::Task<QList<nlohmann::ordered_json>> loadAvailablePlants(QString userId);

    infrastructure::CloudService &m_cloud;
};

} // namespace hortana::services
