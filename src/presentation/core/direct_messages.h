// Sends a first direct message to another user from anywhere in the app and
// then opens that conversation.
#pragma once

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QVariantMap>

#include <functional>
#include <optional>

namespace hortana::presentation {

class DirectMessages final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString userId READ userId CONSTANT)

public:
    struct Backend
    {
        std::function<QString()> userId;
        // Throws when the insert fails.
        std::function<QCoro::Task<>(QString conversationId, QString text, QString receiverId,
                                    QVariantMap linkedEntities)>
            send;
        std::function<void(const QVariantMap &conversationRoute)> open;
    };

    using QObject::QObject;
    static DirectMessages *create(QQmlEngine *, QJSEngine *) { return new DirectMessages(); }
    static void install(std::optional<Backend> backend);

    [[nodiscard]] QString userId() const;
    // Whether a sheet may open for `targetId`: never for oneself.
    Q_INVOKABLE bool canMessage(const QString &targetId) const;
    // Trims the text; blank sends nothing (false). Answers with sent() or failed(error).
    Q_INVOKABLE bool send(const QString &targetId, const QString &name, const QString &text,
                          const QVariantMap &linkedEntities, const QString &avatarUrl);

signals:
    void sent(const QString &conversationId);
    void failed(const QString &error);

private:
    friend QCoro::Task<> sendDirect(QPointer<DirectMessages> self, Backend backend, QString conversationId,
                                    QString text, QString targetId, QString name, QVariantMap linked,
                                    QString avatarUrl);
};

} // namespace hortana::presentation
