// The drone photos of one garden's map as rows of the cloud table "garden_layers": loading,
// storing a new one, updating and deleting, with a list that follows these calls and a
// changed() signal after each change. Nothing is queued for later: every call needs the cloud.
#pragma once

#include "domain/garden/garden_layer.h"

#include <QCoroTask>
#include <QList>
#include <QObject>

#include <functional>
#include <optional>

namespace hortana::infrastructure {
class CloudService;
}

namespace hortana::application {

class DroneLayerController final : public QObject
{
    Q_OBJECT

public:
    // The local file a legacy (absolute path) image reference may delete, or none when the
    // path lies outside the app's own folder; a row from the cloud names the path, so the
    // file is trusted only through this rule.
    using LegacyFile = std::function<std::optional<QString>(const QString &reference)>;

    explicit DroneLayerController(infrastructure::CloudService &cloud, LegacyFile legacyFile = {},
                                  QObject *parent = nullptr);

    [[nodiscard]] const QList<domain::GardenLayer> &layers() const { return m_layers; }

    // The centre of a drone photo as stored: {"type":"Point","coordinates":[lon,lat]}, no
    // spaces, each number the shortest text that reads back the same, whole ones with ".0".
    [[nodiscard]] static QString pointText(double latitude, double longitude);

    // The garden's drone photos by display order, then oldest first. A failure gives an
    // empty list (not the controller's) and no notification.
    [[nodiscard]] QCoro::Task<QList<domain::GardenLayer>> loadLayers(qint64 gardenId);
    // Inserts the row ("Drone Photo" when untitled) and gives it back as stored; none on a
    // failure or when the answer carries no "id".
    [[nodiscard]] QCoro::Task<std::optional<domain::GardenLayer>> saveLayerLocally(domain::GardenLayer layer);
    // Replaces the list entry with the same id first; a layer with an id then updates its
    // row's eleven editable columns. None when the cloud refused or failed (the list keeps
    // the new values).
    [[nodiscard]] QCoro::Task<std::optional<domain::GardenLayer>> updateLayer(domain::GardenLayer layer);
    // True once the row is gone (or the layer never had one); only then is a legacy local
    // picture inside the app's folder deleted and the entry dropped from the list. A refused
    // or failed delete answers false and changes nothing.
    [[nodiscard]] QCoro::Task<bool> deleteLayer(domain::GardenLayer layer);

signals:
    void changed();

private:
    infrastructure::CloudService &m_cloud;
    LegacyFile m_legacyFile;
    QList<domain::GardenLayer> m_layers;
};

} // namespace hortana::application
