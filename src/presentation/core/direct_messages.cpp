// The first direct message and the jump into its conversation.
#include "presentation/core/direct_messages.h"

#include "app/router/app_router.h"
#include "app/startup/app_startup.h"
#include "domain/community/conversation_id_helper.h"
#include "domain/core/logger.h"
#include "infrastructure/repositories/message/message_repository.h"
#include "presentation/core/error_reporter.h"
#include "presentation/core/navigation_destinations.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace hortana::presentation {

namespace {

std::optional<DirectMessages::Backend> &installedBackend()
{
    static std::optional<DirectMessages::Backend> backend;
    return backend;
}

QCoro::Task<> sendThrough(std::shared_ptr<infrastructure::MessageRepository> messages, QString conversationId,
                          QString text, QString receiverId, QVariantMap linked)
{
    const QByteArray json = QJsonDocument(QJsonObject::fromVariantMap(linked)).toJson(QJsonDocument::Compact);
    const std::optional<nlohmann::ordered_json> linkedJson = nlohmann::ordered_json::parse(json.constData());
    const domain::UnitResult result = co_await messages->sendMessage(conversationId, text, receiverId, linkedJson);
    if (!result)
        throw std::runtime_error(result.error() ? result.error()->toString().toStdString() : "send failed");
}

// The app's message repository and router: a first message is sent as every other.
DirectMessages::Backend backend()
{
    if (installedBackend())
        return *installedBackend();
    DirectMessages::Backend built;
    app::AppStartup *startup = app::AppStartup::instance();
    if (!startup || !startup->services().isRegistered<infrastructure::CloudService>())
        return built;
    app::ServiceLocator &services = startup->services();
    std::shared_ptr<infrastructure::CloudService> cloud = services.get<infrastructure::CloudService>();
    built.userId = [cloud] {
        const auto session = cloud->auth().currentSession();
        return session ? session->user.id : QString();
    };
    if (services.isRegistered<infrastructure::MessageRepository>()) {
        built.send = [messages = services.get<infrastructure::MessageRepository>()](
                         QString conversationId, QString text, QString receiverId, QVariantMap linked) {
            return sendThrough(messages, std::move(conversationId), std::move(text), std::move(receiverId),
                               std::move(linked));
        };
    }
    built.open = [](const QVariantMap &args) {
        if (app::AppRouter *router = NavigationDestinations::router())
            router->navigate(u"ConversationDetailRoute"_qs, args);
    };
    return built;
}

} // namespace

QCoro::Task<> sendDirect(QPointer<DirectMessages> self, DirectMessages::Backend backend, QString conversationId,
                         QString text, QString targetId, QString name, QVariantMap linked, QString avatarUrl)
{
    try {
        co_await backend.send(conversationId, text, targetId, linked);
    } catch (const std::exception &error) {
        // Unhandled here: the sheet keeps its text and the global handler hears of it.
        const QString message = QString::fromUtf8(error.what());
        ErrorReporter().report(message);
        if (self)
            emit self->failed(message);
        co_return;
    }
    if (!self)
        co_return;
    emit self->sent(conversationId);
    if (backend.open)
        backend.open({{u"conversationId"_qs, conversationId},
                      {u"name"_qs, name},
                      {u"avatarUrl"_qs, avatarUrl},
                      {u"otherUserId"_qs, targetId}});
}

void DirectMessages::install(std::optional<Backend> backend)
{
    installedBackend() = std::move(backend);
}

QString DirectMessages::userId() const
{
    const Backend current = backend();
    return current.userId ? current.userId() : QString();
}

bool DirectMessages::canMessage(const QString &targetId) const
{
    return !targetId.isEmpty() && targetId != userId();
}

bool DirectMessages::send(const QString &targetId, const QString &name, const QString &text,
                          const QVariantMap &linkedEntities, const QString &avatarUrl)
{
    const QString trimmed = text.trimmed();
    const Backend current = backend();
    if (trimmed.isEmpty() || !current.send)
        return false;
    const QString conversationId = domain::ConversationIdHelper::generate(userId(), targetId);
    domain::logger.debug(u"Sending first message (conversationId="_qs + conversationId + u')');
    (void)sendDirect(QPointer<DirectMessages>(this), current, conversationId, trimmed, targetId, name, linkedEntities,
                     avatarUrl);
    return true;
}

} // namespace hortana::presentation
