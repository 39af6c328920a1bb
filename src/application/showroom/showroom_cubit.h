// The showroom page's state: the snapshot of the user's showroom, the plants
// the user may place, and the layer the page shows. One per page.
#pragma once

#include "application/core/state_holder.h"
#include "domain/showroom/showroom_backend.h"

#include <nlohmann/json.hpp>

#include <QList>
#include <QString>

#include <optional>

namespace hortana::application {

struct ShowroomState
{
    bool loading = true;
    domain::ShowroomSnapshot snapshot = domain::ShowroomSnapshot::empty();
    QList<nlohmann::ordered_json> availablePlants;
    bool plantsLoaded = false;
    QString selectedLayerKey = QStringLiteral("tree");

    [[nodiscard]] ShowroomState copyWith(std::optional<bool> loading = {},
                                         std::optional<domain::ShowroomSnapshot> snapshot = {},
                                         std::optional<QList<nlohmann::ordered_json>> availablePlants = {},
                                         std::optional<bool> plantsLoaded = {},
                                         std::optional<QString> selectedLayerKey = {}) const;

    bool operator==(const ShowroomState &) const = default;
};

class ShowroomCubit final : public Cubit<ShowroomState>
{
    Q_OBJECT

public:
    explicit ShowroomCubit(domain::ShowroomBackend *showroom, QObject *parent = nullptr)
        : Cubit(ShowroomState{}, parent)
        , m_showroom(showroom)
    {
    }

    // Never fails; results that arrive after close are dropped.
    QCoro::Task<> load();

    // Each change reloads the showroom when the back end accepted it and gives the back end's answer.
    QCoro::Task<bool> plant(QString layerKey, qint64 plantId, qint64 slotIndex);
    QCoro::Task<bool> clearSlot(QString layerKey, qint64 slotIndex);
    // The new tree stage, or below 0 on failure.
    QCoro::Task<qint64> upgradeTree();
    // 0 when bought, otherwise the back end's failure code.
    QCoro::Task<qint64> purchaseSkin(QString skinKey);
    QCoro::Task<bool> equipSkin(QString skinKey);
    // "apple", "walnut" or "pear".
    QCoro::Task<bool> setTreeType(QString type);

    void selectLayer(const QString &layerKey);

private:
    domain::ShowroomBackend *m_showroom;
};

} // namespace hortana::application
