// QML's way to hand an error to the app's global error handler.
#pragma once

#include <QObject>
#include <QQmlEngine>

namespace hortana::presentation {

class ErrorReporter final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;
    Q_INVOKABLE void report(const QString &error, const QString &stack = {}) const;
};

} // namespace hortana::presentation
