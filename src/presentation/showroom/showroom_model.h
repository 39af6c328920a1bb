// The showroom page's state for its page, board and sheets: a fresh showroom cubit that
// loads at once and is closed with the page, the snapshot read for QML, and the actions,
// each of which reports its result once it has been answered.
#pragma once

#include "application/showroom/showroom_cubit.h"

#include <QObject>
#include <QQmlEngine>
#include <QVariantList>

#include <functional>
#include <memory>
#include <optional>

namespace hortana::presentation {

class ShowroomModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(int treeStage READ treeStage NOTIFY changed)
    // Empty until a type is chosen.
    Q_PROPERTY(QString treeType READ treeType NOTIFY changed)
    Q_PROPERTY(int balance READ balance NOTIFY changed)
    Q_PROPERTY(int upgradeCost READ upgradeCost NOTIFY changed)
    Q_PROPERTY(bool treeAtLastStage READ treeAtLastStage NOTIFY changed)
    Q_PROPERTY(bool upgradeAffordable READ upgradeAffordable NOTIFY changed)
    // Each {layerKey, iconEmoji, defaultSlotCount, unlockUsageMinutes, unlocked, hours}, in the
    // back end's order.
    Q_PROPERTY(QVariantList layers READ layers NOTIFY changed)
    Q_PROPERTY(QString selectedLayerKey READ selectedLayerKey NOTIFY changed)
    Q_PROPERTY(bool plantsLoaded READ plantsLoaded NOTIFY changed)
    // Bumped on every state, for lookups that read the snapshot.
    Q_PROPERTY(int revision READ revision NOTIFY changed)

public:
    using CubitFactory = std::function<std::shared_ptr<application::ShowroomCubit>()>;
    // A scene's cubits in place of the container's; none: the container's again.
    static void install(std::optional<CubitFactory> factory);

    explicit ShowroomModel(QObject *parent = nullptr);
    ~ShowroomModel() override;

    [[nodiscard]] const domain::ShowroomSnapshot &snapshot() const;
    [[nodiscard]] bool loading() const;
    [[nodiscard]] int treeStage() const;
    [[nodiscard]] QString treeType() const;
    [[nodiscard]] int balance() const;
    [[nodiscard]] int upgradeCost() const;
    [[nodiscard]] bool treeAtLastStage() const;
    [[nodiscard]] bool upgradeAffordable() const;
    [[nodiscard]] QVariantList layers() const;
    [[nodiscard]] QString selectedLayerKey() const;
    [[nodiscard]] bool plantsLoaded() const;
    [[nodiscard]] int revision() const { return m_revision; }

    // Whole hours, halves rounded up.
    [[nodiscard]] static int unlockHours(qint64 minutes);
    // The message of a purchase's result code.
    Q_INVOKABLE static QString purchaseMessageKey(int code);

    // The planting in that slot as {plantId, plantName}, or an empty map.
    Q_INVOKABLE QVariantMap plantingAt(const QString &layerKey, int slotIndex) const;
    // The placeable plants as {id, nameCommon, nameLatin} whose common or Latin name contains
    // `search`, case ignored on both sides and the search taken as typed; all of them for "".
    Q_INVOKABLE QVariantList plantsMatching(const QString &search) const;
    // The shop's skins of one category as {skinKey, cost, titleKey, descriptionKey,
    // previewEmoji, owned, active}, in the back end's order.
    Q_INVOKABLE QVariantList skinsOf(const QString &category) const;

    Q_INVOKABLE void selectLayer(const QString &layerKey);
    Q_INVOKABLE void reload();
    Q_INVOKABLE void upgradeTree();
    Q_INVOKABLE void plant(const QString &layerKey, qint64 plantId, int slotIndex);
    Q_INVOKABLE void clearSlot(const QString &layerKey, int slotIndex);
    Q_INVOKABLE void purchaseSkin(const QString &skinKey);
    Q_INVOKABLE void equipSkin(const QString &skinKey);
    Q_INVOKABLE void setTreeType(const QString &type);

signals:
    void changed();
    // Sent only while the model lives, once the back end answered.
    void upgradeFinished(int result);
    void plantFinished(bool planted);
    void clearFinished(bool cleared);
    void purchaseFinished(const QString &skinKey, int code);
    void equipFinished(bool equipped);
    void treeTypeFinished(const QString &type, bool chosen);

private:
    std::shared_ptr<application::ShowroomCubit> m_cubit;
    int m_revision = 0;
};

} // namespace hortana::presentation
