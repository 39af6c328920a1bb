// The showroom cubit.
#include "application/showroom/showroom_cubit.h"

#include <QPointer>

namespace hortana::application {

// Mirrors the showroom kept by the back end. A change is sent there first, and once it is accepted
// load() fetches the whole snapshot again, so the state is not patched by hand. After waiting for
// the back end the coroutines check a QPointer before they use the cubit, which may have been
// destroyed meanwhile. In copyWith an argument without a value keeps its field, while false or an
// empty list is a value and overwrites it.
ShowroomState ShowroomState::copyWith(std::optional<bool> loading, std::optional<domain::ShowroomSnapshot> snapshot,
                                      std::optional<QList<nlohmann::ordered_json>> availablePlants,
                                      std::optional<bool> plantsLoaded,
                                      std::optional<QString> selectedLayerKey) const
{
    ShowroomState next = *this;
    if (loading)
        next.loading = *loading;
    if (snapshot)
        next.snapshot = std::move(*snapshot);
    if (availablePlants)
        next.availablePlants = std::move(*availablePlants);
    if (plantsLoaded)
        next.plantsLoaded = *plantsLoaded;
    if (selectedLayerKey)
        next.selectedLayerKey = std::move(*selectedLayerKey);
    return next;
}

// Publishes the snapshot and ends the loading state as soon as the snapshot arrives; the available
// plants follow in a later state.
QCoro::Task<> ShowroomCubit::load()
{
    QPointer<ShowroomCubit> self(this);
    emitState(state().copyWith(true));
    domain::ShowroomSnapshot snapshot = co_await m_showroom->fetch();
    // The pointer is tested first, because isClosed() is itself a call on the cubit.
    if (!self || isClosed())
        co_return;
    emitState(state().copyWith(false, std::move(snapshot)));
    // Once a load has stored the plants, the reloads after a change stop here.
    if (state().plantsLoaded)
        co_return;
    QList<nlohmann::ordered_json> plants = co_await m_showroom->availablePlants();
    if (!self || isClosed())
        co_return;
    emitState(state().copyWith({}, {}, std::move(plants), true));
}

QCoro::Task<bool> ShowroomCubit::plant(QString layerKey, qint64 plantId, qint64 slotIndex)
{
    QPointer<ShowroomCubit> self(this);
    const bool planted = co_await m_showroom->plantAt(std::move(layerKey), slotIndex, plantId);
    // Only the reload needs the cubit; the answer is a local value and is returned even when the
    // cubit is gone.
    if (planted && self)
        co_await load();
    co_return planted;
}

QCoro::Task<bool> ShowroomCubit::clearSlot(QString layerKey, qint64 slotIndex)
{
    QPointer<ShowroomCubit> self(this);
    const bool cleared = co_await m_showroom->clearSlot(std::move(layerKey), slotIndex);
    if (cleared && self)
        co_await load();
    co_return cleared;
}

QCoro::Task<qint64> ShowroomCubit::upgradeTree()
{
    QPointer<ShowroomCubit> self(this);
    const qint64 stage = co_await m_showroom->upgradeTree();
    // Stage 0 is a success too, so the test is for negative values and not for zero.
    if (stage >= 0 && self)
        co_await load();
    co_return stage;
}

QCoro::Task<qint64> ShowroomCubit::purchaseSkin(QString skinKey)
{
    QPointer<ShowroomCubit> self(this);
    const qint64 code = co_await m_showroom->purchaseSkin(std::move(skinKey));
    // Here 0 means success, unlike the bool answers of the other changes.
    if (code == 0 && self)
        co_await load();
    co_return code;
}

QCoro::Task<bool> ShowroomCubit::equipSkin(QString skinKey)
{
    QPointer<ShowroomCubit> self(this);
    const bool equipped = co_await m_showroom->equipSkin(std::move(skinKey));
    if (equipped && self)
        co_await load();
    co_return equipped;
}

QCoro::Task<bool> ShowroomCubit::setTreeType(QString type)
{
    QPointer<ShowroomCubit> self(this);
    const bool set = co_await m_showroom->setTreeType(std::move(type));
    if (set && self)
        co_await load();
    co_return set;
}

void ShowroomCubit::selectLayer(const QString &layerKey)
{
    // Only the view changes, so there is no back end call and no reload.
    emitState(state().copyWith({}, {}, {}, {}, layerKey));
}

} // namespace hortana::application
