// The drawing types and their starting style as QML reads them: name, family, title key
// and title, colour, icon, stroke width and opacity.
#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QVariantList>
#include <QVariantMap>

namespace hortana::presentation {

class LayerTypes final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;
    static LayerTypes *create(QQmlEngine *, QJSEngine *) { return new LayerTypes(); }

    // Every type in declared order: {name, index, family ("point", "line", "area" or ""),
    // titleKey, title, color, icon, width, opacity}.
    Q_INVOKABLE static QVariantList all();
    // The row of the type named exactly `name`; an unknown name gives the row of no type
    // (empty name and title, blue grey, no icon, width 2, opacity 0.8).
    Q_INVOKABLE static QVariantMap of(const QString &name);
};

} // namespace hortana::presentation
