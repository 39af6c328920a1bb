// One running app per user: the first start listens on a local socket in the
// user's runtime folder; a later start hands its link (or just a wake-up) to
// it and ends.
#pragma once

#include "app/deeplinks/share_intent_service.h"

#include <QLocalServer>
#include <QObject>
#include <QUrl>

#include <optional>

class QLocalSocket;

namespace hortana::app {

class SingleInstance final : public QObject
{
    Q_OBJECT

public:
    // Longest message a peer may send; longer ones are dropped.
    static constexpr qsizetype maxMessageBytes = 8192;
    // How long a second start waits for the running app to take its message; a loaded
    // machine may keep a busy window from answering for a few seconds.
    static constexpr int answerTimeoutMs = 10000;

    // `name`: the socket's name; by default a path in the user's runtime folder.
    explicit SingleInstance(QString name = defaultName(), QObject *parent = nullptr);
    ~SingleInstance() override;

    [[nodiscard]] static QString defaultName();

    // Tries to hand `link` (none: only bring the window up) to a running app;
    // true when one took it within `timeoutMs`.
    [[nodiscard]] bool sendToRunning(const std::optional<QUrl> &link, int timeoutMs = answerTimeoutMs);
    // Hands shared content to a running app; true when one took it within `timeoutMs`.
    [[nodiscard]] bool sendShareToRunning(const SharedIntentPayload &payload, int timeoutMs = answerTimeoutMs);
    // Becomes the running app; false when the socket cannot be taken.
    [[nodiscard]] bool listen();
    [[nodiscard]] bool isListening() const { return m_server.isListening(); }
    // After a failed listen(): another start holds the socket (though it did not take a message).
    [[nodiscard]] bool heldByAnother() const { return m_heldByAnother; }

signals:
    void linkReceived(const QUrl &link);
    void activationRequested();
    void shareReceived(const hortana::app::SharedIntentPayload &payload);

private:
    bool send(const QByteArray &message, int timeoutMs);
    void onConnection();
    void readFrom(QLocalSocket *socket);

    QString m_name;
    QLocalServer m_server;
    bool m_heldByAnother = false;
};

} // namespace hortana::app
