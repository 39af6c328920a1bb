// Shared ground of the realtime integration tests: the watched test table,
// a recorder of a change stream, a TCP relay the tests can cut, and an auth
// stand-in whose session (and token) the test sets.
#pragma once

#include "infrastructure/cloud/cloud_change_stream.h"
#include "integration/cloud_client/cloud_client_fixture.h"

#include <QTcpServer>
#include <QTcpSocket>

#include <functional>

namespace hortana::test {

// Every list and error a change stream gave, in order.
class StreamRecorder final : public QObject
{
public:
    explicit StreamRecorder(std::unique_ptr<infrastructure::CloudChangeStream> stream);

    // Waits (events running) until the latest list satisfies `test`; false after `timeoutMs`.
    [[nodiscard]] bool waitForRows(const std::function<bool(const nlohmann::ordered_json &)> &test,
                                   int timeoutMs = 10000);
    [[nodiscard]] bool waitForError(int timeoutMs = 10000);

    std::unique_ptr<infrastructure::CloudChangeStream> stream;
    QList<nlohmann::ordered_json> lists;
    QStringList errors;
};

// Relays TCP connections to the local cloud until told to cut them.
class TcpRelay final : public QObject
{
public:
    explicit TcpRelay(quint16 targetPort);
    [[nodiscard]] quint16 port() const { return m_server.serverPort(); }
    // Drops every relayed connection at once, without a close handshake.
    void cutAll();

private:
    QTcpServer m_server;
    quint16 m_target;
    QList<QTcpSocket *> m_sockets;
};

class RealtimeStreamTest : public CloudClientTest
{
protected:
    static void SetUpTestSuite();

    // The rows of `rows` (a list) whose "topic" is `topic`, as their "body" texts.
    [[nodiscard]] static QStringList bodies(const Json &rows);
    // An access token of the local cloud for `userId`, expiring in `seconds`.
    [[nodiscard]] static QString tokenFor(const QString &userId, qint64 seconds);
    // A fresh topic text, so tests never see each other's rows.
    [[nodiscard]] static QString freshTopic();
    // Inserts a note as `cloud`'s user and gives its id.
    [[nodiscard]] static qint64 addNote(infrastructure::SupabaseCloudService &cloud, const QString &topic,
                                        const QString &body, bool shared);
};

} // namespace hortana::test
