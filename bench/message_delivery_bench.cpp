// Direct message delivery through a running dev cloud: two signed-in clients, A sends 300
// messages one at a time, and the time from A's send to B's conversation model holding the
// message is measured (p50, p99), beside the bare change stream (no model) as the baseline
// of the same run, for a conversation of 20 and of 1,000 earlier messages. The goal for the
// short one on loopback: p50 under 20 ms, p99 under 100 ms.
//
//   message_delivery_bench [DEV_CLOUD_DATA_DIR]   (default: the test fixture's folder)
#include "bench_await.h"
#include "bench_wait.h"
#include "dev_cloud_database.h"

#include "app/messages/message_service.h"
#include "app/navigation/scheduler.h"
#include "domain/community/conversation_id_helper.h"
#include "infrastructure/cloud/memory_session_store.h"
#include "infrastructure/cloud/supabase_cloud_service.h"
#include "presentation/messages/conversation_messages_model.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QUuid>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

using namespace hortana;
using bench::await;
using bench::waitUntil;
using infrastructure::CloudQuery;
using Json = nlohmann::ordered_json;

namespace {

// Also the "of" figure in the report. With all 300 delivered, p99 is the 297th smallest time.
constexpr int sends = 300;

// The message service is built on the cloud object, so it is declared after it and destroyed
// first. Both are held by pointer, so moving a Client leaves the objects at their addresses.
struct Client
{
    std::shared_ptr<infrastructure::SupabaseCloudService> cloud;
    std::unique_ptr<app::MessageService> messages;
    QString id;
};

// Reads only the header block, which ends at the first empty line, and expects CRLF line ends. The
// match ignores case and the first hit wins: for "To: x" the name's 2 characters plus colon and
// space are cut, leaving "x". An absent header gives an empty string.
QString mailHeader(const QString &mail, const QString &name)
{
    for (const QString &line : mail.split(u"\r\n"_qs)) {
        if (line.isEmpty())
            break;
        if (line.startsWith(name + u": "_qs, Qt::CaseInsensitive))
            return line.mid(name.size() + 2).trimmed();
    }
    return {};
}

// A new confirmed user, signed in on a client of its own.
Client signedIn(const QString &url, const QString &anonKey, const QString &mailDir, const QString &label)
{
    Client client;
    // Each client gets a session store of its own, so two users can be signed in side by side in
    // one process.
    client.cloud = std::make_shared<infrastructure::SupabaseCloudService>(
        infrastructure::CloudConfig{QUrl(url), anonKey}, std::make_unique<infrastructure::MemorySessionStore>());
    await(bench::unit(client.cloud->initialize()));
    // The random part keeps addresses apart between runs against the same cloud, and lets the
    // search below find this user's mail by its recipient alone.
    const QString email = u"bench-%1-%2@hortana.local"_qs.arg(label, QUuid::createUuid().toString(QUuid::Id128).left(10));
    const QString password = u"secret-bench-%1"_qs.arg(label);
    (void)await(client.cloud->auth().signUp(email, password));
    QDir dir(mailDir);
    QString code;
    // The folder is read once, without waiting, so the mail must be there when signUp returns.
    // Names are taken from last to first, and the search stops at the first mail sent to this
    // address.
    for (const QString &name : dir.entryList({u"*-signup-*.eml"_qs}, QDir::Files, QDir::Name | QDir::Reversed)) {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(file.readAll());
        if (mailHeader(text, u"To"_qs).compare(email, Qt::CaseInsensitive) == 0) {
            code = mailHeader(text, u"X-Hortana-Code"_qs);
            break;
        }
    }
    (void)await(client.cloud->auth().verifyOtp(infrastructure::OtpType::Signup, email, code));
    client.id = await(client.cloud->auth().signInWithPassword(email, password)).user.id;
    client.messages = std::make_unique<app::MessageService>(*client.cloud, [] {});
    return client;
}

// Takes a copy, so sorting leaves the caller's series in order. The rank is rounded to the nearest
// index: for 300 values p50 gives 0.5 × 299 + 0.5 = 150, the 151st smallest. An empty series gives
// 0.
double percentile(std::vector<double> values, double p)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, size_t(p * double(values.size() - 1) + 0.5))];
}

// The percentiles cover delivered messages only; the count at the end of the line shows how many
// of the sends they stand for.
void report(const char *what, int history, const std::vector<double> &ms)
{
    std::printf("message_delivery_bench: %-14s %5d earlier messages: p50 %7.2f ms  p99 %7.2f ms  (%zu of %d)\n", what,
                history, percentile(ms, 0.5), percentile(ms, 0.99), ms.size(), sends);
}

// Times each of `sends` messages from A's send until `arrived(text)` holds on B's side.
std::vector<double> timeDeliveries(Client &a, Client &b, const QString &round, const std::function<bool(const QString &)> &arrived)
{
    std::vector<double> ms;
    for (int i = 0; i < sends; ++i) {
        // The number makes each text unique within its round. Arrival is judged by text alone, so
        // a repeated text would count as arrived at once.
        const QString text = u"%1 %2"_qs.arg(round).arg(i);
        QElapsedTimer timer;
        timer.start();
        (void)await(a.messages->sendMessage(b.id, text));
        // Arrival is first checked after A's send has returned, so a message that reaches B sooner
        // is still charged with the whole send. One that does not show within 5 s is left out of
        // the series, not entered as 5,000 ms.
        if (waitUntil([&] { return arrived(text); }, 5000))
            ms.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    return ms;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const std::optional<bench::DevCloudSettings> devCloud = bench::runningDevCloud(argc, argv, "message_delivery_bench");
    if (!devCloud)
        return 2;
    const QString &url = devCloud->url;
    const auto env = [&devCloud](const char *key) { return devCloud->value(key); };
    try {
        // Two new users whose conversation holds `history` messages of A's.
        const auto conversationOf = [&](int history, const QString &label) {
            // Fresh users for each measurement give a conversation holding exactly `history`
            // messages, untouched by earlier rounds.
            std::pair<Client, Client> users{
                signedIn(url, env("HORTANA_CLOUD_ANON_KEY"), env("HORTANA_CLOUD_MAIL_DIR"), u"a-"_qs + label),
                signedIn(url, env("HORTANA_CLOUD_ANON_KEY"), env("HORTANA_CLOUD_MAIL_DIR"), u"b-"_qs + label)};
            const QString id = domain::ConversationIdHelper::generate(users.first.id, users.second.id);
            // Rows go straight into the table, each awaited before the next, so they are stored in
            // order. Their "earlier 0", "earlier 1" texts cannot match a timed "stream 0" or
            // "model 0".
            for (int i = 0; i < history; ++i) {
                Json row{{"conversation_id", id.toStdString()}, {"sender_id", users.first.id.toStdString()},
                         {"receiver_id", users.second.id.toStdString()}, {"content", "earlier " + std::to_string(i)}};
                (void)await(users.first.cloud->execute(CloudQuery::from(u"messages"_qs).insert(row)));
            }
            return std::pair(std::move(users), id);
        };
        for (const int history : {20, 1000}) {
            // The bare stream: B follows the conversation, no model.
            {
                auto [users, conversation] = conversationOf(history, u"stream%1"_qs.arg(history));
                Client &a = users.first;
                Client &b = users.second;
                // The stream must stay alive through the measurement: the handler below is
                // connected to it and ends with it.
                std::unique_ptr<infrastructure::CloudChangeStream> stream = b.messages->streamMessages(conversation);
                QString newest;
                QObject::connect(stream.get(), &infrastructure::CloudChangeStream::rowsChanged, [&newest](const Json &rows) {
                    const QList<infrastructure::MessageModel> messages = app::MessageService::messagesOf(rows);
                    // Takes the first message as the newest, so the measurement rests on
                    // messagesOf putting the latest one in front.
                    newest = messages.isEmpty() ? QString() : messages.first().text;
                });
                // The history is never empty, so a non-empty text means the first rows have come
                // in. Sending starts after that, which keeps the stream's start-up out of the
                // times.
                waitUntil([&] { return !newest.isEmpty(); }, 10000);
                report("stream", history, timeDeliveries(a, b, u"stream"_qs, [&](const QString &text) { return newest == text; }));
            }

            // The conversation's model on B's side, in a conversation of its own.
            auto [users, conversation] = conversationOf(history, u"model%1"_qs.arg(history));
            Client &a = users.first;
            Client &b = users.second;
            presentation::ConversationMessagesModel::Backend backend;
            // This and the callbacks below hold B by reference, so the backend must not be used
            // after this round's users are gone.
            backend.userId = [&b] { return b.id; };
            backend.now = [] { return QDateTime::currentDateTime(); };
            backend.scheduler = std::make_shared<app::QtScheduler>();
            backend.language = [] { return u"en"_qs; };
            backend.messagesOf = &app::MessageService::messagesOf;
            backend.fetchPage = [&b](QString id, std::optional<QDateTime> before) {
                return b.messages->fetchMessagesPage(std::move(id), std::move(before));
            };
            backend.stream = [&b](QString id) { return b.messages->streamMessages(id); };
            presentation::ConversationMessagesModel::install(backend);
            {
                presentation::ConversationMessagesModel model;
                // The conversation and the other user are set before start(), which begins the
                // loading awaited below.
                model.setConversationId(conversation);
                model.setOtherUserId(a.id);
                model.start();
                waitUntil([&] { return model.rowCount() > 0; }, 10000);
                // Row 0 is taken as the newest message. An empty model gives an empty string,
                // which equals none of the sent texts.
                const auto newestInModel = [&model] {
                    return model.rowCount() > 0
                               ? model.data(model.index(0), presentation::ConversationMessagesModel::ContentRole).toString()
                               : QString();
                };
                report("model", history,
                       timeDeliveries(a, b, u"model"_qs, [&](const QString &text) { return newestInModel() == text; }));
            }
            // Takes the backend out while B still exists; the model that used it was destroyed at
            // the end of the block above.
            presentation::ConversationMessagesModel::install(std::nullopt);
        }
    } catch (const std::exception &error) {
        // Errors from any awaited step end here with exit code 1, while 2 means that no running
        // dev cloud was found.
        std::fprintf(stderr, "message_delivery_bench: %s\n", error.what());
        return 1;
    }
    return 0;
}
