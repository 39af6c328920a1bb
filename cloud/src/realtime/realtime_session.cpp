// One client of the realtime endpoint.
#include "realtime/realtime_session.h"

#include "auth/jwt.h"
#include "core/future_result.h"
#include "db/pg_connection.h"
#include "realtime/realtime_hub.h"
#include "realtime/realtime_rows.h"
#include "rest/rest_error.h"

#include <QDateTime>
#include <QDebug>
#include <QUrlQuery>
#include <QWebSocket>
#include <QtConcurrent>

#include <atomic>
#include <variant>

namespace hortana::cloud {

namespace {

using Json = nlohmann::ordered_json;

// Serves one WebSocket client: incoming messages are decoded and pass through handle(), which
// joins, leaves, re-authorizes or broadcasts on channels kept by topic. A join enters m_channels
// only after a hub worker has checked its subscriptions. Changes from the hub go through
// onChange() into a single queue, from which deliverNext() re-reads one row at a time as the
// subscriber and finishDelivery() sends the outcome. Each subscription's visible set, shared by
// its queued copies, records the keys the client can see and decides whether a vanished row is
// reported. Workers use copies, and their answers return through onResult().
std::atomic<qint64> nextSubscriptionId{1};

std::string text(const QString &value)
{
    return value.toStdString();
}

// A missing field, a value that is not a string and an object that is no JSON object at all give a
// null QString, so callers need only test for emptiness.
QString stringOf(const Json &object, const char *key)
{
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
}

// "messages-<user id>" carries one user's messages: only that user (or the
// server's own role) may listen to it.
bool mayJoin(const QString &topic, const Caller &caller)
{
    // Drops the prefix up to the first colon: "realtime:messages-42" becomes "messages-42".
    // Without a colon indexOf() gives -1, and mid(0) keeps the whole topic.
    const QString name = topic.mid(topic.indexOf(u':') + 1);
    if (!name.startsWith(u"messages-"_qs) || caller.role == u"service_role"_qs)
        return true;
    const auto sub = caller.claims.find("sub");
    // "messages-" is 9 characters long, so mid(9) leaves the user id, which is compared with the
    // token's "sub" regardless of case.
    return sub != caller.claims.end() && sub->is_string() &&
           name.mid(9).compare(QString::fromStdString(sub->get<std::string>()), Qt::CaseInsensitive) == 0;
}

// The payload names the channel without its topic prefix, "realtime:room" as "room". Both refs
// stay empty; a caller that wants the join ref sets it afterwards.
PhoenixFrame systemFrame(const QString &topic, const QString &status, const QString &extension,
                         const QString &message)
{
    return PhoenixFrame{topic, u"system"_qs,
                        Json{{"status", text(status)},
                             {"extension", text(extension)},
                             {"message", text(message)},
                             {"channel", text(topic.mid(topic.indexOf(u':') + 1))}},
                        std::nullopt, std::nullopt};
}

} // namespace

RealtimeSession::RealtimeSession(RealtimeHub &hub, std::unique_ptr<QWebSocket> socket)
    : m_hub(hub)
    , m_socket(std::move(socket))
    , m_apiKey(QUrlQuery(m_socket->requestUrl()).queryItemValue(u"apikey"_qs, QUrl::FullyDecoded).toUtf8())
{
    // The key in the URL wins over the header. It is kept for the session's life, as join() falls
    // back on it when a frame brings no token of its own.
    if (m_apiKey.isEmpty())
        m_apiKey = m_socket->request().rawHeader("apikey");
    // Channel frames are small; a client cannot make the server buffer more.
    m_socket->setMaxAllowedIncomingMessageSize(maxMessageBytes);
    m_socket->setMaxAllowedIncomingFrameSize(maxMessageBytes);
    connect(m_socket.get(), &QWebSocket::textMessageReceived, this, &RealtimeSession::onText);
    connect(m_socket.get(), &QWebSocket::binaryMessageReceived, this, &RealtimeSession::onBinary);
    connect(m_socket.get(), &QWebSocket::disconnected, this, [this] {
        // The flag lets finished() go out at most once, as the hub answers it by removing the
        // session and scheduling its deletion.
        if (!std::exchange(m_finished, true))
            Q_EMIT finished();
    });
    // Each text or binary message restarts this timer, so it fires only after idleTimeoutMs
    // without one. Frames sent to the client do not count.
    m_idle.setSingleShot(true);
    m_idle.setInterval(idleTimeoutMs);
    connect(&m_idle, &QTimer::timeout, this, [this] { m_socket->close(QWebSocketProtocol::CloseCodeGoingAway); });
    m_idle.start();
    const QString vsn = QUrlQuery(m_socket->requestUrl()).queryItemValue(u"vsn"_qs, QUrl::FullyDecoded);
    // An unsupported version leaves no serializer. The socket may still deliver messages until the
    // close is through, which is why onText(), onBinary() and send() test for it.
    m_serializer = PhoenixSerializer::forVsn(vsn);
    if (!m_serializer)
        refuse(QWebSocketProtocol::CloseCodeProtocolError,
               u"unsupported protocol version \"%1\": use vsn 1.0.0 or 2.0.0"_qs.arg(vsn.left(40)));
}

RealtimeSession::~RealtimeSession()
{
    // The channels go first, and their expiry timers with them. The socket's signals are then cut
    // off before abort(), so that "disconnected" cannot call back into a session being destroyed.
    m_channels.clear();
    if (m_socket) {
        m_socket->disconnect(this);
        m_socket->abort();
    }
}

void RealtimeSession::send(const PhoenixFrame &frame)
{
    // Frames for a closing or closed socket are dropped silently, so the asynchronous callbacks
    // can send without checking the connection themselves.
    if (!m_serializer || m_socket->state() != QAbstractSocket::ConnectedState)
        return;
    // The serializer decides between text and binary; a frame it cannot encode is skipped and the
    // connection stays open.
    const std::optional<PhoenixSerializer::Message> message = m_serializer->encode(frame);
    if (!message)
        return;
    if (message->binary)
        m_socket->sendBinaryMessage(message->data);
    else
        m_socket->sendTextMessage(QString::fromUtf8(message->data));
}

void RealtimeSession::refuse(QWebSocketProtocol::CloseCode code, const QString &reason)
{
    // A close reason has room for 123 bytes.
    QByteArray bytes = reason.toUtf8();
    // Shortens by characters but measures in UTF-8 bytes, because a character may take several. A
    // plain ASCII reason of 130 characters loses its last 7.
    QString fitting = reason;
    while (bytes.size() > 123) {
        fitting.chop(1);
        bytes = fitting.toUtf8();
    }
    m_socket->close(code, fitting);
}

void RealtimeSession::onText(const QString &message)
{
    m_idle.start();
    if (!m_serializer)
        return;
    const auto decoded = m_serializer->decodeText(message.toUtf8());
    // A message that cannot be decoded ends the whole connection, not just one channel, as there
    // is no frame to reply to.
    if (const QString *error = std::get_if<QString>(&decoded)) {
        refuse(QWebSocketProtocol::CloseCodeWrongDatatype, *error);
        return;
    }
    handle(std::get<PhoenixFrame>(decoded));
}

void RealtimeSession::onBinary(const QByteArray &bytes)
{
    m_idle.start();
    if (!m_serializer)
        return;
    const auto decoded = m_serializer->decodeBinary(bytes);
    if (const QString *error = std::get_if<QString>(&decoded)) {
        refuse(QWebSocketProtocol::CloseCodeDatatypeNotSupported, *error);
        return;
    }
    handle(std::get<PhoenixFrame>(decoded));
}

void RealtimeSession::handle(const PhoenixFrame &frame)
{
    // Heartbeats are answered before the channel lookup, since "phoenix" is a topic no client has
    // to join. Their arrival has already restarted the idle timer.
    if (frame.topic == u"phoenix"_qs && frame.event == u"heartbeat"_qs) {
        send(PhoenixFrame::reply(frame, u"ok"_qs));
        return;
    }
    if (frame.event == u"phx_join"_qs) {
        join(frame);
        return;
    }
    // From here on the topic must be joined, so the handlers below may rely on the channel
    // existing. A topic whose join is still being checked counts as unmatched.
    const auto channel = m_channels.value(frame.topic);
    if (!channel) {
        send(PhoenixFrame::reply(frame, u"error"_qs, Json{{"reason", "unmatched topic"}}));
        return;
    }
    if (frame.event == u"phx_leave"_qs)
        leave(frame);
    else if (frame.event == u"access_token"_qs)
        updateToken(frame);
    else if (frame.event == u"broadcast"_qs) {
        // The hub delivers to the sessions within this call, so a sender that asked for its own
        // broadcasts gets its copy before the "ok" reply.
        m_hub.broadcast(frame, this);
        // A binary push without a ref expects no answer.
        if (frame.ref)
            send(PhoenixFrame::reply(frame, u"ok"_qs));
    } else
        send(PhoenixFrame::reply(frame, u"error"_qs, Json{{"reason", text(u"unsupported event "_qs + frame.event)}}));
}

// Wraps the token in a request with a bearer header so that it is verified by the same code as any
// HTTP request. The result is the caller, or the reason text to send to the client.
std::variant<Caller, QString> RealtimeSession::callerOf(const QByteArray &token) const
{
    HttpRequest request;
    request.headers.insert("authorization", "Bearer " + token);
    try {
        return Caller::fromRequest(request, m_hub.config().jwtSecret);
    } catch (const RestError &e) {
        // Expiry is asked about only after verification has failed, so that the client gets a
        // distinct message for it.
        if (Jwt::isExpired(token, m_hub.config().jwtSecret))
            return u"InvalidJWTToken: Token has expired"_qs;
        return u"InvalidJWTToken: "_qs + e.message();
    }
}

void RealtimeSession::join(const PhoenixFrame &frame)
{
    QByteArray token = stringOf(frame.payload, "access_token").toUtf8();
    if (token.isEmpty())
        token = m_apiKey;
    const auto verified = callerOf(token);
    if (const QString *reason = std::get_if<QString>(&verified)) {
        send(PhoenixFrame::reply(frame, u"error"_qs, Json{{"reason", text(*reason)}}));
        return;
    }
    auto channel = std::make_shared<Channel>();
    // The join ref marks this particular join: queued deliveries carry it, and deliverNext() drops
    // those whose ref no longer matches the channel. A join without one uses the frame's own ref.
    channel->joinRef = frame.joinRef ? frame.joinRef : frame.ref;
    channel->caller = std::get<Caller>(verified);
    if (!mayJoin(frame.topic, channel->caller)) {
        send(PhoenixFrame::reply(frame, u"error"_qs,
                                 Json{{"reason", "Unauthorized: you may not listen to this channel"}}));
        return;
    }
    const Json config = frame.payload.value("config", Json::object());
    channel->broadcastSelf = config.value("broadcast", Json::object()).value("self", false);
    try {
        for (const Json &entry : config.value("postgres_changes", Json::array())) {
            Subscription subscription;
            // The counter is shared by all sessions of the process, so an id is not used twice
            // while it runs.
            subscription.id = nextSubscriptionId++;
            subscription.event = stringOf(entry, "event");
            subscription.table = stringOf(entry, "table");
            const QString schema = stringOf(entry, "schema");
            if (subscription.event.isEmpty())
                subscription.event = u"*"_qs;
            // A missing schema stands for public; any other name is turned down, and one bad entry
            // fails the whole join.
            if (subscription.table.isEmpty() || (!schema.isEmpty() && schema != u"public"_qs))
                throw std::invalid_argument("a subscription names a table of the public schema");
            if (!QStringList{u"*"_qs, u"INSERT"_qs, u"UPDATE"_qs, u"DELETE"_qs}.contains(subscription.event))
                throw std::invalid_argument("unknown change event");
            subscription.filter = ChangeFilter::parse(stringOf(entry, "filter"));
            // The reply repeats the client's entry as it was sent, with the id added, so that the
            // client can match later messages to its subscriptions.
            subscription.echo = entry;
            subscription.echo["id"] = subscription.id;
            channel->subscriptions.push_back(std::move(subscription));
        }
    } catch (const std::invalid_argument &e) {
        send(PhoenixFrame::reply(frame, u"error"_qs, Json{{"reason", std::string("Invalid subscription: ") + e.what()}}));
        return;
    }
    // The tables and filter columns must exist and be readable by the caller.
    const QString conninfo = m_hub.config().conninfo;
    // The worker shares ownership of the channel, which is not in m_channels yet. No change can
    // therefore touch the visible sets while they are being filled, and the channel outlives a
    // session that closes meanwhile.
    auto check = QtConcurrent::run(&m_hub.workers(), [conninfo, channel] {
        try {
            for (const Subscription &subscription : channel->subscriptions) {
                *subscription.visible =
                    RealtimeRows::visibleKeys(conninfo, channel->caller, subscription.table, subscription.filter);
                *subscription.columns = RealtimeRows::columns(conninfo, channel->caller, subscription.table);
            }
            // An empty text means that every subscription passed; the first failure ends the loop
            // and its message becomes the join's error.
            return QString();
        } catch (const PgError &e) {
            return e.message();
        }
    });
    onResult(this, std::move(check), [this, frame, channel](const QString &failure) {
        if (!failure.isEmpty()) {
            send(PhoenixFrame::reply(frame, u"error"_qs,
                                     Json{{"reason", text(u"Unable to subscribe to changes: "_qs + failure)}}));
            return;
        }
        Json echoes = Json::array();
        for (const Subscription &subscription : channel->subscriptions)
            echoes.push_back(subscription.echo);
        // A second join of the same topic replaces the first without a "phx_close". This happens
        // only once the new join has passed, so a failed one leaves the old channel working.
        closeChannel(frame.topic, false);
        armExpiry(frame.topic, *channel);
        m_channels.insert(frame.topic, channel);
        send(PhoenixFrame::reply(frame, u"ok"_qs, Json{{"postgres_changes", echoes}}));
        if (!channel->subscriptions.empty()) {
            PhoenixFrame subscribed = systemFrame(frame.topic, u"ok"_qs, u"postgres_changes"_qs,
                                                  u"Subscribed to PostgreSQL"_qs);
            // Clients tell by the join ref which join a message belongs to, and systemFrame()
            // leaves it empty.
            subscribed.joinRef = channel->joinRef;
            send(subscribed);
        }
    });
}

void RealtimeSession::leave(const PhoenixFrame &frame)
{
    // The reply goes out before the channel is closed, so the client sees its "ok" ahead of the
    // "phx_close".
    send(PhoenixFrame::reply(frame, u"ok"_qs));
    closeChannel(frame.topic, true);
}

// Ends a channel the client has, telling it with "phx_close".
void RealtimeSession::closeChannel(const QString &topic, bool tell)
{
    // Taking the channel out first makes a repeated close harmless: the second call finds nothing
    // and sends nothing.
    const auto channel = m_channels.take(topic);
    if (channel && tell)
        send(PhoenixFrame{topic, u"phx_close"_qs, Json::object(), channel->joinRef, channel->joinRef});
}

void RealtimeSession::updateToken(const PhoenixFrame &frame)
{
    // The channel cannot be null, as handle() has looked it up before calling. Unlike join(), this
    // does not fall back on the API key.
    const auto channel = m_channels.value(frame.topic);
    const auto verified = callerOf(stringOf(frame.payload, "access_token").toUtf8());
    if (const QString *reason = std::get_if<QString>(&verified)) {
        send(systemFrame(frame.topic, u"error"_qs, u"system"_qs, *reason));
        closeChannel(frame.topic, true);
        return;
    }
    // Re-reads started from now on use the new claims; one already running keeps the copy of the
    // caller it began with.
    channel->caller = std::get<Caller>(verified);
    armExpiry(frame.topic, *channel);
    send(PhoenixFrame::reply(frame, u"ok"_qs));
}

void RealtimeSession::armExpiry(const QString &topic, Channel &channel)
{
    // The old timer goes first, so a new token without an "exp" leaves the channel with no expiry
    // at all, not with the previous one.
    channel.expiry.reset();
    const auto exp = channel.caller.claims.find("exp");
    if (exp == channel.caller.claims.end() || !exp->is_number())
        return;
    // "exp" counts seconds and may have a fraction: 1000.5 becomes 1000500 ms. A time already past
    // gives an interval of 0 below, which fires on the next pass of the event loop.
    const qint64 expiresAtMs = qint64(exp->get<double>() * 1000);
    channel.expiry = std::make_unique<QTimer>();
    channel.expiry->setSingleShot(true);
    channel.expiry->setInterval(int(std::clamp<qint64>(expiresAtMs - QDateTime::currentMSecsSinceEpoch(), 0,
                                                       qint64(std::numeric_limits<int>::max()))));
    connect(channel.expiry.get(), &QTimer::timeout, this, [this, topic, expiresAtMs] {
        // Whole seconds, rounded down: 2500 ms late reads as 2. The lower bound keeps a timer that
        // fires slightly early from reporting a negative number.
        const qint64 ago = std::max<qint64>(0, (QDateTime::currentMSecsSinceEpoch() - expiresAtMs) / 1000);
        send(systemFrame(topic, u"error"_qs, u"system"_qs, u"Token has expired %1 seconds ago"_qs.arg(ago)));
        closeChannel(topic, true);
    });
    channel.expiry->start();
}

void RealtimeSession::deliverBroadcast(const PhoenixFrame &frame, bool isSender)
{
    const auto channel = m_channels.value(frame.topic);
    if (!channel || (isSender && !channel->broadcastSelf))
        return;
    // The frame carries the receiver's own join ref, not the sender's, since each client numbers
    // its joins itself.
    send(PhoenixFrame{frame.topic, u"broadcast"_qs, frame.payload, std::nullopt, channel->joinRef,
                      frame.userBroadcast});
}

namespace {

// An update also reaches DELETE subscriptions, because a row that it hides from the subscriber is
// reported as a delete. finishDelivery() drops the updates that turn out otherwise.
bool reachesTable(const QString &subscribedTable, const QString &event, const QString &table, const QString &type)
{
    return subscribedTable == table &&
           (event == u"*"_qs || event == type || (type == u"UPDATE"_qs && event == u"DELETE"_qs));
}

// The old row's replica identity columns (the primary key unless the table
// says otherwise), and its primary key, which an update may change.
std::pair<nlohmann::json, nlohmann::json> oldRowOf(const nlohmann::json &change)
{
    const nlohmann::json &key = change.at("key");
    const auto oldIt = change.find("old");
    nlohmann::json old = oldIt != change.end() && oldIt->is_object() ? *oldIt : key;
    nlohmann::json oldKey = nlohmann::json::object();
    // Key columns missing from the old row are taken from the new key. With key {"a":1,"b":7} and
    // old row {"b":5} the old key is {"a":1,"b":5}.
    for (const auto &[column, value] : key.items())
        oldKey[column] = old.contains(column) ? old[column] : value;
    return {std::move(old), std::move(oldKey)};
}

// The changed row's key after and before the change.
std::pair<QString, QString> keyTexts(const nlohmann::json &change)
{
    return {RealtimeRows::keyText(change.at("key")), RealtimeRows::keyText(oldRowOf(change).second)};
}

} // namespace

// Subscriptions without a filter are left out, as they need no check. The same filter may appear
// several times; the hub removes the duplicates by filterKey().
QList<ChangeFilter> RealtimeSession::filtersFor(const nlohmann::json &change) const
{
    QList<ChangeFilter> filters;
    if (change.value("schema", std::string()) != "public")
        return filters;
    const QString table = QString::fromStdString(change.value("table", std::string()));
    const QString type = QString::fromStdString(change.value("type", std::string()));
    for (const auto &channel : m_channels) {
        for (const Subscription &subscription : channel->subscriptions) {
            if (subscription.filter && reachesTable(subscription.table, subscription.event, table, type))
                filters << *subscription.filter;
        }
    }
    return filters;
}

bool RealtimeSession::mayHaveSeen(const Subscription &subscription, const nlohmann::json &change) const
{
    const auto [key, oldKey] = keyTexts(change);
    if (subscription.visible->contains(key) || subscription.visible->contains(oldKey))
        return true;
    // The visible set lags behind the queue. If the insert of row 7 still waits for its re-read
    // when an update of row 7 fails the filter, the set does not hold 7 yet, but the client is
    // about to see it and must then get the delete. Comparing the set pointers limits the search
    // to this very subscription.
    return std::any_of(m_deliveries.cbegin(), m_deliveries.cend(), [&](const Delivery &pending) {
        if (pending.subscription.visible != subscription.visible)
            return false;
        const auto [pendingKey, pendingOldKey] = keyTexts(pending.change);
        return pendingKey == key || pendingKey == oldKey || pendingOldKey == key || pendingOldKey == oldKey;
    });
}

void RealtimeSession::onChange(const nlohmann::json &change, const QHash<QString, bool> &passed)
{
    if (change.value("schema", std::string()) != "public")
        return;
    const QString table = QString::fromStdString(change.value("table", std::string()));
    const QString type = QString::fromStdString(change.value("type", std::string()));
    for (auto it = m_channels.cbegin(); it != m_channels.cend(); ++it) {
        for (const Subscription &subscription : it.value()->subscriptions) {
            if (!reachesTable(subscription.table, subscription.event, table, type))
                continue;
            if (subscription.filter) {
                // Only a definite "no" lets the change be skipped, and only for a row the client
                // cannot have seen. Without a verdict, or where the row may be on the client's
                // side, the re-read decides.
                const auto verdict = passed.constFind(RealtimeRows::filterKey(*subscription.filter));
                if (verdict != passed.cend() && !*verdict && !mayHaveSeen(subscription, change))
                    continue;
            }
            // The copy of the subscription keeps its sets alive if the channel closes, and the
            // topic with the join ref lets deliverNext() recognize that.
            m_deliveries.push_back(Delivery{it.key(), it.value()->joinRef, subscription, change});
        }
    }
    deliverNext();
}

// One delivery at a time, so a subscriber sees its changes in commit order.
void RealtimeSession::deliverNext()
{
    if (m_delivering || m_deliveries.empty())
        return;
    const Delivery delivery = m_deliveries.front();
    const auto channel = m_channels.value(delivery.topic);
    // Two kinds need no re-read: deliveries for a channel that was left or joined anew, which are
    // dropped, and deletes, whose row is gone and which are judged by the visible set alone.
    if (!channel || channel->joinRef != delivery.joinRef || delivery.change.value("type", std::string()) == "DELETE") {
        m_deliveries.pop_front();
        if (channel && channel->joinRef == delivery.joinRef)
            finishDelivery(delivery, std::nullopt);
        deliverNext();
        return;
    }
    m_delivering = true;
    const QString conninfo = m_hub.config().conninfo;
    // The caller is copied when the read starts, not when the change was queued, so a token
    // renewed in between already applies.
    auto reread = QtConcurrent::run(&m_hub.workers(), [conninfo, caller = channel->caller, delivery] {
        try {
            return RealtimeRows::read(conninfo, caller, delivery.subscription.table, delivery.change.at("key"),
                                      delivery.subscription.filter);
        } catch (const PgError &e) {
            qWarning().noquote() << "realtime: re-reading a changed row failed:" << e.message();
            return std::optional<Json>();
        }
    });
    onResult(this, std::move(reread), [this](const std::optional<Json> &row) {
        // While m_delivering is set, new deliveries are only added at the back, so the front is
        // still the one that was read. It must be popped before the next deliverNext(), or it
        // would be read again.
        const Delivery done = m_deliveries.front();
        m_deliveries.pop_front();
        m_delivering = false;
        finishDelivery(done, row);
        deliverNext();
    });
}

// Sends the change as the subscriber sees it: a row it saw that is hidden
// from it (or no longer matches its filter) after an update reaches it as a
// delete of its key; a row it never saw reaches it in no form.
void RealtimeSession::finishDelivery(const Delivery &delivery, const std::optional<Json> &row)
{
    if (!m_channels.contains(delivery.topic))
        return;
    QString type = QString::fromStdString(delivery.change.value("type", std::string()));
    // A reference into the set shared by all copies of this subscription, so what is recorded here
    // counts for the deliveries still queued.
    QSet<QString> &visible = *delivery.subscription.visible;
    const nlohmann::json &key = delivery.change.at("key");
    const auto [old, oldKey] = oldRowOf(delivery.change);
    const QString keyText = RealtimeRows::keyText(key);
    const QString oldKeyText = RealtimeRows::keyText(oldKey);
    bool hidden = false;
    if (row) {
        // For an update that changes id 5 to 7, {"id":5} leaves the set and {"id":7} enters it.
        // Where the key stays the same, it is removed and put back.
        visible.remove(oldKeyText);
        visible.insert(keyText);
    } else {
        // The old key is tried first, since that is the one the client knows. If neither key was
        // in the set, the client never had the row and nothing is sent.
        if (!visible.remove(oldKeyText) && !visible.remove(keyText))
            return;
        // This has to come before the type is overwritten, as it tells a row hidden by an update
        // from one really deleted.
        hidden = type != u"DELETE"_qs;
        type = u"DELETE"_qs;
    }
    // Tested after the set is brought up to date: a DELETE subscriber is sent nothing for a
    // visible update, but the row's key is recorded, so that its later deletion is reported.
    const QString wanted = delivery.subscription.event;
    if (wanted != u"*"_qs && wanted != type)
        return;
    Json data{{"schema", "public"},
              {"table", text(delivery.subscription.table)},
              {"commit_timestamp", delivery.change.value("commit_timestamp", std::string())},
              {"type", text(type)},
              {"columns", *delivery.subscription.columns}};
    if (row)
        data["record"] = *row;
    // A row that became hidden is described by its old key alone, while a real update or delete
    // carries all the old columns the change brought. Dumping and parsing converts between the two
    // JSON types.
    if (type != u"INSERT"_qs)
        data["old_record"] = Json::parse((hidden ? oldKey : old).dump());
    data["errors"] = nullptr;
    // Each delivery belongs to one subscription, so a change that matches two of them goes out as
    // two messages with one id each.
    send(PhoenixFrame{delivery.topic, u"postgres_changes"_qs,
                      Json{{"ids", Json::array({delivery.subscription.id})}, {"data", std::move(data)}}, std::nullopt,
                      delivery.joinRef});
}

} // namespace hortana::cloud
