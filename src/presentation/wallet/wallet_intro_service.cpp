// The wallet intro tile's preference and flag.
#include "presentation/wallet/wallet_intro_service.h"

#include "app/startup/app_startup.h"
#include "infrastructure/preferences/key_value_store.h"

#include <QPointer>
#include <QTimer>

namespace hortana::presentation {

namespace {

// Decides whether the wallet's intro tile shows and remembers its closing. WalletIntroState starts
// readIntroPreference and storeIntroDismissal, which ask WalletIntroService for the stored flag
// and pass the result back through setVisible. The service is made anew for each call from the
// store held here, or else from the started app's.
infrastructure::KeyValueStore *&installedIntroStore()
{
    static infrastructure::KeyValueStore *store = nullptr;
    return store;
}

} // namespace

WalletIntroService WalletIntroService::app()
{
    if (installedIntroStore())
        return WalletIntroService(installedIntroStore());
    app::AppStartup *startup = app::AppStartup::instance();
    if (startup && startup->services().isRegistered<infrastructure::KeyValueStore>())
        return WalletIntroService(startup->services().get<infrastructure::KeyValueStore>().get());
    return WalletIntroService(nullptr);
}

void WalletIntroService::install(infrastructure::KeyValueStore *store)
{
    installedIntroStore() = store;
}

QCoro::Task<bool> WalletIntroService::isVisible() const
{
    // Without a store, or without an entry, the inner value is false and the tile shows.
    co_return !(m_store && m_store->getBool(QString::fromLatin1(dismissedKey)).value_or(false));
}

QCoro::Task<> WalletIntroService::dismiss() const
{
    // With no store nothing is kept, yet storeIntroDismissal still hides the tile for this state
    // object.
    if (!m_store)
        co_return;
    auto task = m_store->setBoolAsync(QString::fromLatin1(dismissedKey), true);
    co_await std::move(task);
}

QCoro::Task<> readIntroPreference(QPointer<WalletIntroState> state)
{
    const bool visible = co_await WalletIntroService::app().isVisible();
    // A tile gone before the answer came ignores it.
    if (state)
        state->setVisible(visible);
}

QCoro::Task<> storeIntroDismissal(QPointer<WalletIntroState> state)
{
    co_await WalletIntroService::app().dismiss();
    // The tile may be destroyed during the wait; the QPointer is then null.
    if (state)
        state->setVisible(false);
}

WalletIntroState::WalletIntroState(QObject *parent)
    : QObject(parent)
{
    // The zero timer lets the constructor return before the read starts, and the context object
    // cancels it if the state is destroyed first.
    QTimer::singleShot(0, this, [this] { (void)readIntroPreference(this); });
}

void WalletIntroState::dismiss()
{
    (void)storeIntroDismissal(this);
}

void WalletIntroState::setVisible(bool visible)
{
    if (m_visible == visible)
        return;
    m_visible = visible;
    emit visibleChanged();
}

} // namespace hortana::presentation
