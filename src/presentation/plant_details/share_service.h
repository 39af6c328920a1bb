// Handing a text to the system: the share step (on Linux a new mail with subject and body,
// as desktops have no share sheet) and the clipboard.
#pragma once

#include <QObject>
#include <QQmlEngine>

#include <functional>

namespace hortana::presentation {

class ShareService final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    // Gives false when it could not share.
    using Sharer = std::function<bool(const QString &text, const QString &subject)>;

    explicit ShareService(QObject *parent = nullptr) : QObject(parent) {}

    // Tests record what is shared; an empty sharer puts the mail back.
    static void setSharer(Sharer sharer);
    // The mail address that shares `text` under `subject`.
    [[nodiscard]] static QString mailtoFor(const QString &text, const QString &subject);

    // A failure is only a debug line: nothing is shown.
    Q_INVOKABLE static void share(const QString &text, const QString &subject);
    Q_INVOKABLE static void copy(const QString &text);
};

} // namespace hortana::presentation
