// The showroom page's state.
#include "presentation/showroom/showroom_model.h"

#include "presentation/core/app_state_access.h"

#include <QPointer>

#include <cmath>

namespace hortana::presentation {

namespace {

using application::ShowroomCubit;
using Json = nlohmann::ordered_json;

// Holds one cubit for a QML page and turns its state into properties, lists and lookups. The
// constructor takes the cubit from an installed factory or else from the app's services,
// subscribes to it and starts a load. From then on each state bumps the revision and sends one
// `changed`, on which QML rereads the properties, and the getters go through snapshot() to the
// cubit's current state. Actions run as coroutines through answer(), which reports by signal if
// the model still exists. Without a cubit the getters fall back to an empty showroom and the
// actions report failure at once.
std::optional<ShowroomModel::CubitFactory> &installedFactory()
{
    // Built on the first call, so install() works however early it runs. While it is empty, the
    // constructor asks the app's services instead.
    static std::optional<ShowroomModel::CubitFactory> factory;
    return factory;
}

// A member as the picker shows and searches it: text as it is, a number as its digits,
// anything else (missing, null) as nothing.
QString memberText(const Json &plant, const char *key)
{
    // Reading a missing key from a const Json with [] is undefined behaviour, so membership has to
    // be tested before the access below.
    if (!plant.is_object() || !plant.contains(key))
        return {};
    const Json &value = plant[key];
    if (value.is_string())
        return QString::fromStdString(value.get<std::string>());
    // Integers must be tested before is_number(), which is true for them too. As a double, 1234567
    // would be written "1.23457e+06", and plantsMatching() could no longer turn that text back
    // into an id.
    if (value.is_number_integer())
        return QString::number(value.get<qint64>());
    if (value.is_number())
        return QString::number(value.get<double>());
    return {};
}

// Runs one cubit action and hands its answer to `report` while the model lives.
template <class Result>
QCoro::Task<> answer(QPointer<ShowroomModel> self, std::shared_ptr<ShowroomCubit> cubit,
                     std::function<QCoro::Task<Result>(ShowroomCubit &)> action,
                     std::function<void(ShowroomModel &, Result)> report)
{
    // The parameters are taken by value because they live in the coroutine's frame: references
    // would dangle once the caller returns at the first suspension. The shared_ptr also keeps the
    // cubit alive until the action has been answered, even if the model goes first.
    const Result result = co_await action(*cubit);
    // The model may be destroyed during the wait. The QPointer is null then, and the result is
    // dropped without a signal.
    if (self)
        report(*self, result);
}

const domain::ShowroomSnapshot &emptySnapshot()
{
    // snapshot() hands out a reference, so its fallback has to outlive the call; a local value
    // would not.
    static const domain::ShowroomSnapshot empty = domain::ShowroomSnapshot::empty();
    return empty;
}

} // namespace

void ShowroomModel::install(std::optional<CubitFactory> factory)
{
    // Only models built afterwards see the change; an existing one keeps the cubit it got in its
    // constructor.
    installedFactory() = std::move(factory);
}

ShowroomModel::ShowroomModel(QObject *parent)
    : QObject(parent)
{
    // An installed factory has the last word: if it returns null, the services are not asked and
    // the model stays without a cubit.
    m_cubit = installedFactory() ? (*installedFactory())() : appService<ShowroomCubit>();
    if (!m_cubit)
        return;
    // Connected before load() so that a state sent during that call is not missed.
    connect(m_cubit.get(), &application::StateHolder::stateChanged, this, [this] {
        // Raised before the signal, so that handlers of `changed` already read the new number.
        ++m_revision;
        emit changed();
    });
    (void)m_cubit->load();
}

ShowroomModel::~ShowroomModel()
{
    // Disconnecting comes first so that a state sent while closing cannot reach a half-destroyed
    // model. The close has to be explicit because a pending answer() may still share the cubit,
    // and then dropping m_cubit does not end it.
    if (m_cubit) {
        disconnect(m_cubit.get(), nullptr, this, nullptr);
        m_cubit->close();
    }
}

const domain::ShowroomSnapshot &ShowroomModel::snapshot() const
{
    // The reference leads into the cubit's current state, so read it afresh rather than keep it
    // across a state change.
    return m_cubit ? m_cubit->state().snapshot : emptySnapshot();
}

bool ShowroomModel::loading() const
{
    // Without a cubit nothing will ever load: the empty showroom is shown.
    return m_cubit && m_cubit->state().loading;
}

int ShowroomModel::treeStage() const
{
    return int(snapshot().treeStage);
}

QString ShowroomModel::treeType() const
{
    return snapshot().treeType.value_or(QString());
}

int ShowroomModel::balance() const
{
    return int(snapshot().mossbits);
}

int ShowroomModel::upgradeCost() const
{
    return int(snapshot().treeUpgradeCost);
}

bool ShowroomModel::treeAtLastStage() const
{
    // A cost of 0 means that there is no further stage to buy.
    return snapshot().treeUpgradeCost == 0;
}

bool ShowroomModel::upgradeAffordable() const
{
    const domain::ShowroomSnapshot &s = snapshot();
    // The lower bound keeps the last stage out: with a cost of 0 any balance of 0 or more would
    // pass the second test. With a cost of 50, a balance of 50 is enough and 49 is not.
    return s.treeUpgradeCost >= 1 && s.mossbits >= s.treeUpgradeCost;
}

int ShowroomModel::unlockHours(qint64 minutes)
{
    // 90 minutes give 1.5 + 0.5 = 2.0 and so 2 hours; 89 give about 1.98 and so 1. Likewise 30
    // minutes give 1 and 29 give 0.
    return int(std::floor(double(minutes) / 60.0 + 0.5));
}

QVariantList ShowroomModel::layers() const
{
    QVariantList list;
    for (const domain::ShowroomLayer &layer : snapshot().layers)
        list.append(QVariantMap{{u"layerKey"_qs, layer.layerKey},
                                {u"iconEmoji"_qs, layer.iconEmoji},
                                {u"defaultSlotCount"_qs, layer.defaultSlotCount},
                                {u"unlockUsageMinutes"_qs, layer.unlockUsageMinutes},
                                {u"unlocked"_qs, layer.unlocked},
                                {u"hours"_qs, unlockHours(layer.unlockUsageMinutes)}});
    return list;
}

QString ShowroomModel::selectedLayerKey() const
{
    return m_cubit ? m_cubit->state().selectedLayerKey : u"tree"_qs;
}

bool ShowroomModel::plantsLoaded() const
{
    return m_cubit && m_cubit->state().plantsLoaded;
}

QString ShowroomModel::purchaseMessageKey(int code)
{
    // Only 0 counts as success. Codes not listed, including the -99 that purchaseSkin() sends
    // without a cubit, end in the general failure message.
    switch (code) {
    case 0:
        return u"tSHOWROOM_SHOP_PURCHASED"_qs;
    case -4:
        return u"tSHOWROOM_SHOP_INSUFFICIENT"_qs;
    case -3:
        return u"tSHOWROOM_SHOP_ALREADY_OWNED"_qs;
    default:
        return u"tSHOWROOM_SHOP_PURCHASE_FAIL"_qs;
    }
}

QVariantMap ShowroomModel::plantingAt(const QString &layerKey, int slotIndex) const
{
    // A QML binding does not rerun a method call by itself when the state changes; it has to read
    // `revision` as well. The same goes for plantsMatching() and skinsOf().
    const std::optional<domain::ShowroomPlanting> planting = snapshot().plantingAt(layerKey, slotIndex);
    if (!planting)
        return {};
    return {{u"plantId"_qs, planting->plantId}, {u"plantName"_qs, planting->plantName}};
}

QVariantList ShowroomModel::plantsMatching(const QString &search) const
{
    QVariantList list;
    if (!m_cubit)
        return list;
    const QString needle = search.toLower();
    for (const Json &plant : m_cubit->state().availablePlants) {
        const QString common = memberText(plant, "name_common");
        const QString latin = memberText(plant, "name_latin");
        // A plant is skipped only if neither name contains the text, so "ros" finds one whose
        // Latin name is "Rosa canina" whatever its common name is.
        if (!needle.isEmpty() && !common.toLower().contains(needle) && !latin.toLower().contains(needle))
            continue;
        // memberText() gives the same empty text for a missing, a null and an empty name. This
        // test keeps them apart: missing or null reaches QML as undefined, an empty name as "".
        const bool hasCommon = plant.is_object() && plant.contains("name_common") && !plant["name_common"].is_null();
        // The id goes through text, so one stored as a number and one stored as a string both
        // work; a missing id becomes 0.
        list.append(QVariantMap{{u"id"_qs, memberText(plant, "id").toLongLong()},
                                {u"nameCommon"_qs, hasCommon ? QVariant(common) : QVariant()},
                                {u"nameLatin"_qs, latin}});
    }
    return list;
}

QVariantList ShowroomModel::skinsOf(const QString &category) const
{
    const domain::ShowroomSnapshot &s = snapshot();
    // A category not named below leaves this empty: its skins are still listed, but none is marked
    // active.
    std::optional<QString> active;
    if (category == u"background")
        active = s.activeBackgroundSkin;
    else if (category == u"trunk")
        active = s.activeTrunkSkin;
    else if (category == u"ground")
        active = s.activeGroundSkin;
    else if (category == u"season_theme")
        active = s.activeSeasonTheme;
    // No active skin and an empty key are treated alike. The isEmpty() test below keeps a skin
    // with an empty key from being marked active in that case.
    const QString activeKey = active.value_or(QString());
    QVariantList list;
    for (const domain::ShowroomSkin &skin : s.shop) {
        if (skin.category != category)
            continue;
        list.append(QVariantMap{{u"skinKey"_qs, skin.skinKey},
                                {u"cost"_qs, skin.mossbitsCost},
                                {u"titleKey"_qs, skin.titleKey},
                                {u"descriptionKey"_qs, skin.descriptionKey},
                                {u"previewEmoji"_qs, skin.previewEmoji.value_or(u"🎨"_qs)},
                                {u"owned"_qs, s.ownedSkins.contains(skin.skinKey)},
                                {u"active"_qs, !activeKey.isEmpty() && skin.skinKey == activeKey}});
    }
    return list;
}

void ShowroomModel::selectLayer(const QString &layerKey)
{
    if (m_cubit)
        m_cubit->selectLayer(layerKey);
}

void ShowroomModel::reload()
{
    if (m_cubit)
        (void)m_cubit->load();
}

void ShowroomModel::upgradeTree()
{
    // This failure is sent before the call returns, so a listener must be connected before it
    // starts the action. The other actions behave the same way.
    if (!m_cubit) {
        emit upgradeFinished(-1);
        return;
    }
    (void)answer<qint64>(
        this, m_cubit, [](ShowroomCubit &cubit) { return cubit.upgradeTree(); },
        [](ShowroomModel &model, qint64 stage) { emit model.upgradeFinished(int(stage)); });
}

void ShowroomModel::plant(const QString &layerKey, qint64 plantId, int slotIndex)
{
    // The lambda below captures by copy, which copies the layer key itself although the parameter
    // is a reference. The action may still need it after this method has returned.
    if (!m_cubit) {
        emit plantFinished(false);
        return;
    }
    (void)answer<bool>(
        this, m_cubit, [=](ShowroomCubit &cubit) { return cubit.plant(layerKey, plantId, slotIndex); },
        [](ShowroomModel &model, bool planted) { emit model.plantFinished(planted); });
}

void ShowroomModel::clearSlot(const QString &layerKey, int slotIndex)
{
    if (!m_cubit) {
        emit clearFinished(false);
        return;
    }
    (void)answer<bool>(
        this, m_cubit, [=](ShowroomCubit &cubit) { return cubit.clearSlot(layerKey, slotIndex); },
        [](ShowroomModel &model, bool cleared) { emit model.clearFinished(cleared); });
}

void ShowroomModel::purchaseSkin(const QString &skinKey)
{
    if (!m_cubit) {
        // The key travels with the result so that a listener can tell which purchase was answered.
        emit purchaseFinished(skinKey, -99);
        return;
    }
    (void)answer<qint64>(
        this, m_cubit, [=](ShowroomCubit &cubit) { return cubit.purchaseSkin(skinKey); },
        [skinKey](ShowroomModel &model, qint64 code) { emit model.purchaseFinished(skinKey, int(code)); });
}

void ShowroomModel::equipSkin(const QString &skinKey)
{
    if (!m_cubit) {
        emit equipFinished(false);
        return;
    }
    (void)answer<bool>(
        this, m_cubit, [=](ShowroomCubit &cubit) { return cubit.equipSkin(skinKey); },
        [](ShowroomModel &model, bool equipped) { emit model.equipFinished(equipped); });
}

void ShowroomModel::setTreeType(const QString &type)
{
    if (!m_cubit) {
        // The type is sent back even on failure, so a listener knows which choice did not go
        // through.
        emit treeTypeFinished(type, false);
        return;
    }
    (void)answer<bool>(
        this, m_cubit, [=](ShowroomCubit &cubit) { return cubit.setTreeType(type); },
        [type](ShowroomModel &model, bool chosen) { emit model.treeTypeFinished(type, chosen); });
}

} // namespace hortana::presentation
