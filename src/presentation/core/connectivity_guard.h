// Actions that need the cloud ask here first: offline they are refused at once with a
// floating snack bar instead of failing later.
#pragma once

#include <QObject>
#include <QQmlEngine>

#include <memory>

namespace hortana::app {
class ConnectivityCubit;
}

namespace hortana::presentation {

// True when the connectivity cubit's state is online; otherwise shows `message` (the
// translation of "tNO_INTERNET" when empty) as a floating snack bar and gives false.
[[nodiscard]] bool requireOnlineOrShowSnackbar(const QString &message = {});

// The same check as an object; QML reaches it through the Connectivity singleton
// (ConnectivityStatus): Connectivity.requireOnlineOrShowSnackbar(qsTr("tKEY")).
class ConnectivityGuard final : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    Q_INVOKABLE bool requireOnlineOrShowSnackbar(const QString &message = {}) const;

    // The cubit the check reads instead of the app's (a test scene's); null gives the app's back.
    static void install(std::shared_ptr<app::ConnectivityCubit> cubit);
};

} // namespace hortana::presentation
