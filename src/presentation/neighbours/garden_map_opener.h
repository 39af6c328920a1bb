// Stand-in for the garden map's opener: the map route of a garden, which the map feature
// builds (with its boundary editor for a garden without boundary).
#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QVariantMap>

namespace hortana::presentation {

// Pushes `GardenMapRoute` with the garden; true when the router took it.
bool openGardenMapOrDraw(const QVariantMap &garden);

class GardenMapOpener final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;
    static GardenMapOpener *create(QQmlEngine *, QJSEngine *);

    Q_INVOKABLE static bool open(const QVariantMap &garden) { return openGardenMapOrDraw(garden); }
    // What the stand-in was last asked to open, for tests.
    [[nodiscard]] static QVariantMap lastOpened();
};

} // namespace hortana::presentation
