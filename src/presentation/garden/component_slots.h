// Components other features build and the garden pages place: their address once their
// module holds them, so a Loader shows them as soon as they land.
#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QUrl>

namespace hortana::presentation {

class ComponentSlots final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;
    static ComponentSlots *create(QQmlEngine *, QJSEngine *) { return new ComponentSlots(); }

    // "qrc:/qt/qml/Hortana/<module>/<type>.qml" when the module holds the type, else empty.
    Q_INVOKABLE static QUrl url(const QString &module, const QString &type);
    // The first of the garden pages' modules (Garden, Statistics) that holds the type.
    Q_INVOKABLE static QUrl find(const QString &type);
};

} // namespace hortana::presentation
