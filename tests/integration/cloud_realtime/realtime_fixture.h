// Shared ground of the realtime integration tests: the watched test table,
// a recorder of a change stream, the TCP relay the tests cut (support), and
// an auth stand-in whose session (and token) the test sets.
#pragma once

#include "infrastructure/cloud/cloud_change_stream.h"
#include "integration/cloud_client/cloud_client_fixture.h"
#include "support/tcp_relay.h"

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
