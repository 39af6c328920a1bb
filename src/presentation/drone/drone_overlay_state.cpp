// One drone photo overlay's picture and placement.
#include "presentation/drone/drone_overlay_state.h"

#include "domain/core/logger.h"
#include "presentation/drone/drone_footprint.h"
#include "presentation/drone/drone_picture_store.h"
#include "presentation/drone/garden_drone_layers.h"
#include "presentation/map/map_view.h"
#include "services/images/drone_mask_helper.h"

#include <QImageReader>

#include <algorithm>
#include <cmath>

namespace hortana::presentation {

using domain::logger;

// Turns an overlay's inputs into a picture and a screen box. The setters ignore unchanged values;
// those that affect the pixels queue a load, the others go straight to relayout(). A load first
// clears the old picture, then resolves the file, masks it if asked and passes the result to
// setPicture(), which lays out again. The load can outlive both its inputs and the overlay, so
// after each wait it tests the pointer and its generation number before it touches any state.
QCoro::Task<> loadDronePicture(QPointer<DroneOverlayState> self, quint64 generation);

namespace {

// Compares what the values mean as numbers: undefined, null and unreadable text all count as
// absent and equal, so switching between them starts no work.
bool sameValue(const QVariant &a, const QVariant &b)
{
    return DroneDefaults::number(a) == DroneDefaults::number(b);
}

} // namespace

DroneOverlayState::DroneOverlayState(QObject *parent) : QObject(parent) {}

DroneOverlayState::~DroneOverlayState()
{
    // A masked picture would otherwise stay in the store's memory. A file address or an empty one
    // is ignored there.
    DronePictureStore::release(m_source);
}

void DroneOverlayState::setMap(MapView *map)
{
    if (map == m_map)
        return;
    // Without this the former map's camera would go on triggering relayouts. On the first call the
    // connection is still empty and nothing happens.
    disconnect(m_camera);
    m_map = map;
    if (m_map)
        m_camera = connect(m_map, &MapView::cameraChanged, this, &DroneOverlayState::relayout);
    emit mapChanged();
    relayout();
}

void DroneOverlayState::setReference(const QString &reference)
{
    if (reference == m_reference)
        return;
    m_reference = reference;
    emit inputsChanged();
    reload();
}

void DroneOverlayState::setGeodata(const QString &geodata)
{
    if (geodata == m_geodata)
        return;
    m_geodata = geodata;
    emit inputsChanged();
    // The centre has to be read first, because relayout() works from m_center and not from the
    // text.
    readCenter();
    relayout();
}

void DroneOverlayState::setMaskColor(const QString &color)
{
    if (color == m_maskColor)
        return;
    m_maskColor = color;
    emit inputsChanged();
    reload();
}

void DroneOverlayState::setMaskTolerance(const QVariant &v)
{
    if (sameValue(v, m_maskTolerance))
        return;
    m_maskTolerance = v;
    emit inputsChanged();
    reload();
}

#define HORTANA_DRONE_REDRAWN_INPUT(setter, member)                                                                    \
    void DroneOverlayState::setter(const QVariant &v)                                                                 \
    {                                                                                                                  \
        if (sameValue(v, member))                                                                                      \
            return;                                                                                                    \
        member = v;                                                                                                    \
        emit inputsChanged();                                                                                          \
        relayout();                                                                                                    \
    }
// Opacity and brightness do not change the box, but their drawn values are announced by
// geometryChanged, which relayout() emits.
HORTANA_DRONE_REDRAWN_INPUT(setScaleX, m_scaleX)
HORTANA_DRONE_REDRAWN_INPUT(setScaleY, m_scaleY)
HORTANA_DRONE_REDRAWN_INPUT(setRotation, m_rotation)
HORTANA_DRONE_REDRAWN_INPUT(setOpacity, m_opacity)
HORTANA_DRONE_REDRAWN_INPUT(setBrightness, m_brightness)
#undef HORTANA_DRONE_REDRAWN_INPUT

double DroneOverlayState::drawnOpacity() const
{
    // An absent value gives 0.8, while a stored 1.4 is drawn as 1 and a stored 0 stays invisible.
    return std::clamp(DroneDefaults::number(m_opacity).value_or(DroneDefaults::opacity), 0.0, 1.0);
}

double DroneOverlayState::drawnBrightness() const
{
    return std::clamp(DroneDefaults::number(m_brightness).value_or(0.0), -1.0, 1.0);
}

void DroneOverlayState::readCenter()
{
    const auto center = DroneDefaults::center(m_geodata);
    if (center) {
        m_center = *center;
        return;
    }
    // Dropping the old centre makes relayout() hide the photo instead of leaving it at its former
    // place. Empty text ends here too, since it does not parse.
    m_center.reset();
    logger.error(u"Drone overlay: bad geodata: "_qs + center.error(), center.error());
}

void DroneOverlayState::relayout()
{
    bool shown = false;
    if (m_map && m_loaded && m_center) {
        const double sx = std::abs(DroneDefaults::number(m_scaleX).value_or(DroneDefaults::scale));
        // A missing vertical scale takes the horizontal one, which keeps the picture's
        // proportions.
        const double sy = std::abs(DroneDefaults::number(m_scaleY).value_or(sx));
        const DroneFootprint f = DroneFootprint::compute(*m_map, *m_center, sx, sy, m_pixelWidth, m_pixelHeight,
                                                         DroneDefaults::number(m_rotation).value_or(0.0));
        // A photo narrower or lower than one screen pixel is not shown, though its box and angle
        // are still updated.
        shown = f.width >= 1 && f.height >= 1;
        // This is the box before turning, laid around the centre; the turn is handed out
        // separately as the angle.
        m_box = QRectF(f.center.x() - f.width / 2, f.center.y() - f.height / 2, f.width, f.height);
        m_angle = f.angle;
    }
    m_shown = shown;
    emit geometryChanged();
}

void DroneOverlayState::setPicture(QUrl source, double width, double height)
{
    // The same address may be set again, and releasing it then would remove the entry still on
    // show.
    if (source != m_source)
        DronePictureStore::release(m_source);
    m_source = std::move(source);
    m_pixelWidth = width;
    m_pixelHeight = height;
    m_loaded = !m_source.isEmpty();
    emit pictureChanged();
    relayout();
}

void DroneOverlayState::reload()
{
    // The inputs arrive one by one when the overlay is made: they start one load.
    if (m_reloadQueued)
        return;
    // Stays set until the queued call runs, which reads the inputs as they are by then.
    m_reloadQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_reloadQueued = false;
            ++m_loadCount;
            // Raising the number makes a load still under way stale, so it cannot put its picture
            // back after the clearing below.
            const quint64 generation = ++m_generation;
            setPicture(QUrl(), 0, 0);
            loadDronePicture(this, generation);
        },
        Qt::QueuedConnection);
}

QCoro::Task<> loadDronePicture(QPointer<DroneOverlayState> self, quint64 generation)
{
    try {
        // The inputs are copied before the first wait, because the setters may change them while
        // the file is being resolved.
        const QString reference = self->m_reference;
        const QString mask = self->m_maskColor;
        const double tolerance = DroneDefaults::number(self->m_maskTolerance).value_or(DroneDefaults::tolerance);
        if (reference.isEmpty())
            co_return;
        const GardenDroneLayers::Backend backend = GardenDroneLayers::currentBackend();
        if (!backend.resolve)
            co_return;
        const std::optional<QString> file = co_await backend.resolve(reference);
        if (!self || self->m_generation != generation || !file)
            co_return;
        // The header gives the size; the picture itself is decoded once, by the image item.
        const QSize size = QImageReader(*file).size();
        if (!size.isValid() || size.isEmpty())
            co_return;
        QUrl source = QUrl::fromLocalFile(*file);
        if (!mask.isEmpty()) {
            QByteArray masked = co_await services::DroneMaskHelper::apply(mask, *file, tolerance);
            // Masking was a second wait, so the overlay may have gone or a newer load may have
            // started since the last test.
            if (!self || self->m_generation != generation)
                co_return;
            // The engine has to know the provider before an image item sees the address.
            DronePictureStore::serveOn(qmlEngine(self.data()));
            source = DronePictureStore::put(std::move(masked));
        }
        if (!self || self->m_generation != generation) {
            DronePictureStore::release(source);
            co_return;
        }
        self->setPicture(source, size.width(), size.height());
    } catch (const std::exception &error) {
        logger.error(u"Drone overlay load failed: "_qs + QString::fromUtf8(error.what()) + u"\n"_qs,
                     QString::fromUtf8(error.what()));
    }
}

} // namespace hortana::presentation
