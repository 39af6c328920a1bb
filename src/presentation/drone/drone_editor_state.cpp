// The drone photo placement editor's state.
#include "presentation/drone/drone_editor_state.h"

#include "application/layer/drone_layer_controller.h"
#include "domain/core/logger.h"
#include "presentation/drone/drone_footprint.h"
#include "presentation/drone/drone_picture_store.h"
#include "presentation/map/map_view.h"
#include "services/images/drone_mask_helper.h"

#include <QImageReader>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace hortana::presentation {

using domain::logger;

// Holds the placement of one drone photo on the map while the user moves, scales, turns and styles
// it. start must run after the map, layer values and picture path are set; it reads the opening
// values once and follows the camera from then on. Changes of centre, scale or rotation go through
// relayout, which recomputes the screen footprint and emits changed, while the other setters emit
// changed directly. Mask colour and tolerance feed a preview made in a coroutine and served from
// the picture store. saveValues returns the state under the same keys that start reads.
QCoro::Task<> refreshDronePreview(QPointer<DroneEditorState> self, int request);

namespace {

constexpr double degreesPerRadian = 180.0 / std::numbers::pi;

domain::LatLng unprojected(const MapView &map, QPointF p)
{
    const QVariantMap point = map.unproject(p.x(), p.y());
    return {point.value(u"latitude"_qs).toDouble(), point.value(u"longitude"_qs).toDouble()};
}

} // namespace

DroneEditorState::DroneEditorState(QObject *parent) : QObject(parent) {}

DroneEditorState::~DroneEditorState()
{
    // The store entry behind the current preview belongs to this editor, so it is given back here.
    DronePictureStore::release(m_preview);
}

void DroneEditorState::start()
{
    // Without a map the call returns before m_started is set, so a later call can still succeed;
    // after that, repeats do nothing.
    if (m_started || !m_map)
        return;
    m_started = true;
    const auto center = DroneDefaults::center(m_layer.value(u"geodata"_qs).toString());
    if (center) {
        m_center = *center;
    } else {
        logger.error(u"Drone editor: bad geodata, fallback to map center: "_qs + center.error(), center.error());
        m_center = {m_map->latitude(), m_map->longitude()};
    }
    m_scaleX = std::abs(DroneDefaults::number(m_layer.value(u"scaleX"_qs)).value_or(DroneDefaults::scale));
    // A missing Y scale follows X, which keeps the proportions; the sign is dropped for both.
    m_scaleY = std::abs(DroneDefaults::number(m_layer.value(u"scaleY"_qs)).value_or(m_scaleX));
    m_rotation = DroneDefaults::number(m_layer.value(u"rotation"_qs)).value_or(0.0);
    m_opacity = std::clamp(DroneDefaults::number(m_layer.value(u"opacity"_qs)).value_or(DroneDefaults::opacity), 0.05, 1.0);
    m_maskColor = m_layer.value(u"maskColor"_qs).toString();
    m_tolerance =
        std::clamp(DroneDefaults::number(m_layer.value(u"maskTolerance"_qs)).value_or(DroneDefaults::tolerance), 0.0, 1.0);
    m_brightness = std::clamp(DroneDefaults::number(m_layer.value(u"brightness"_qs)).value_or(0.0), -1.0, 1.0);
    m_title = m_layer.value(u"title"_qs).toString();
    // These divide in scaleSliderValue, so an opening scale of zero is replaced by 1.
    m_initialScaleX = m_scaleX == 0 ? 1.0 : m_scaleX;
    m_initialScaleY = m_scaleY == 0 ? 1.0 : m_scaleY;

    const QSize size = m_picture.isEmpty() ? QSize() : QImageReader(m_picture).size();
    if (size.isValid() && !size.isEmpty()) {
        m_pixelWidth = size.width();
        m_pixelHeight = size.height();
        m_sizeKnown = true;
    } else {
        m_pictureFailed = true;
        const QString why = m_picture.isEmpty() ? u"the picture could not be found"_qs
                                                : u"the picture does not decode: "_qs + m_picture;
        logger.error(u"Drone editor image load failed: "_qs + why, why);
    }
    m_camera = connect(m_map, &MapView::cameraChanged, this, &DroneEditorState::relayout);
    refreshPreview();
    relayout();
}

QUrl DroneEditorState::pictureSource() const
{
    if (!m_preview.isEmpty())
        return m_preview;
    return m_sizeKnown ? QUrl::fromLocalFile(m_picture) : QUrl();
}

QVariantList DroneEditorState::corners() const
{
    QVariantList list;
    if (!m_sizeKnown)
        return list;
    for (const QPointF &c : m_corners)
        list.append(c);
    return list;
}

void DroneEditorState::relayout()
{
    // Without a map or a picture size the last footprint stays as it was, yet changed is still
    // emitted for the values just set.
    if (m_map && m_sizeKnown) {
        const DroneFootprint f =
            DroneFootprint::compute(*m_map, m_center, m_scaleX, m_scaleY, m_pixelWidth, m_pixelHeight, m_rotation);
        m_footprintCenter = f.center;
        m_width = f.width;
        m_height = f.height;
        m_angle = f.angle;
        for (int i = 0; i < 4; ++i)
            m_corners[i] = f.corners[i];
    }
    emit changed();
}

void DroneEditorState::setTitle(const QString &title)
{
    if (title == m_title)
        return;
    m_title = title;
    emit changed();
}

void DroneEditorState::setMode(const QString &mode)
{
    m_rotateMode = mode == u"rotate";
    emit changed();
}

void DroneEditorState::setKeepProportions(bool keep)
{
    m_keepProportions = keep;
    emit changed();
}

double DroneEditorState::scaleSliderValue() const
{
    // Measured on X alone: an opening scale of 2 now at 3 gives 1.5. The limits bind only the
    // slider and its label, since corner drags may scale further.
    return std::clamp(m_scaleX / m_initialScaleX, 0.2, 5.0);
}

double DroneEditorState::angleSliderValue() const
{
    return std::clamp(m_rotation * degreesPerRadian, -180.0, 180.0);
}

QString DroneEditorState::scaleLabel() const
{
    return QString::number(scaleSliderValue(), 'f', 2) + u"×"_qs;
}

QString DroneEditorState::angleLabel() const
{
    return QString::number(std::lround(angleSliderValue())) + u"°"_qs;
}

QString DroneEditorState::opacityLabel() const
{
    return QString::number(std::lround(m_opacity * 100)) + u'%';
}

QString DroneEditorState::toleranceLabel() const
{
    return QString::number(std::lround(m_tolerance * 100)) + u'%';
}

QString DroneEditorState::brightnessText(double brightness)
{
    if (brightness == 0.0)
        return u"0"_qs;
    // Padded to two characters, so 0.05 gives " 5" and -0.3 gives "-30".
    return QString::number(std::lround(brightness * 100)).rightJustified(2, u' ');
}

void DroneEditorState::setScaleSlider(double value)
{
    // Both scales follow the opening proportions.
    m_scaleX = m_initialScaleX * value;
    // Any uneven stretch from a corner drag is dropped: opening scales of 2 and 1 with a value of
    // 1.5 become 3 and 1.5.
    m_scaleY = m_initialScaleY * value;
    relayout();
}

void DroneEditorState::setAngleSlider(double degrees)
{
    m_rotation = degrees / degreesPerRadian;
    relayout();
}

void DroneEditorState::setOpacityValue(double value)
{
    m_opacity = std::clamp(value, 0.05, 1.0);
    emit changed();
}

void DroneEditorState::setBrightnessValue(double value)
{
    // The slider's steps of 0.05 land exactly on hundredths.
    m_brightness = std::clamp(std::round(value * 100.0) / 100.0, -1.0, 1.0);
    emit changed();
}

void DroneEditorState::setMaskColorValue(const QString &color)
{
    m_maskColor = color;
    emit changed();
    refreshPreview();
}

void DroneEditorState::setToleranceValue(double value)
{
    m_tolerance = std::clamp(value, 0.0, 1.0);
    // The mask is not recomputed at each step of a drag; toleranceReleased does that at its end.
    emit changed();
}

void DroneEditorState::toleranceReleased()
{
    refreshPreview();
}

void DroneEditorState::beginCenterDrag(double x, double y)
{
    m_dragStart = {x, y};
    m_dragCenterScreen = m_map ? m_map->project(m_center.latitude, m_center.longitude) : QPointF();
}

void DroneEditorState::dragCenterTo(double x, double y)
{
    if (!m_map)
        return;
    // Worked from the press, not from the last move, so rounding does not add up and the grab
    // offset stays. With the centre at (200, 100), a press at (210, 105) and the pointer at (230,
    // 95), the centre goes to (220, 90).
    m_center = unprojected(*m_map, m_dragCenterScreen + (QPointF(x, y) - m_dragStart));
    relayout();
}

void DroneEditorState::beginCornerDrag(double x, double y)
{
    m_dragStart = {x, y};
    m_dragScaleX = m_scaleX;
    m_dragScaleY = m_scaleY;
    m_dragRotation = m_rotation;
    m_dragTurn = 0;
    if (m_map) {
        const QPointF c = m_map->project(m_center.latitude, m_center.longitude);
        m_dragAngle = std::atan2(y - c.y(), x - c.x());
    }
}

void DroneEditorState::dragCornerTo(double x, double y)
{
    if (!m_map)
        return;
    const QPointF c = m_map->project(m_center.latitude, m_center.longitude);
    const QPointF s = m_dragStart - c;
    const QPointF q = QPointF(x, y) - c;
    if (m_rotateMode) {
        // Unwrapped: each step adds the smallest turn from the last pointer angle, so the
        // turn keeps counting past a half turn instead of jumping at ±180°.
        const double now = std::atan2(q.y(), q.x());
        double step = now - m_dragAngle;
        // From 170° to -170° the raw step is -340°, which this reduces to +20°.
        step = std::remainder(step, 2 * std::numbers::pi);
        m_dragAngle = now;
        m_dragTurn += step;
        m_rotation = m_dragRotation + m_dragTurn;
    } else if (m_keepProportions) {
        const double startLength = std::hypot(s.x(), s.y());
        // A press within a pixel of the centre gives no usable length to divide by, so the scales
        // stay.
        if (startLength < 1)
            return;
        const double f = std::clamp(std::hypot(q.x(), q.y()) / startLength, 0.05, 50.0);
        m_scaleX = m_dragScaleX * f;
        m_scaleY = m_dragScaleY * f;
    } else {
        // Both vectors in the picture's own axes.
        const double theta = -m_angle;
        // Turning by the negative screen angle undoes the picture's rotation. With m_angle at 90°,
        // a press at (0, 40) becomes (40, 0) and a pointer at (0, 60) becomes (60, 0), so X grows
        // by 1.5 and Y, with no offset to divide by, keeps its scale.
        const double cs = std::cos(theta), sn = std::sin(theta);
        const QPointF s2(s.x() * cs - s.y() * sn, s.x() * sn + s.y() * cs);
        const QPointF q2(q.x() * cs - q.y() * sn, q.x() * sn + q.y() * cs);
        // Dragging across the centre makes the ratio negative; the lower limit catches it, so the
        // picture shrinks to 0.05 of its starting scale and is not mirrored.
        const double fx = std::abs(s2.x()) >= 1 ? std::clamp(q2.x() / s2.x(), 0.05, 50.0) : 1.0;
        const double fy = std::abs(s2.y()) >= 1 ? std::clamp(q2.y() / s2.y(), 0.05, 50.0) : 1.0;
        m_scaleX = m_dragScaleX * fx;
        m_scaleY = m_dragScaleY * fy;
    }
    relayout();
}

void DroneEditorState::setPreview(QUrl preview)
{
    // Setting the same address again must not release the entry that is still shown.
    if (preview != m_preview)
        DronePictureStore::release(m_preview);
    m_preview = std::move(preview);
    emit changed();
}

void DroneEditorState::refreshPreview()
{
    // Counted even when the mask is cleared, so a result still being computed no longer matches
    // and is dropped.
    const int request = ++m_previewRequests;
    if (m_maskColor.isEmpty() || !m_sizeKnown) {
        setPreview(QUrl());
        return;
    }
    refreshDronePreview(this, request);
}

QCoro::Task<> refreshDronePreview(QPointer<DroneEditorState> self, int request)
{
    try {
        // Copied before the wait, because the editor may be gone or changed when it ends.
        const QString mask = self->m_maskColor;
        const QString picture = self->m_picture;
        const double tolerance = self->m_tolerance;
        QByteArray bytes = co_await services::DroneMaskHelper::apply(mask, picture, tolerance);
        if (!self || self->m_previewRequests != request)
            co_return;
        DronePictureStore::serveOn(qmlEngine(self.data()));
        self->setPreview(DronePictureStore::put(std::move(bytes)));
    } catch (const std::exception &error) {
        logger.error(u"Drone editor: mask preview failed: "_qs + QString::fromUtf8(error.what()) + u"\n"_qs,
                     QString::fromUtf8(error.what()));
    }
}

QVariantMap DroneEditorState::saveValues() const
{
    // The scales go out without the slider's limits and the rotation in radians; the title is
    // trimmed only here, so typing can hold trailing spaces.
    return {{u"title"_qs, m_title.trimmed()},
            {u"geodata"_qs, application::DroneLayerController::pointText(m_center.latitude, m_center.longitude)},
            {u"scaleX"_qs, m_scaleX},
            {u"scaleY"_qs, m_scaleY},
            {u"rotation"_qs, m_rotation},
            {u"opacity"_qs, m_opacity},
            {u"maskColor"_qs, m_maskColor},
            {u"maskTolerance"_qs, m_tolerance},
            {u"brightness"_qs, m_brightness}};
}

} // namespace hortana::presentation
