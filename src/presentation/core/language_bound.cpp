// Texts looked up in C++ that follow a language switch.
#include "presentation/core/language_bound.h"

#include "app/i18n/localization.h"

#include <QJSEngine>
#include <QObject>

namespace hortana::presentation {

QJSValue languageBoundMethod(QJSEngine *engine, QObject *object, const QString &method)
{
    const QJSValue bind = engine->evaluate(QStringLiteral(
        "(function (object, method) { return function () { return object[method].apply(object, arguments) } })"));
    return bind.call({engine->newQObject(object), QJSValue(method)});
}

QJSValue languageFollowingMethod(QJSEngine *engine, QObject *object, const QString &method)
{
    if (app::Localization *localization = app::Localization::instance())
        QObject::connect(localization, SIGNAL(localeChanged()), object, SIGNAL(languageChanged()));
    return languageBoundMethod(engine, object, method);
}

} // namespace hortana::presentation
