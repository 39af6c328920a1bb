// The followed Mossbit balance and the amount texts.
#include "presentation/wallet/mossbit_balance.h"

#include "app/startup/app_startup.h"
#include "presentation/shared/shared_singleton.h"

#include <algorithm>
#include <climits>

namespace hortana::presentation {

// Keeps an int copy of the followed user's Mossbits and signals only when that number or the
// presence of a user changes. create() ties the one shared object to the app's user cubit,
// follow() switches the source, and read() runs after each state change. The amount functions are
// static and use none of this.
MossbitBalance &MossbitBalance::instance()
{
    static auto *balance = new MossbitBalance();
    return *balance;
}

MossbitBalance *MossbitBalance::create(QQmlEngine *, QJSEngine *engine)
{
    MossbitBalance &shared = instance();
    // A source set earlier through follow() is kept, so a scene can bring its own before QML asks
    // for the singleton.
    if (!shared.m_users) {
        if (app::AppStartup *startup = app::AppStartup::instance();
            startup && startup->services().isRegistered<application::UserCubit>())
            shared.follow(startup->services().get<application::UserCubit>().get());
    }
    return sharedSingleton<MossbitBalance>(engine);
}

void MossbitBalance::follow(const application::Cubit<application::UserState> *users)
{
    disconnect(m_connection);
    m_users = users;
    if (users)
        m_connection = connect(users, &application::StateHolder::stateChanged, this, &MossbitBalance::read);
    // Read at once, so the balance fits the new source without waiting for its next change; with
    // nullptr it falls to 0.
    read();
}

void MossbitBalance::read()
{
    // The conditional yields a copy of the optional, so a signal handler that changes the state
    // cannot alter it half way through.
    const auto &user = m_users ? m_users->state().user : std::nullopt;
    if (user.has_value() != m_hasUser) {
        m_hasUser = user.has_value();
        emit userPresenceChanged();
    }
    // A balance beyond the int range is held at its limit instead of wrapping.
    const int next = user ? int(std::clamp<qint64>(user->mossbits, INT_MIN, INT_MAX)) : 0;
    // Other fields of the user record change often (last seen, usage time): the chip follows the balance alone.
    if (next == m_balance)
        return;
    m_balance = next;
    emit balanceChanged();
}

int MossbitBalance::minutesPerMossbit() const
{
    // What the earnings card says while no user record is loaded.
    constexpr int rateWithoutUser = 4;
    return m_hasUser ? domain::CustomUser::minutesPerMossbit : rateWithoutUser;
}

QString MossbitBalance::pillText(int amount)
{
    // The division cuts and does not round: 12999 reads "12k".
    const QString number = amount < 10000 ? QString::number(amount) : QString::number(amount / 1000) + u'k';
    return number + u" \u20A5"_qs;
}

QString MossbitBalance::amountText(int amount)
{
    return QString::number(amount) + u" \u20A5"_qs;
}

int MossbitBalance::missingAmount(int balance, int price)
{
    if (price <= 0)
        return 0;
    // Subtracted in 64 bits, as a very low balance could overflow int. Price 500 gives 380 with
    // balance 120 and 0 with 800. The check above keeps the upper bound from falling below the
    // lower one, which clamp requires.
    return int(std::clamp<qint64>(qint64(price) - balance, 0, price));
}

} // namespace hortana::presentation
