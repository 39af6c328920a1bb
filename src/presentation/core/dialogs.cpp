// Dialogs over the routes.
#include "presentation/core/dialogs.h"

#include "app/router/app_router.h"
#include "domain/core/logger.h"
#include "presentation/core/navigation_destinations.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQuickWindow>

namespace hortana::presentation {

QQuickItem *Dialogs::host(QQuickItem *context)
{
    QQuickWindow *window = context ? context->window() : nullptr;
    if (app::AppRouter *router = NavigationDestinations::router()) {
        auto *overlay = qobject_cast<QQuickItem *>(router->navigatorKey());
        if (overlay && (!window || overlay->window() == window))
            return overlay;
    }
    return window ? window->contentItem() : context;
}

QObject *Dialogs::open(QQmlComponent *component, QQuickItem *context, const QVariantMap &properties)
{
    QQuickItem *parent = host(context);
    if (!component || !parent)
        return nullptr;
    QQmlContext *creation = component->creationContext() ? component->creationContext() : qmlContext(context);
    // A component made in C++ over an item that QML did not make (a window's overlay) starts
    // in the engine's root context.
    if (!creation && component->engine())
        creation = component->engine()->rootContext();
    QObject *popup = component->beginCreate(creation);
    if (!popup) {
        domain::logger.error(u"A dialog could not be made"_qs, component->errorString());
        return nullptr;
    }
    QJSEngine::setObjectOwnership(popup, QJSEngine::CppOwnership);
    popup->setParent(parent);
    popup->setProperty("parent", QVariant::fromValue(parent));
    component->setInitialProperties(popup, properties);
    component->completeCreate();
    if (popup->metaObject()->indexOfSignal("closed()") >= 0)
        connect(popup, SIGNAL(closed()), popup, SLOT(deleteLater()));
    QMetaObject::invokeMethod(popup, "open");
    return popup;
}

} // namespace hortana::presentation
