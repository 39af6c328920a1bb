// Opens a garden on its map, or, for a garden without boundary, the boundary
// editor at its country's view; the drawn boundary is stored through the garden bloc.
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
        std::function<void(application::GardenEvent)> sendGarden;
        std::function<bool()> online;
        // Pushes GardenMapRoute with the garden argument; true when the router took it.
        std::function<bool(const QVariantMap &garden)> pushMap;
        // Opens the boundary editor: the garden, its start centre and zoom.
        std::function<void(const QVariantMap &garden, double latitude, double longitude, double zoom)> openEditor;
    };

    using QObject::QObject;
    static GardenMapOpener *create(QQmlEngine *, QJSEngine *);
    static void install(std::optional<Backend> backend);

    // "map" when the map route was pushed, "draw" when the boundary editor opened,
    // "" when the garden is unknown.
    Q_INVOKABLE static QString open(const QVariantMap &garden);
    // The editor's result: {"paths": [[{latitude, longitude}, ...], ...], "size": square metres}.
    // Stored only online: false when offline (the editor then keeps the drawing).
    // The size is the rings' area when the result gives none.
    Q_INVOKABLE static bool saveDrawnBoundary(const QVariantMap &garden, const QVariantMap &result);
    // The standard base map's tile URL on this installation's host.
    Q_INVOKABLE static QString standardTileUrl();
};

} // namespace hortana::presentation
