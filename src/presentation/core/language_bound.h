// Texts looked up in C++ that follow a language switch: a method offered to
// QML as a function held in a property that changes with the language, so
// that a binding calling it re-evaluates on a switch, as one calling qsTr() does.
#pragma once

#include <QJSValue>
#include <QString>

class QJSEngine;
class QObject;

namespace hortana::presentation {

// `object.method(...)` as a function of `engine`.
[[nodiscard]] QJSValue languageBoundMethod(QJSEngine *engine, QObject *object, const QString &method);
// The same, with `object`'s languageChanged() signal emitted on every switch
// of the app's language, for the property that holds the function to notify.
[[nodiscard]] QJSValue languageFollowingMethod(QJSEngine *engine, QObject *object, const QString &method);

} // namespace hortana::presentation
