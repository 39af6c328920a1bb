// QML's way into the app's logging: Log.debug("images", text) writes a debug line to the
// area's category ("hortana.images"), shown only when a run asks for it.
#pragma once

#include <QObject>
#include <QQmlEngine>

namespace hortana::presentation {

class Log final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // `area`: "images", "help", "stats", "ui" (any other name is "ui").
    Q_INVOKABLE void debug(const QString &area, const QString &message) const;
    // An information line, likewise shown only when a run asks for the area's lines.
    Q_INVOKABLE void info(const QString &area, const QString &message) const;
    // Whether the area's debug lines are written, for a caller whose line costs to build.
    Q_INVOKABLE bool enabled(const QString &area) const;
};

} // namespace hortana::presentation
