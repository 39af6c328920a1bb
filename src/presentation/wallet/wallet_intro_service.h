// Whether the wallet's intro tile still shows: the preference
// "wallet_mossbit_intro_dismissed", true once the user closed the tile; and the tile's own
// flag, false until the preference has been read, so the tile takes no space before.
#pragma once

#include <QCoroTask>
#include <QObject>
#include <QQmlEngine>

namespace hortana::infrastructure {
class KeyValueStore;
}

namespace hortana::presentation {

class WalletIntroService final
{
public:
    static constexpr auto dismissedKey = "wallet_mossbit_intro_dismissed";

    explicit WalletIntroService(infrastructure::KeyValueStore *store) : m_store(store) {}

    // The app's store, or the one a scene installed.
    [[nodiscard]] static WalletIntroService app();
    static void install(infrastructure::KeyValueStore *store);

    // True unless the user closed the tile; a missing entry counts as not closed.
    [[nodiscard]] QCoro::Task<bool> isVisible() const;
    QCoro::Task<> dismiss() const;

private:
    infrastructure::KeyValueStore *m_store;
};

class WalletIntroState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool visible READ visible NOTIFY visibleChanged)

public:
    // Starts reading the preference right after it is made.
    explicit WalletIntroState(QObject *parent = nullptr);

    [[nodiscard]] bool visible() const { return m_visible; }
    // Stores the close, then hides the tile.
    Q_INVOKABLE void dismiss();

signals:
    void visibleChanged();

private:
    void setVisible(bool visible);
    friend QCoro::Task<> readIntroPreference(QPointer<WalletIntroState> state);
    friend QCoro::Task<> storeIntroDismissal(QPointer<WalletIntroState> state);

    bool m_visible = false;
};

} // namespace hortana::presentation
