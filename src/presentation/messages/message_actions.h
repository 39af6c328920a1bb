// What a message's menu does: copy its text, delete, edit or pin it through the messages
// cubit, each answered with the short message that says how it went. Answers reach the
// page only while it is shown.
#pragma once

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace hortana::presentation {

class MessageActions : public QObject
{
    Q_OBJECT
    QML_ELEMENT

public:
    struct Backend
    {
        std::function<QCoro::Task<bool>(QString myId, QString messageId, QString senderId)> deleteMessage;
        std::function<QCoro::Task<bool>(QString myId, QString messageId, QString text, QString senderId)> editMessage;
        std::function<QCoro::Task<bool>(QString messageId, bool pinned)> togglePin;
        std::function<void(const QString &text)> copy;
        std::function<QString()> clipboardText;
    };

    explicit MessageActions(QObject *parent = nullptr);
    static void install(std::optional<Backend> backend);

    Q_INVOKABLE void copy(const QString &text);
    // The input's buttons: its text onto the clipboard unless it is empty, and the
    // clipboard's plain text added at its end (the text as it was when the clipboard has none).
    Q_INVOKABLE void copyInput(const QString &text);
    [[nodiscard]] Q_INVOKABLE QString withPasted(const QString &text) const;
    // Waits for the deletion: "tMESSAGE_DELETED" only when it went through.
    Q_INVOKABLE void remove(const QString &myId, const QString &messageId, const QString &senderId);
    // Sends the trimmed answer unless it is empty or the text unchanged (false then).
    Q_INVOKABLE bool edit(const QString &myId, const QString &messageId, const QString &current,
                          const QString &answer, const QString &senderId);
    Q_INVOKABLE void setPinned(const QString &messageId, bool pinned);

signals:
    // A key to show as a short message; `kind` "plain" or "error".
    void notice(const QString &key, const QString &kind);

private:
    [[nodiscard]] const Backend &backend() const;
    friend QCoro::Task<> runAction(QPointer<MessageActions> self, QCoro::Task<bool> action, QString success,
                                   QString failure);

    mutable std::optional<Backend> m_appBackend;
};

} // namespace hortana::presentation
