// Where the position maps' results go: a garden's new boundary and a garden plant's
// new geo data, each written over the garden bloc's current copy so that nothing
// else changed since a panel opened is undone; a failed edit is told.
#pragma once

#include "presentation/core/app_state_access.h"

#include <QObject>
#include <QQmlEngine>
#include <QVariant>

#include <functional>
#include <optional>

namespace hortana::presentation {

// Geo data from QML with every "coordinates" entry a real number (QML hands whole
// degrees over as integers, and several readers accept only reals there).
[[nodiscard]] domain::Json geoDataFromVariant(const QVariant &value);
// The map form QML reads.
[[nodiscard]] QVariant geoDataToVariant(const domain::Json &json);
// [{latitude, longitude}, ...] as the position maps draw points.
[[nodiscard]] QVariantList latLngList(const QList<domain::GeoPoint> &points);

class PositionStore final : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    struct Backend
    {
        GardenBlocAccess gardens;
        std::function<bool()> online;
        // Shows an error text.
        std::function<void(const QString &text)> showError;
    };

    using QObject::QObject;
    static PositionStore *create(QQmlEngine *, QJSEngine *) { return new PositionStore(); }
    static void install(std::optional<Backend> backend);

    // The stored geo data of a garden (a GardenHandle) as the boundary editor reads it; null without one.
    Q_INVOKABLE static QVariant geoDataOf(QObject *garden);
    // Every point of the garden's plants (a GardenHandle), as the boundary map draws them.
    Q_INVOKABLE static QVariantList plantPointsOf(QObject *garden);
    // Whether a boundary can be stored now (the garden update needs the cloud).
    Q_INVOKABLE static bool canStoreBoundary();
    // The boundary editor's {"paths", "size"}: the garden of that id with geo data {"paths"}
    // and its size. Null (a delete in the editor) stores nothing. False when nothing was sent.
    Q_INVOKABLE static bool storeBoundary(qint64 gardenId, const QVariant &result);
    // The plant's geo data replaced by `geoData` (null clears it). False when nothing was sent.
    Q_INVOKABLE static bool storePlantGeoData(qint64 gardenPlantId, const QVariant &geoData);
};

} // namespace hortana::presentation
