// The signed-in user's Mossbit balance for the app-bar chip, told only when the balance
// itself changes, and the amounts of the not-enough dialog.
#pragma once

#include "application/core/state_holder.h"
#include "application/user/user_cubit.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>

namespace hortana::presentation {

class MossbitBalance final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int balance READ balance NOTIFY balanceChanged)
    // The minutes of active use that earn one Mossbit: the user's rate, 4 while no user is loaded.
    Q_PROPERTY(int minutesPerMossbit READ minutesPerMossbit NOTIFY userPresenceChanged)

public:
    static MossbitBalance &instance();
    static MossbitBalance *create(QQmlEngine *, QJSEngine *engine);

    // No user or no balance counts as 0.
    [[nodiscard]] int balance() const { return m_balance; }
    [[nodiscard]] int minutesPerMossbit() const;

    // Follows a user state (the app's, or a scene's own); nullptr stops following.
    void follow(const application::Cubit<application::UserState> *users);

    // The chip's text: the plain digits below 10000, else whole thousands and "k"; then " ₥".
    Q_INVOKABLE static QString pillText(int amount);
    // An amount as the dialog writes it.
    Q_INVOKABLE static QString amountText(int amount);
    // What is missing to pay `price`: price − balance within 0..price.
    Q_INVOKABLE static int missingAmount(int balance, int price);

signals:
    void balanceChanged();
    void userPresenceChanged();

private:
    MossbitBalance() = default;
    void read();

    QPointer<const application::Cubit<application::UserState>> m_users;
    QMetaObject::Connection m_connection;
    int m_balance = 0;
    bool m_hasUser = false;
};

} // namespace hortana::presentation
