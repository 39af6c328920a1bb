// The one place where dialogs, sheets and popups open: on the router's root
// overlay above every route, so that closing the dialogs (a deep link, a
// sign-out) reaches them; a scene without a router view gets its window.
#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QQuickItem>
#include <QVariantMap>

class QQmlComponent;

namespace hortana::presentation {

class Dialogs final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // The item popups over `context`'s page sit on.
    Q_INVOKABLE static QQuickItem *host(QQuickItem *context);
    // Creates `component` (a Dialog, Drawer or Popup) with `properties` on the
    // host, opens it and destroys it once it is closed; null when it cannot be made.
    Q_INVOKABLE static QObject *open(QQmlComponent *component, QQuickItem *context, const QVariantMap &properties = {});
};

} // namespace hortana::presentation
