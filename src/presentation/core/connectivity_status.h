// The cloud connection as the screens show it: online, offline or not known yet, and
// each return online after being offline.
#pragma once

#include <QObject>
#include <QQmlEngine>

namespace hortana::app {
class ConnectivityService;
}

namespace hortana::presentation {

class ConnectivityStatus final : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(Connectivity)
    QML_SINGLETON
    Q_PROPERTY(QString status READ status NOTIFY statusChanged)
    Q_PROPERTY(bool online READ online NOTIFY statusChanged)

public:
    static ConnectivityStatus &instance();
    static ConnectivityStatus *create(QQmlEngine *, QJSEngine *engine);

    // "unknown", "online" or "offline".
    [[nodiscard]] QString status() const { return m_status; }
    [[nodiscard]] bool online() const { return m_status == u"online"; }

    // True online; otherwise shows `message` (or the no-internet text) as a snack bar
    // and gives false. The one Connectivity singleton answers both what the screens
    // show and what an action that needs the cloud asks first.
    Q_INVOKABLE bool requireOnlineOrShowSnackbar(const QString &message = {}) const;

    // Follows the app's connectivity service when one is running; a scene sets the status itself.
    void follow(app::ConnectivityService *service);
    void setStatus(const QString &status);

signals:
    void statusChanged();
    void reconnected();

private:
    ConnectivityStatus() = default;

    QString m_status = QStringLiteral("unknown");
    bool m_following = false;
};

} // namespace hortana::presentation
