// Opens a garden on its map, or, for a garden without boundary, the boundary
// editor at its country's view, which stores the drawn boundary itself.
#pragma once

#include "application/garden/garden_state.h"

#include <QObject>
#include <QQmlEngine>
#include <QVariantMap>

#include <functional>
#include <optional>

class QQuickItem;

namespace hortana::presentation {

class GardenMapOpener final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    struct Backend
    {
        std::function<std::optional<domain::Garden>(qint64 gardenId)> garden;
        // Pushes GardenMapRoute with the garden argument; true when the router took it.
        std::function<bool(const QVariantMap &garden)> pushMap;
        // Opens the boundary editor: the garden, its start centre and zoom.
        std::function<void(const QVariantMap &garden, double latitude, double longitude, double zoom)> openEditor;
    };

    using QObject::QObject;
    static GardenMapOpener *create(QQmlEngine *, QJSEngine *);
    static void install(std::optional<Backend> backend);

    // "map" when the map route was pushed, "draw" when the boundary editor opened,
    // "" when the garden is unknown (a snack bar and a log line say so).
    Q_INVOKABLE static QString open(const QVariantMap &garden);
};

} // namespace hortana::presentation
