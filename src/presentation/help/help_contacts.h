// What the help dialogs say of the installation: its version and build, and where support is
// reached (the support mailbox and the support account, settings of the installation).
#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QUrl>

namespace hortana::presentation {

class HelpContacts : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    [[nodiscard]] Q_INVOKABLE static QString version();
    [[nodiscard]] Q_INVOKABLE static QString build();
    [[nodiscard]] Q_INVOKABLE static QString supportUserId();
    // "mailto:" the support mailbox, with the subject "Support-Anfrage".
    [[nodiscard]] Q_INVOKABLE static QUrl supportMail();
    [[nodiscard]] static QUrl supportMail(const QString &mailbox);
};

} // namespace hortana::presentation
