// The realtime connection of the cloud client.
#include "infrastructure/cloud/realtime_client.h"

#include "infrastructure/cloud/cloud_auth.h"
#include "infrastructure/cloud/cloud_errors.h"

#include <QUrlQuery>

namespace hortana::infrastructure {

namespace {

using Json = nlohmann::ordered_json;

QString closedText(int code)
{
    return u"RealtimeSubscribeException(status: channelError, details: WebSocketChannelException: "
           u"connection closed (code: %1))"_qs.arg(code);
}

} // namespace

QString realtimeFrameText(const Json &payload, const char *key)
{
    const auto it = payload.find(key);
    if (it == payload.end())
        return {};
    return QString::fromStdString(it->is_string() ? it->get<std::string>() : it->dump());
}

RealtimeClient::RealtimeClient(CloudConfig config, CloudAuth &auth, QObject *parent)
    : QObject(parent)
    , m_config(std::move(config))
    , m_auth(auth)
{
    m_heartbeat.setInterval(defaultHeartbeatMs);
    connect(&m_heartbeat, &QTimer::timeout, this, &RealtimeClient::heartbeat);
    connect(&m_socket, &QWebSocket::connected, this, [this] {
        m_wasConnected = true;
        m_pendingHeartbeat.clear();
        m_heartbeat.start();
        for (auto it = m_channels.begin(); it != m_channels.end(); ++it) {
            if (!it->sent)
                sendJoin(it.key(), *it);
        }
    });
    connect(&m_socket, &QWebSocket::textMessageReceived, this, &RealtimeClient::onText);
    connect(&m_socket, &QWebSocket::disconnected, this, &RealtimeClient::onDisconnected);
    connect(&m_socket, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), this, [this](QAbstractSocket::SocketError) {
        if (!m_wasConnected)
            failAll(CloudSocketError(m_config.url.host(), m_socket.errorString()).text());
    });
    connect(&auth, &CloudAuth::stateChanged, this, [this](const AuthState &state) {
        if (state.session)
            sendAccessToken();
    });
}

RealtimeClient::~RealtimeClient()
{
    m_socket.disconnect(this);
    m_socket.abort();
}

QString RealtimeClient::uniqueTopic(const QString &name)
{
    return u"realtime:%1:%2"_qs.arg(name).arg(m_nextTopic++);
}

void RealtimeClient::setHeartbeatInterval(int ms)
{
    m_heartbeat.setInterval(ms);
}

QString RealtimeClient::accessToken() const
{
    const auto session = m_auth.currentSession();
    return session && !session->accessToken.isEmpty() ? session->accessToken : m_config.anonKey;
}

QUrl RealtimeClient::socketUrl() const
{
    QUrl url = m_config.url;
    url.setScheme(url.scheme() == u"https"_qs ? u"wss"_qs : u"ws"_qs);
    url.setPath(url.path().chopped(url.path().endsWith(u'/') ? 1 : 0) + u"/realtime/v1/websocket"_qs);
    QUrlQuery query;
    query.addQueryItem(u"apikey"_qs, QString::fromLatin1(QUrl::toPercentEncoding(m_config.anonKey)));
    query.addQueryItem(u"vsn"_qs, u"1.0.0"_qs);
    url.setQuery(query);
    return url;
}

void RealtimeClient::open()
{
    if (m_socket.state() == QAbstractSocket::UnconnectedState) {
        m_wasConnected = false;
        m_socket.open(socketUrl());
    }
}

void RealtimeClient::join(const QString &topic, const Json &config, RealtimeChannelListener *listener)
{
    Joined &joined = m_channels[topic];
    joined = Joined{listener, config, QString::number(m_nextRef++), false};
    if (m_socket.state() == QAbstractSocket::ConnectedState)
        sendJoin(topic, joined);
    else
        open();
}

void RealtimeClient::leave(const QString &topic)
{
    const auto it = m_channels.find(topic);
    if (it == m_channels.end())
        return;
    const Joined joined = *it;
    m_channels.erase(it);
    if (joined.sent && m_socket.state() == QAbstractSocket::ConnectedState)
        sendFrame(topic, u"phx_leave"_qs, Json::object(), joined.joinRef);
}

void RealtimeClient::sendJoin(const QString &topic, Joined &joined)
{
    joined.sent = true;
    sendFrame(topic, u"phx_join"_qs, Json{{"config", joined.config}, {"access_token", accessToken().toStdString()}},
              joined.joinRef);
}

void RealtimeClient::sendFrame(const QString &topic, const QString &event, const Json &payload, const QString &joinRef)
{
    const QString ref = joinRef.isEmpty() ? QString::number(m_nextRef++) : joinRef;
    if (topic == u"phoenix"_qs)
        m_pendingHeartbeat = ref;
    const Json frame{{"topic", topic.toStdString()},
                     {"event", event.toStdString()},
                     {"payload", payload},
                     {"ref", ref.toStdString()},
                     {"join_ref", joinRef.isEmpty() ? Json() : Json(joinRef.toStdString())}};
    m_socket.sendTextMessage(QString::fromStdString(frame.dump()));
}

void RealtimeClient::onText(const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    const Json frame = Json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (!frame.is_object() || !frame.value("topic", Json()).is_string() || !frame.value("event", Json()).is_string())
        return;
    const QString topic = QString::fromStdString(frame["topic"].get<std::string>());
    const QString event = QString::fromStdString(frame["event"].get<std::string>());
    if (topic == u"phoenix"_qs) {
        if (frame.value("ref", Json()) == Json(m_pendingHeartbeat.toStdString()))
            m_pendingHeartbeat.clear();
        return;
    }
    const auto it = m_channels.constFind(topic);
    if (it == m_channels.cend())
        return;
    RealtimeChannelListener *listener = it->listener;
    const Json payload = frame.value("payload", Json::object());
    if (event == u"phx_close"_qs || event == u"phx_error"_qs)
        m_channels.remove(topic);
    listener->onFrame(event, payload);
}

void RealtimeClient::heartbeat()
{
    if (!m_pendingHeartbeat.isEmpty()) {
        // The last heartbeat went unanswered: the link is dead though no close came.
        failAll(closedText(QWebSocketProtocol::CloseCodeAbnormalDisconnection));
        return;
    }
    sendFrame(u"phoenix"_qs, u"heartbeat"_qs, Json::object());
}

void RealtimeClient::onDisconnected()
{
    if (!m_wasConnected)
        return;
    // A link that ends without a close frame reads as 1000 here; this client
    // never ends it itself while channels are joined, so it was abnormal.
    const auto code = m_socket.closeCode();
    failAll(closedText(code == QWebSocketProtocol::CloseCodeNormal ? QWebSocketProtocol::CloseCodeAbnormalDisconnection
                                                                   : code));
}

void RealtimeClient::sendAccessToken()
{
    if (m_socket.state() != QAbstractSocket::ConnectedState)
        return;
    const std::string token = accessToken().toStdString();
    for (auto it = m_channels.cbegin(); it != m_channels.cend(); ++it) {
        if (it->sent)
            sendFrame(it.key(), u"access_token"_qs, Json{{"access_token", token}}, it->joinRef);
    }
}

void RealtimeClient::failAll(const QString &error)
{
    const QHash<QString, Joined> channels = std::exchange(m_channels, {});
    m_heartbeat.stop();
    m_pendingHeartbeat.clear();
    m_wasConnected = false;
    m_socket.abort();
    for (const Joined &joined : channels)
        joined.listener->onConnectionError(error);
}

} // namespace hortana::infrastructure
