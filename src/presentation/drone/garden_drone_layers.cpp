// The garden map page's drone photos.
#include "presentation/drone/garden_drone_layers.h"

#include "app/navigation/snack_bar_helper.h"
#include "app/navigation/snack_bar_queue.h"
#include "application/layer/drone_layer_controller.h"
#include "domain/core/logger.h"
#include "infrastructure/cloud/cloud_service.h"
#include "presentation/core/app_state_access.h"
#include "presentation/core/snack_bars.h"
#include "presentation/drone/desktop_file_picker.h"
#include "presentation/map/map_view.h"
#include "services/photos/drone_photo_storage_helper.h"

#include <QCoroSignal>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>

#include <algorithm>
#include <cmath>

namespace hortana::presentation {

using domain::GardenLayer;
using domain::logger;
using services::DronePhotoImporter;

namespace {

// Runs a garden's drone photos from import and placing to editing, ordering and deletion. Calls
// from QML start coroutines that await the controller, the storage or the importer. m_layers is
// the shared list: load() replaces it, storeNew() appends to it, save() and remove() touch it only
// after the store has confirmed, and storeOrder() changes it beforehand. The changed() signal then
// makes QML read the overlays, entries and panel rows again. m_pending holds at most one prepared
// photo, and its temporary file is removed when the photo is replaced, cancelled or left behind.
std::optional<GardenDroneLayers::Backend> &installedDroneBackend()
{
    static std::optional<GardenDroneLayers::Backend> backend;
    return backend;
}

void showAppMessage(const QString &key, bool error)
{
    const auto queue = SnackBars::queue();
    if (!queue)
        return;
    // The messages follow the import's steps ("Choose a photo…", "Compressing the photo…",
    // "Tap the map…"): each replaces the one before while that still shows, which would
    // otherwise stay its full time after its step has ended.
    static QString shown;
    // Only a bar that still carries this function's last text is hidden, so a message from
    // elsewhere keeps its time.
    if (queue->current() && !shown.isEmpty() && queue->current()->text == shown)
        queue->hideCurrent();
    app::SnackBar bar;
    bar.text = app::translated(key);
    shown = bar.text;
    bar.durationMs = 3000;
    bar.floating = true;
    bar.tone = error ? app::SnackBar::Tone::error : app::SnackBar::Tone::plain;
    bar.background = error ? u"#FF5252"_qs : u"#455A64"_qs;
    queue->show(std::move(bar));
}

GardenDroneLayers::Backend appDroneBackend()
{
    GardenDroneLayers::Backend backend;
    // These hold a share of the services behind the raw pointers in the backend. The resolver
    // below reads them when it is called, so it needs no capture.
    static std::shared_ptr<infrastructure::CloudService> cloud;
    static std::shared_ptr<services::DronePhotoStorageHelper> storage;
    cloud = appService<infrastructure::CloudService>();
    storage = appService<services::DronePhotoStorageHelper>();
    backend.cloud = cloud.get();
    backend.storage = storage.get();
    backend.cacheFolder = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    backend.showMessage = showAppMessage;
    backend.resolve = [](QString reference) -> QCoro::Task<std::optional<QString>> {
        if (!cloud || !storage)
            co_return std::nullopt;
        co_return co_await storage->resolveSubtitleToLocalFile(std::move(reference), *cloud);
    };
    return backend;
}

// An absent value leaves its key out, so the reader sees it as undefined and takes the default; a
// 0 here would make a photo without a stored opacity invisible.
void setDouble(QVariantMap &map, const char *key, const std::optional<double> &value)
{
    if (value)
        map.insert(QString::fromUtf8(key), *value);
}

// Absent, null, unreadable and non-finite values all come back empty, so none of them reaches a
// stored layer as a number.
std::optional<double> doubleOf(const QVariantMap &values, const char *key)
{
    const QVariant value = values.value(QString::fromUtf8(key));
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    bool ok = false;
    const double d = value.toDouble(&ok);
    return ok && std::isfinite(d) ? std::optional<double>(d) : std::nullopt;
}

} // namespace

// An empty value goes back to the app's own services. A page copies its backend when it is made,
// so this affects later pages and later calls of currentBackend(), not a page that already exists.
void GardenDroneLayers::install(std::optional<Backend> backend)
{
    installedDroneBackend() = std::move(backend);
}

GardenDroneLayers::Backend GardenDroneLayers::currentBackend()
{
    return installedDroneBackend() ? *installedDroneBackend() : appDroneBackend();
}

GardenDroneLayers::GardenDroneLayers(QObject *parent) : QObject(parent), m_backend(currentBackend())
{
    // Without a cloud there is no controller, and loading, storing and deleting return early on
    // that.
    if (m_backend.cloud) {
        const services::DronePhotoStorageHelper *storage = m_backend.storage;
        m_controller = std::make_unique<application::DroneLayerController>(
            *m_backend.cloud, [storage](const QString &reference) -> std::optional<QString> {
                return storage ? storage->legacyLocalFile(reference) : std::nullopt;
            });
    }
    // Whatever listens to changed() is thereby told of a new garden at once, before its layers
    // have loaded.
    connect(this, &GardenDroneLayers::gardenChanged, this, &GardenDroneLayers::changed);
}

// The queued call holds its own share of the relay, which therefore lives until the signal is
// delivered. The import waiting on it then finds its page pointer null and gets no choice.
GardenDroneLayers::~GardenDroneLayers()
{
    // A photo still waiting for its tap is dropped with the page.
    if (m_pending)
        QFile::remove(m_pending->file);
    // An import waiting for its question's answer ends once this page is gone.
    QMetaObject::invokeMethod(m_relay.get(), [relay = m_relay] { emit relay->answered(); }, Qt::QueuedConnection);
}

void GardenDroneLayers::setGardenId(qint64 id)
{
    if (id == m_gardenId)
        return;
    m_gardenId = id;
    emit gardenChanged();
    reload();
}

void GardenDroneLayers::showMessage(const QString &key, bool error) const
{
    if (m_backend.showMessage)
        m_backend.showMessage(key, error);
}

// The three texts are present even when empty, while the numbers and the mask colour appear only
// when the layer has them.
QVariantMap GardenDroneLayers::layerValues(const GardenLayer &layer)
{
    const GardenLayer::Fields &f = layer.fields();
    QVariantMap map;
    map.insert(u"title"_qs, f.title.value_or(QString()));
    map.insert(u"reference"_qs, f.subtitle.value_or(QString()));
    map.insert(u"geodata"_qs, f.geodata.value_or(QString()));
    setDouble(map, "scaleX", f.scaleX);
    setDouble(map, "scaleY", f.scaleY);
    setDouble(map, "rotation", f.rotation);
    setDouble(map, "opacity", f.opacity);
    setDouble(map, "maskTolerance", f.maskTolerance);
    setDouble(map, "brightness", f.brightness);
    if (f.maskColor)
        map.insert(u"maskColor"_qs, *f.maskColor);
    return map;
}

QVariantList GardenDroneLayers::overlays() const
{
    QVariantList list;
    // Editing one photo takes all the overlays away, not just the edited one.
    if (m_editing || !m_groupVisible)
        return list;
    for (const GardenLayer &layer : m_layers) {
        const GardenLayer::Fields &f = layer.fields();
        if (!f.subtitle || f.subtitle->isEmpty() || !f.geodata || f.geodata->isEmpty())
            continue;
        // Without an id a photo was never stored: it is not drawn.
        if (!f.id || m_hidden.contains(*f.id))
            continue;
        QVariantMap map = layerValues(layer);
        // Id 7 with reference "a.jpg" gives "drone-7-a.jpg": moving or scaling a photo keeps its
        // key, another picture gives a new one.
        map.insert(u"key"_qs, u"drone-"_qs + (f.id ? QString::number(*f.id) : u"null"_qs) + u'-' + *f.subtitle);
        list.append(map);
    }
    return list;
}

QVariantList GardenDroneLayers::entries() const
{
    QVariantList list;
    for (qsizetype i = 0; i < m_layers.size(); ++i) {
        const GardenLayer::Fields &f = m_layers[i].fields();
        // The index is the position in m_layers, as openEditor() and deletePhoto() expect it; it
        // is valid only until the list changes.
        list.append(QVariantMap{{u"index"_qs, int(i)},
                                {u"title"_qs, f.title.value_or(QString())},
                                {u"hasPicture"_qs, f.subtitle.has_value() && !f.subtitle->isEmpty()}});
    }
    return list;
}

QVariantMap GardenDroneLayers::editorLayer() const
{
    return m_editing ? layerValues(*m_editing) : QVariantMap();
}

void GardenDroneLayers::reload()
{
    // The page is passed as an argument and not captured: arguments are copied into the coroutine,
    // while captures would vanish with this temporary lambda at the first wait. The other calls
    // that start a coroutine follow the same pattern.
    [](QPointer<GardenDroneLayers> self) -> QCoro::Task<> {
        if (self)
            co_await self->load();
    }(this);
}

QCoro::Task<void> GardenDroneLayers::load()
{
    if (!m_controller || m_gardenId <= 0)
        co_return;
    QPointer<GardenDroneLayers> self(this);
    // Only the newest load may set the list (a garden change starts another).
    const int generation = ++m_loads;
    const QList<GardenLayer> loaded = co_await m_controller->loadLayers(m_gardenId);
    if (!self || generation != m_loads)
        co_return;
    m_layers = loaded;
    emit changed();
}

void GardenDroneLayers::importPhoto()
{
    // runImport() sets the flag before its first wait, so a second click already finds it set.
    if (m_importing)
        return;
    [](QPointer<GardenDroneLayers> self) -> QCoro::Task<> {
        if (self)
            co_await self->runImport();
    }(this);
}

void GardenDroneLayers::answerChoice(const QString &choice)
{
    // An empty choice means the question was dismissed. The value has to be in place before the
    // relay's signal wakes the import.
    m_choice = choice.isEmpty() ? std::nullopt : std::optional<QString>(choice);
    // The import goes on once the answering dialog's own handler has returned: it may close
    // and destroy the dialog, which must not happen inside its signal.
    QMetaObject::invokeMethod(m_relay.get(), &DroneChoiceRelay::answered, Qt::QueuedConnection);
    emit choiceAnswered();
}

QCoro::Task<std::optional<GardenLayer>> GardenDroneLayers::storeNew(GardenLayer layer)
{
    if (!m_controller)
        co_return std::nullopt;
    QPointer<GardenDroneLayers> self(this);
    const std::optional<GardenLayer> stored = co_await m_controller->saveLayerLocally(layer);
    // A photo whose position is not a plain [longitude, latitude] pair shows after the next load.
    static const QRegularExpression pair(uR"(\[\s*-?[0-9.eE+-]+\s*,\s*-?[0-9.eE+-]+\s*\])"_qs);
    // "[8.5, 47.4]" matches, while "[8.5, 47.4, 410]" does not because of its third number. The
    // stored layer is returned in both cases.
    if (self && stored && pair.match(stored->fields().geodata.value_or(QString())).hasMatch()) {
        m_layers.append(*stored);
        emit changed();
    }
    co_return stored;
}

QCoro::Task<void> GardenDroneLayers::runImport()
{
    if (!m_backend.cloud || !m_backend.storage || m_importing)
        co_return;
    DesktopFilePicker::installIfNone();
    QPointer<GardenDroneLayers> self(this);
    // Set before anything is awaited, which keeps two imports from running side by side.
    m_importing = true;
    emit changed();
    DronePhotoImporter::Ui ui;
    ui.choose = [self](DronePhotoImporter::Dialog dialog) -> QCoro::Task<std::optional<QString>> {
        if (!self)
            co_return std::nullopt;
        // Clears the answer to an earlier question, which could otherwise be taken for this one's.
        self->m_choice.reset();
        // A share of its own keeps the relay alive through the wait even if the page is destroyed
        // meanwhile.
        const std::shared_ptr<DroneChoiceRelay> relay = self->m_relay;
        // QML may answer while this signal is still being handled. That works because
        // answerChoice() only queues the relay's signal, which arrives once the wait below has
        // begun.
        emit self->choiceRequested(dialog == DronePhotoImporter::Dialog::importKind ? u"importKind"_qs
                                                                                  : u"worldFileOrTap"_qs);
        co_await qCoro(relay.get(), &DroneChoiceRelay::answered);
        co_return self ? self->m_choice : std::nullopt;
    };
    // Copied out of the page, so the importer can still show a message after the page has gone.
    const auto show = m_backend.showMessage;
    ui.showMessage = [show](const QString &key, bool error) {
        if (show)
            show(key, error);
    };
    DronePhotoImporter importer(
        [self](GardenLayer layer) -> QCoro::Task<std::optional<GardenLayer>> {
            if (!self)
                co_return std::nullopt;
            co_return co_await self->storeNew(std::move(layer));
        },
        [self](DronePhotoImporter::PreparedPhoto photo) {
            // With the page gone nobody would place this photo or remove its temporary file later.
            if (!self) {
                QFile::remove(photo.file);
                return;
            }
            // A new photo replaces one still waiting for its tap. The paths are compared first,
            // because removing the same path would delete the new photo's file.
            if (self->m_pending && self->m_pending->file != photo.file)
                QFile::remove(self->m_pending->file);
            self->m_pending = std::move(photo);
            emit self->changed();
        },
        m_gardenId, m_gardenName.isEmpty() ? std::nullopt : std::optional<QString>(m_gardenName), *m_backend.cloud,
        *m_backend.storage, ui, DronePhotoImporter::privateTemporaryFolder(m_backend.cacheFolder));
    // An exception must not leave this coroutine, or m_importing would stay set and block later
    // imports.
    try {
        co_await importer.importPhoto();
    } catch (const std::exception &error) {
        logger.error(u"❌ Fehler beim Importieren des Drone-Fotos: "_qs + QString::fromUtf8(error.what()),
                     QString::fromUtf8(error.what()));
    }
    if (!self)
        co_return;
    m_importing = false;
    emit changed();
}

void GardenDroneLayers::placePendingAt(double latitude, double longitude)
{
    [](QPointer<GardenDroneLayers> self, double lat, double lon) -> QCoro::Task<> {
        if (self)
            (void)co_await self->placeAt(lat, lon);
    }(this, latitude, longitude);
}

void GardenDroneLayers::cancelPendingPlacement()
{
    if (!m_pending)
        return;
    // Nothing has been uploaded at this point, so the temporary file is all there is to remove.
    QFile::remove(m_pending->file);
    m_pending.reset();
    emit changed();
}

QCoro::Task<bool> GardenDroneLayers::placeAt(double latitude, double longitude)
{
    if (!m_pending || !m_backend.cloud || !m_backend.storage)
        co_return false;
    const DronePhotoImporter::PreparedPhoto photo = *m_pending;
    // Taken out before the first wait, so a second tap cannot place the same photo twice. The
    // destructor no longer sees the file either, which is why the failure paths below remove it
    // themselves.
    m_pending.reset();
    emit changed();
    const std::optional<infrastructure::CloudSession> session = m_backend.cloud->auth().currentSession();
    if (!session) {
        logger.error(u"Drone tap-place: no logged-in user"_qs);
        QFile::remove(photo.file);
        co_return false;
    }
    // The longer side spans 0.6 of the view's shorter side at the current zoom.
    double scaleX = DronePhotoImporter::defaultScale, scaleY = DronePhotoImporter::defaultScale;
    if (m_map && m_map->width() > 0 && m_map->height() > 0) {
        const QPointF p = m_map->project(latitude, longitude);
        // Points 50 screen pixels to either side of the tap measure how many degrees 100 screen
        // pixels cover at this zoom.
        const QVariantMap left = m_map->unproject(p.x() - 50, p.y()), right = m_map->unproject(p.x() + 50, p.y());
        const QVariantMap up = m_map->unproject(p.x(), p.y() - 50), down = m_map->unproject(p.x(), p.y() + 50);
        // Screen pixels per photo pixel: a view of 800 by 600 and a photo of 4000 by 3000 give 0.6
        // * 600 / 4000 = 0.09, so the photo shows 360 pixels wide.
        const double k = 0.6 * std::min(m_map->width(), m_map->height()) / std::max(photo.width, photo.height);
        // If 100 screen pixels cover 0.0004 degrees, one covers 4e-6, and times 0.09 this gives
        // 3.6e-7 degrees per photo pixel.
        scaleX = std::abs(right.value(u"longitude"_qs).toDouble() - left.value(u"longitude"_qs).toDouble()) / 100.0 * k;
        scaleY = std::abs(up.value(u"latitude"_qs).toDouble() - down.value(u"latitude"_qs).toDouble()) / 100.0 * k;
    }
    QPointer<GardenDroneLayers> self(this);
    infrastructure::CloudService &cloud = *m_backend.cloud;
    const services::DronePhotoStorageHelper &storage = *m_backend.storage;
    // Copied, because the page may have gone by the time a failed upload has to be reported.
    const auto show = m_backend.showMessage;
    const std::optional<QString> path =
        co_await DronePhotoImporter::uploadAndCache(photo, m_gardenId, m_gardenName, cloud, storage);
    if (!path) {
        QFile::remove(photo.file);
        logger.error(u"❌ Failed to save tap-placed drone photo: the upload failed"_qs);
        if (show)
            show(u"tERROR_UPLOAD"_qs, true);
        co_return false;
    }
    const GardenLayer layer =
        DronePhotoImporter::buildLayer(m_gardenId, {latitude, longitude}, photo.name, *path, scaleX, scaleY);
    // A named callback, awaited apart from the return: a temporary holding the page's pointer
    // inside "co_return co_await" is destroyed twice by the compiler in use.
    DronePhotoImporter::OnLayerCreated store = [self](GardenLayer l) -> QCoro::Task<std::optional<GardenLayer>> {
        if (!self)
            co_return std::nullopt;
        co_return co_await self->storeNew(std::move(l));
    };
    const bool handed = co_await DronePhotoImporter::handOver(layer, std::move(store), cloud, storage, show);
    co_return handed;
}

void GardenDroneLayers::openEditor(int index)
{
    [](QPointer<GardenDroneLayers> self, int i) -> QCoro::Task<> {
        if (self)
            co_await self->open(i);
    }(this, index);
}

QCoro::Task<void> GardenDroneLayers::open(int index)
{
    // The panel's index may be out of date after a reload, so one outside the list is ignored.
    if (index < 0 || index >= m_layers.size())
        co_return;
    // A copy, since the list may be replaced while the picture is being resolved.
    const GardenLayer layer = m_layers.at(index);
    QString picture;
    const QString reference = layer.fields().subtitle.value_or(QString());
    if (m_backend.resolve && !reference.isEmpty()) {
        QPointer<GardenDroneLayers> self(this);
        const std::optional<QString> file = co_await m_backend.resolve(reference);
        if (!self)
            co_return;
        picture = file.value_or(QString());
    }
    // Covers a missing resolver, an empty reference and a file that was not found. The editor
    // therefore opens only with a picture to show.
    if (picture.isEmpty()) {
        emit pictureMissing(index);
        co_return;
    }
    // The layer, picture and error are all set before the signals, so QML does not see a new layer
    // with the previous picture.
    m_editing = layer;
    m_editorPicture = picture;
    m_editorError.clear();
    emit editorChanged();
    emit changed();
}

void GardenDroneLayers::cancelEditor()
{
    if (!m_editing)
        return;
    m_editing.reset();
    m_editorPicture.clear();
    m_editorError.clear();
    emit editorChanged();
    // The overlays were withheld during editing and have to be read again.
    emit changed();
}

GardenLayer GardenDroneLayers::editedLayer(const GardenLayer &layer, const QVariantMap &values)
{
    GardenLayer::Changes c;
    // A title that is blank after trimming is not passed on as a change.
    const QString title = values.value(u"title"_qs).toString().trimmed();
    if (!title.isEmpty())
        c.title = title;
    const QString geodata = values.value(u"geodata"_qs).toString();
    // Malformed text throws here; save() catches that before anything is sent to the store.
    if (!geodata.isEmpty())
        c.geodata = std::optional<domain::Json>(domain::Json::parse(geodata.toStdString()));
    c.scaleX = doubleOf(values, "scaleX");
    c.scaleY = doubleOf(values, "scaleY");
    c.rotation = doubleOf(values, "rotation");
    c.opacity = doubleOf(values, "opacity");
    const QString mask = values.value(u"maskColor"_qs).toString();
    if (mask.isEmpty()) {
        // No mask: the stored tolerance stays.
        c.maskColor = std::optional<QString>();
    } else {
        c.maskColor = std::optional<QString>(mask);
        c.maskTolerance = doubleOf(values, "maskTolerance");
    }
    const std::optional<double> brightness = doubleOf(values, "brightness");
    // A brightness of exactly 0 is passed on as empty, just like an absent one, while -0.2 goes
    // through unchanged.
    c.brightness = brightness && *brightness != 0.0 ? brightness : std::optional<double>();
    return layer.copyWith(c);
}

void GardenDroneLayers::saveEditor(const QVariantMap &values)
{
    [](QPointer<GardenDroneLayers> self, QVariantMap v) -> QCoro::Task<> {
        if (self)
            (void)co_await self->save(std::move(v));
    }(this, values);
}

// Entries are matched by id, as the list may have been reloaded or reordered during the save. If
// the photo is no longer listed, nothing changes.
void GardenDroneLayers::replaceLayer(const GardenLayer &layer)
{
    for (GardenLayer &entry : m_layers) {
        if (entry.id() == layer.id()) {
            entry = layer;
            return;
        }
    }
}

QCoro::Task<bool> GardenDroneLayers::save(QVariantMap values)
{
    if (!m_editing || !m_controller)
        co_return false;
    std::optional<GardenLayer> changed;
    try {
        changed = editedLayer(*m_editing, values);
    } catch (const std::exception &error) {
        logger.error(u"Drone editor save failed: "_qs + QString::fromUtf8(error.what()) + u"\n"_qs,
                     QString::fromUtf8(error.what()));
        co_return false;
    }
    QPointer<GardenDroneLayers> self(this);
    const std::optional<GardenLayer> stored = co_await m_controller->updateLayer(*changed);
    if (!self)
        co_return false;
    if (!stored) {
        // The row keeps its old values, so the page keeps the stored layer and the editor stays open.
        m_editorError = u"tDRONE_SAVE_FAILED"_qs;
        emit editorChanged();
        co_return false;
    }
    // The list takes the layer the controller returned, not the one that was sent.
    replaceLayer(*stored);
    m_editing.reset();
    m_editorPicture.clear();
    m_editorError.clear();
    emit editorChanged();
    // The local variable named changed hides the signal of that name, hence the explicit this.
    emit this->changed();
    co_return true;
}

void GardenDroneLayers::deleteEditing()
{
    [](QPointer<GardenDroneLayers> self) -> QCoro::Task<> {
        if (self)
            (void)co_await self->removeEditing();
    }(this);
}

QCoro::Task<bool> GardenDroneLayers::removeEditing()
{
    if (!m_editing)
        co_return false;
    // remove() takes its layer by value, so it can clear m_editing while still using its own copy.
    co_return co_await remove(*m_editing);
}

void GardenDroneLayers::deletePhoto(int index)
{
    if (index < 0 || index >= m_layers.size())
        return;
    // The layer is copied out of the list now, so a later change of the list cannot turn the index
    // into another photo.
    [](QPointer<GardenDroneLayers> self, GardenLayer layer) -> QCoro::Task<> {
        if (self)
            (void)co_await self->remove(std::move(layer));
    }(this, m_layers.at(index));
}

QCoro::Task<bool> GardenDroneLayers::remove(GardenLayer layer)
{
    if (!m_controller || !m_backend.cloud)
        co_return false;
    QPointer<GardenDroneLayers> self(this);
    infrastructure::CloudService &cloud = *m_backend.cloud;
    const services::DronePhotoStorageHelper *storage = m_backend.storage;
    const auto show = m_backend.showMessage;
    bool gone = false;
    // An exception and a plain refusal end alike: gone stays false and the failure is reported
    // below.
    try {
        gone = co_await m_controller->deleteLayer(layer);
    } catch (const std::exception &error) {
        logger.error(u"❌ Drone layer delete failed: "_qs + QString::fromUtf8(error.what()) + u"\n"_qs,
                     QString::fromUtf8(error.what()));
    }
    if (!gone) {
        // The row still names the picture, so both stay and the photo stays on the map.
        logger.error(u"❌ Drone layer delete failed: the row was not deleted"_qs);
        if (!self)
            co_return false;
        // The message goes into the editor if that is showing this photo, and to the snack bar
        // otherwise.
        if (m_editing && m_editing->id() == layer.id()) {
            m_editorError = u"tDRONE_DELETE_FAILED"_qs;
            emit editorChanged();
        } else if (show) {
            show(u"tDRONE_DELETE_FAILED"_qs, true);
        }
        co_return false;
    }
    // Only now that no row names it may the picture go.
    if (const QString reference = layer.fields().subtitle.value_or(QString()); storage && !reference.isEmpty())
        co_await storage->deleteEverywhere(reference, cloud);
    // The deletion itself succeeded even though there is no page left to update.
    if (!self)
        co_return true;
    // Removal goes by id, because positions may have shifted during the waits.
    m_layers.removeIf([&layer](const GardenLayer &entry) { return entry.id() == layer.id(); });
    if (m_editing && m_editing->id() == layer.id()) {
        m_editing.reset();
        m_editorPicture.clear();
        m_editorError.clear();
        emit editorChanged();
    }
    emit changed();
    showMessage(u"tDRONE_PHOTO_DELETED"_qs, false);
    co_return true;
}

QList<GardenLayer> GardenDroneLayers::topmostFirst() const
{
    QList<GardenLayer> list = m_layers;
    // Later entries of the list are drawn above earlier ones of the same order.
    std::reverse(list.begin(), list.end());
    // The sort has to be stable to keep the reversed order among equals: A with order 0, B with 1
    // and C with 1 come out as C, B, A.
    std::stable_sort(list.begin(), list.end(), [](const GardenLayer &a, const GardenLayer &b) {
        return a.displayOrder() > b.displayOrder();
    });
    return list;
}

QVariantList GardenDroneLayers::panelRows() const
{
    QVariantList rows;
    const QList<GardenLayer> list = topmostFirst();
    for (qsizetype row = 0; row < list.size(); ++row) {
        const GardenLayer::Fields &f = list[row].fields();
        // The panel's row differs from the position in m_layers. openEditor() and deletePhoto()
        // take this index, while moveRow() and dropRow() take the row.
        const qsizetype index = m_layers.indexOf(list[row]);
        const QString title = f.title.value_or(QString());
        // An untitled photo with id 12 is listed as "Drone 12". A photo without an id gets -1 and
        // counts as shown, since hiding works by id.
        rows.append(QVariantMap{
            {u"index"_qs, int(index)},
            {u"id"_qs, f.id ? *f.id : qint64(-1)},
            {u"key"_qs, u"drone-row-"_qs + (f.id ? QString::number(*f.id) : u"new-"_qs + QString::number(index))},
            {u"title"_qs, title.isEmpty() && f.id ? u"Drone "_qs + QString::number(*f.id) : title},
            {u"shown"_qs, !f.id || !m_hidden.contains(*f.id)},
        });
    }
    return rows;
}

QVariantList GardenDroneLayers::hiddenIds() const
{
    QVariantList ids;
    // A set has no fixed order, so the ids may come out differently from how they were given.
    for (const qint64 id : m_hidden)
        ids.append(id);
    return ids;
}

void GardenDroneLayers::setHiddenIds(const QVariantList &ids)
{
    QSet<qint64> hidden;
    for (const QVariant &id : ids)
        hidden.insert(id.toLongLong());
    // Compared as sets, so another order or repeated ids raise no signal.
    if (hidden == m_hidden)
        return;
    m_hidden = std::move(hidden);
    emit changed();
}

void GardenDroneLayers::moveRow(int from, int to)
{
    QList<GardenLayer> list = topmostFirst();
    // Both positions are rows of the panel, topmost first. A move onto its own place would only
    // rewrite every row for nothing.
    if (from < 0 || from >= list.size() || to < 0 || to >= list.size() || from == to)
        return;
    list.move(from, to);
    [](QPointer<GardenDroneLayers> self, QList<GardenLayer> order) -> QCoro::Task<> {
        if (self)
            (void)co_await self->storeOrder(std::move(order));
    }(this, list);
}

void GardenDroneLayers::dropRow(int from, int before)
{
    const int count = int(m_layers.size());
    if (from < 0 || from >= count || before < 0 || before > count)
        return;
    // `before` names a gap between rows, and taking out the dragged row shifts the gaps below it
    // up by one. Row 1 dropped at gap 3 lands on row 2, row 3 dropped at gap 1 lands on row 1, and
    // row 1 at gap 1 or 2 stays where it is.
    moveRow(from, from < before ? before - 1 : before);
}

QCoro::Task<bool> GardenDroneLayers::storeOrder(QList<GardenLayer> topmostFirst)
{
    const qsizetype n = topmostFirst.size();
    QList<GardenLayer> renumbered;
    for (qsizetype i = 0; i < n; ++i) {
        GardenLayer::Changes c;
        // Of three photos the topmost gets 2 and the lowest 0, which leaves no ties in the moved
        // list.
        c.displayOrder = qint64(n - 1 - i);
        // Prepending turns the topmost-first input into the bottom-first order that m_layers uses.
        renumbered.prepend(topmostFirst[i].copyWith(c));
    }
    // Bottom first, as the map draws them; the photos not in the list keep their place below.
    for (const GardenLayer &layer : std::as_const(m_layers)) {
        if (std::none_of(renumbered.begin(), renumbered.end(),
                         [&layer](const GardenLayer &l) { return l.id() == layer.id(); }))
            renumbered.prepend(layer);
    }
    // The new order shows at once, before any row has been stored.
    m_layers = renumbered;
    emit changed();
    if (!m_controller)
        co_return false;
    QPointer<GardenDroneLayers> self(this);
    const auto show = m_backend.showMessage;
    bool allStored = true;
    // Walks the local list, because m_layers may be replaced during the waits.
    for (const GardenLayer &layer : renumbered) {
        // A layer without an id has no stored row to update.
        if (!layer.id())
            continue;
        const std::optional<GardenLayer> stored = co_await m_controller->updateLayer(layer);
        // One failure does not stop the loop: the remaining rows are still stored, and a single
        // message follows at the end.
        allStored = allStored && stored.has_value();
    }
    if (!allStored && show)
        show(u"tDRONE_ORDER_FAILED"_qs, true);
    co_return allStored;
}

} // namespace hortana::presentation
