// Texts looked up in C++ that follow a language switch.
#include "presentation/core/language_bound.h"

#include <QJSEngine>
#include <QObject>

namespace hortana::presentation {

QJSValue languageBoundMethod(QJSEngine *engine, QObject *object, const QString &method)
{
    const QJSValue bind = engine->evaluate(QStringLiteral(
        "(function (object, method) { return function () { return object[method].apply(object, arguments) } })"));
    return bind.call({engine->newQObject(object), QJSValue(method)});
}

} // namespace hortana::presentation
