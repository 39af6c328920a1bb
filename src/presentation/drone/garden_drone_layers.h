// The drone photos of the garden map page: one controller for the page's life, the page's
// list of the garden's drone photos, what the map draws of them, the photo import with its
// dialogs and the placement by tap, and the editor's save and delete.
#pragma once

#include "domain/garden/garden_layer.h"
#include "services/photos/drone_photo_importer.h"

#include "presentation/map/map_view.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QQmlEngine>
#include <QVariantList>

#include <memory>
#include <optional>

namespace hortana::infrastructure {
class CloudService;
}
namespace hortana::services {
class DronePhotoStorageHelper;
}
namespace hortana::application {
class DroneLayerController;
}

namespace hortana::presentation {

// Carries the answer to an import question to the waiting import. The waiting import holds
// it too, so it can be told "no answer" after the page that asked is gone.
class DroneChoiceRelay : public QObject
{
    Q_OBJECT
signals:
    void answered();
};

class GardenDroneLayers : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qint64 gardenId READ gardenId WRITE setGardenId NOTIFY gardenChanged)
    Q_PROPERTY(QString gardenName MEMBER m_gardenName NOTIFY gardenChanged)
    Q_PROPERTY(hortana::presentation::MapView *map READ map WRITE setMap NOTIFY gardenChanged)
    // The drone photos as a group (the layer panel's switch).
    Q_PROPERTY(bool groupVisible MEMBER m_groupVisible NOTIFY changed)
    // What the map draws, bottom first: {key, reference, geodata, scaleX, ..., brightness};
    // absent values are left out. Empty while the editor is open.
    Q_PROPERTY(QVariantList overlays READ overlays NOTIFY changed)
    // The layer panel's rows: {index, title, hasPicture}.
    Q_PROPERTY(QVariantList entries READ entries NOTIFY changed)
    // The ids of photos switched off one by one (the page's visibility map); they are not drawn.
    Q_PROPERTY(QVariantList hiddenIds READ hiddenIds WRITE setHiddenIds NOTIFY changed)
    // The layer panel's photo list, topmost first: {index, id (-1 without), key, title, shown}.
    Q_PROPERTY(QVariantList panelRows READ panelRows NOTIFY changed)
    Q_PROPERTY(bool importing READ importing NOTIFY changed)
    Q_PROPERTY(bool hasPendingPlacement READ hasPendingPlacement NOTIFY changed)
    Q_PROPERTY(bool editing READ editing NOTIFY editorChanged)
    // The edited layer's values as the overlay takes them, and its resolved picture ("" when missing).
    Q_PROPERTY(QVariantMap editorLayer READ editorLayer NOTIFY editorChanged)
    Q_PROPERTY(QString editorPicture READ editorPicture NOTIFY editorChanged)
    // A translation key the open editor shows after a refused save.
    Q_PROPERTY(QString editorError READ editorError NOTIFY editorChanged)

public:
    struct Backend
    {
        infrastructure::CloudService *cloud = nullptr;
        const services::DronePhotoStorageHelper *storage = nullptr;
        // The app's cache folder, for the private folder of shrunk photos.
        QString cacheFolder;
        // The floating messages; the app's snack bars by default.
        std::function<void(const QString &key, bool error)> showMessage;
        // A layer's image reference as a local file (downloaded when missing), or none.
        std::function<QCoro::Task<std::optional<QString>>(QString reference)> resolve;
    };
    // Scenes install their cloud and storage; none restores the app's.
    static void install(std::optional<Backend> backend);
    // The installed backend, else the app's.
    [[nodiscard]] static Backend currentBackend();

    explicit GardenDroneLayers(QObject *parent = nullptr);
    ~GardenDroneLayers() override;

    [[nodiscard]] qint64 gardenId() const { return m_gardenId; }
    void setGardenId(qint64 id);
    [[nodiscard]] MapView *map() const { return m_map; }
    void setMap(MapView *map)
    {
        m_map = map;
        emit gardenChanged();
    }
    [[nodiscard]] const QList<domain::GardenLayer> &layers() const { return m_layers; }
    [[nodiscard]] QVariantList overlays() const;
    [[nodiscard]] QVariantList entries() const;
    [[nodiscard]] QVariantList hiddenIds() const;
    void setHiddenIds(const QVariantList &ids);
    [[nodiscard]] QVariantList panelRows() const;
    // The photos as the panel lists them: highest display order first (a stable order for ties).
    [[nodiscard]] QList<domain::GardenLayer> topmostFirst() const;
    [[nodiscard]] bool importing() const { return m_importing; }
    [[nodiscard]] bool hasPendingPlacement() const { return m_pending.has_value(); }
    [[nodiscard]] bool editing() const { return m_editing.has_value(); }
    [[nodiscard]] QVariantMap editorLayer() const;
    [[nodiscard]] QString editorPicture() const { return m_editorPicture; }
    [[nodiscard]] QString editorError() const { return m_editorError; }
    [[nodiscard]] application::DroneLayerController *controller() const { return m_controller.get(); }

    // A layer's values in the overlay's and editor's form (absent fields left out).
    [[nodiscard]] static QVariantMap layerValues(const domain::GardenLayer &layer);

    Q_INVOKABLE void reload();
    // The add-drone-photo action: runs one import (one at a time).
    Q_INVOKABLE void importPhoto();
    // The button of the shown import dialog ("exif", "wld", "manual"; "" when closed).
    Q_INVOKABLE void answerChoice(const QString &choice);
    // The tap that places the waiting photo, or dropping it.
    Q_INVOKABLE void placePendingAt(double latitude, double longitude);
    Q_INVOKABLE void cancelPendingPlacement();
    // The layer panel's row: opens the editor, or asks about a picture that is gone.
    Q_INVOKABLE void openEditor(int index);
    // The editor's save: {title, geodata, scaleX, scaleY, rotation, opacity, maskColor
    // (null for none), maskTolerance, brightness (null for none)}; the editor closes once stored.
    Q_INVOKABLE void saveEditor(const QVariantMap &values);
    Q_INVOKABLE void cancelEditor();
    // Deletes the row first and the picture only once the row is gone.
    Q_INVOKABLE void deleteEditing();
    // The panel's delete of the photo at `index` of `layers` (after its own question).
    Q_INVOKABLE void deletePhoto(int index);
    // The panel's reorder: the photo at row `from` (topmost first) goes to row `to`.
    Q_INVOKABLE void moveRow(int from, int to);
    // A finished drag of row `from` dropped before row `before` (counted before the move).
    Q_INVOKABLE void dropRow(int from, int before);

    // The awaited forms of the actions above, for tests.
    [[nodiscard]] QCoro::Task<void> load();
    [[nodiscard]] QCoro::Task<bool> save(QVariantMap values);
    [[nodiscard]] QCoro::Task<bool> removeEditing();
    // Deletes one photo: the row first, the picture only once the row is gone; an open editor
    // on it closes. False (and the layer kept) when the row stays.
    [[nodiscard]] QCoro::Task<bool> remove(domain::GardenLayer layer);
    // Renumbers the photos from the panel's order (topmost first: count - 1 down to 0), shows
    // them so at once and stores each, one after the other; false when any update failed.
    [[nodiscard]] QCoro::Task<bool> storeOrder(QList<domain::GardenLayer> topmostFirst);
    [[nodiscard]] QCoro::Task<void> runImport();
    [[nodiscard]] QCoro::Task<void> open(int index);
    [[nodiscard]] QCoro::Task<bool> placeAt(double latitude, double longitude);
    // The importer's new layer: stores its row and yields it as stored (none when not stored).
    // It joins the page's list at once only when its position is a [longitude, latitude]
    // pair; any other stored photo shows after the next load.
    [[nodiscard]] QCoro::Task<std::optional<domain::GardenLayer>> storeNew(domain::GardenLayer layer);
    // The changed layer the editor's values make (id, garden, type, reference, colour and order kept).
    [[nodiscard]] static domain::GardenLayer editedLayer(const domain::GardenLayer &layer, const QVariantMap &values);

signals:
    void gardenChanged();
    void changed();
    void editorChanged();
    // Show the import dialog "importKind" or "worldFileOrTap" and answer with answerChoice().
    void choiceRequested(const QString &dialog);
    void choiceAnswered();
    // The photo at `index` has no picture left anywhere: ask whether to delete it.
    void pictureMissing(int index);

private:
    void showMessage(const QString &key, bool error) const;
    void replaceLayer(const domain::GardenLayer &layer);

    Backend m_backend;
    std::unique_ptr<application::DroneLayerController> m_controller;
    qint64 m_gardenId = 0;
    QString m_gardenName;
    QPointer<MapView> m_map;
    bool m_groupVisible = true;
    QSet<qint64> m_hidden;
    int m_loads = 0;
    QList<domain::GardenLayer> m_layers;
    bool m_importing = false;
    std::optional<QString> m_choice;
    std::shared_ptr<DroneChoiceRelay> m_relay = std::make_shared<DroneChoiceRelay>();
    std::optional<services::DronePhotoImporter::PreparedPhoto> m_pending;
    std::optional<domain::GardenLayer> m_editing;
    QString m_editorPicture;
    QString m_editorError;
};

} // namespace hortana::presentation
