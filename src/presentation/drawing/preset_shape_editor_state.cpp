// The preset shape editor's state, drags and save.
#include "presentation/drawing/preset_shape_editor_state.h"

#include "app/navigation/snack_bar_helper.h"
#include "domain/core/logger.h"
#include "presentation/drawing/preset_shape_values.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace hortana::presentation {

namespace {

// Keeps an editable shape as a centre, an edge count, base measurements, two scale factors and a
// rotation in radians, and builds the ring from them on request. Sliders and drags change these
// values, and the map projects the result to the screen for the handles. A drag needs its start
// call first: it records the pointer and the starting values, and the updates work from that
// record. The geometryChanged signal announces a new outline or projection, while changed covers
// the other properties, and several setters emit both. Saving hands the ring and style to the
// page's callback.
double clampScale(double value)
{
    return std::clamp(value, PresetShapeEditorState::minScale, PresetShapeEditorState::maxScale);
}

// The type's translated default title: the name field's start and a blank name's save.
QString typeTitle(std::optional<domain::DrawModeType> type)
{
    return domain::LayerSettingsDefaults::title(type, [](const QString &key, const QVariantMap &) { return app::translated(key); });
}

constexpr const char16_t *swatchColors[] = {u"#F44336", u"#FF9800", u"#FFC107", u"#4CAF50", u"#03A9F4",
                                            u"#3F51B5", u"#9C27B0", u"#795548", u"#000000"};

} // namespace

PresetShapeEditorState::PresetShapeEditorState(QObject *parent) : QObject(parent)
{
    applyTypeDefaults();
}

PresetShapeEditorState::~PresetShapeEditorState()
{
    disconnect(m_mapEvents);
}

void PresetShapeEditorState::setMap(MapView *map)
{
    if (map == m_map)
        return;
    // The old map's connection goes first, or its camera changes would keep emitting
    // geometryChanged after the switch. Disconnecting a connection that was never made does
    // nothing.
    disconnect(m_mapEvents);
    m_map = map;
    // Every camera change moves the handles with the ground.
    if (map)
        m_mapEvents = connect(map, &MapView::mapEvent, this, &PresetShapeEditorState::geometryChanged);
    emit geometryChanged();
}

QString PresetShapeEditorState::typeName() const
{
    return m_type ? domain::drawModeTypeName(*m_type) : QString();
}

void PresetShapeEditorState::setTypeName(const QString &name)
{
    const std::optional<domain::DrawModeType> type = domain::drawModeTypeFromName(name);
    if (type == m_type)
        return;
    m_type = type;
    // The defaults are read from m_type, so it is stored first. They overwrite opacity, colour,
    // stroke width and title; a caller's own values must therefore be set after the type.
    applyTypeDefaults();
    domain::logger.debug(u"🟦 Preset shape editor open: type=%1, edges=%2"_qs.arg(typeName()).arg(m_edges));
    emit changed();
    emit geometryChanged();
}

void PresetShapeEditorState::applyTypeDefaults()
{
    using D = domain::LayerSettingsDefaults;
    m_opacity = D::opacity(m_type);
    m_color = QColor::fromRgba(D::color(m_type));
    m_strokeWidth = D::width(m_type);
    m_title = typeTitle(m_type);
}

void PresetShapeEditorState::setEdges(int edges)
{
    if (edges == m_edges)
        return;
    m_edges = edges;
    emit changed();
    emit geometryChanged();
}

QVariantMap PresetShapeEditorState::paramsMap() const
{
    return presetParamsToMap(m_params);
}

void PresetShapeEditorState::setParamsMap(const QVariantMap &params)
{
    m_params = presetParamsFromMap(params);
    emit changed();
    emit geometryChanged();
}

void PresetShapeEditorState::setCenterLatitude(double latitude)
{
    m_center.latitude = latitude;
    emit geometryChanged();
}

void PresetShapeEditorState::setCenterLongitude(double longitude)
{
    m_center.longitude = longitude;
    emit geometryChanged();
}

void PresetShapeEditorState::setOpacity(double opacity)
{
    // Clamping before the comparison means that asking for 0.01 while the opacity is already 0.05
    // emits nothing.
    opacity = std::clamp(opacity, 0.05, 1.0);
    if (opacity == m_opacity)
        return;
    m_opacity = opacity;
    emit changed();
}

void PresetShapeEditorState::setColor(const QColor &color)
{
    // An invalid colour is ignored and the current one stays.
    if (color == m_color || !color.isValid())
        return;
    m_color = color;
    emit changed();
}

void PresetShapeEditorState::setTitle(const QString &title)
{
    if (title == m_title)
        return;
    m_title = title;
    emit changed();
}

void PresetShapeEditorState::setMode(const QString &mode)
{
    // Any text other than "rotate" selects scaling.
    const bool rotate = mode == u"rotate";
    if (rotate == m_rotateMode)
        return;
    m_rotateMode = rotate;
    emit changed();
}

void PresetShapeEditorState::setProportional(bool on)
{
    if (on == m_proportional)
        return;
    m_proportional = on;
    emit changed();
}

// Applies the scale factors to a copy, so m_params keeps the unscaled measurements and repeated
// drags don't compound. The vertical factor drives height and sideB, the horizontal one base,
// sideA and sideLength. An unset measurement becomes 0.
domain::PresetShapeParams PresetShapeEditorState::scaledParams() const
{
    const auto times = [](const std::optional<double> &value, double factor) { return value.value_or(0.0) * factor; };
    domain::PresetShapeParams p;
    p.height = times(m_params.height, m_scaleY);
    p.base = times(m_params.base, m_scaleX);
    p.sideA = times(m_params.sideA, m_scaleX);
    p.sideB = times(m_params.sideB, m_scaleY);
    p.sideLength = times(m_params.sideLength, m_scaleX);
    return p;
}

QList<domain::LatLng> PresetShapeEditorState::currentRing() const
{
    return domain::PresetShapeHelper::build(m_center, m_edges, scaledParams(), m_rotation);
}

QPointF PresetShapeEditorState::toScreen(const domain::LatLng &point) const
{
    // Without a map, points fall on (0, 0).
    return m_map ? m_map->toScreen(point) : QPointF();
}

QVariantList PresetShapeEditorState::screenPoints() const
{
    QVariantList points;
    for (const domain::LatLng &vertex : currentRing())
        points.append(toScreen(vertex));
    return points;
}

QPointF PresetShapeEditorState::centerPoint() const
{
    return toScreen(m_center);
}

double PresetShapeEditorState::scaleSliderValue() const
{
    // One slider stands for both factors, so it shows their mean: 1 and 2 give 1.5. The clamp
    // affects only the slider's position; the label prints the mean unclamped.
    return std::clamp((m_scaleX + m_scaleY) / 2.0, 0.2, 5.0);
}

double PresetShapeEditorState::rotationSliderValue() const
{
    return std::clamp(m_rotation * 180.0 / std::numbers::pi, -180.0, 180.0);
}

QString PresetShapeEditorState::scaleLabel() const
{
    return QString::number((m_scaleX + m_scaleY) / 2.0, 'f', 2) + u"×"_qs;
}

QString PresetShapeEditorState::rotationLabel() const
{
    return QString::number(std::lround(m_rotation * 180.0 / std::numbers::pi)) + u"°"_qs;
}

QString PresetShapeEditorState::opacityLabel() const
{
    return QString::number(std::lround(m_opacity * 100.0)) + u"%"_qs;
}

QVariantList PresetShapeEditorState::swatches() const
{
    // The current colour leads the list, and upper case makes its name comparable with the fixed
    // swatches. A current #4CAF50 is thus not repeated further down, while a colour outside the
    // fixed set adds a row.
    QStringList names{m_color.name(QColor::HexRgb).toUpper()};
    for (const char16_t *color : swatchColors) {
        const QString name = QString::fromUtf16(color);
        if (!names.contains(name))
            names.append(name);
    }
    QVariantList rows;
    for (qsizetype i = 0; i < names.size(); ++i)
        rows.append(QVariantMap{{u"color"_qs, names.at(i)}, {u"current"_qs, i == 0}});
    return rows;
}

QString PresetShapeEditorState::savedTitle() const
{
    const QString trimmed = m_title.trimmed();
    if (!trimmed.isEmpty())
        return trimmed;
    return typeTitle(m_type);
}

void PresetShapeEditorState::centerPanStart(double x, double y)
{
    m_panStart = QPointF(x, y);
    m_startCenter = m_center;
}

void PresetShapeEditorState::centerPanUpdate(double x, double y)
{
    if (!m_panStart || !m_startCenter || !m_map)
        return;
    // The target is worked out from the starting centre each time, not from the last one, so
    // rounding doesn't build up over a long drag. A pointer that went from (100, 100) to (130, 90)
    // puts the centre 30 pixels right of and 10 above its start.
    const QPointF target = toScreen(*m_startCenter) + (QPointF(x, y) - *m_panStart);
    m_center = m_map->toLatLng(target);
    emit geometryChanged();
}

void PresetShapeEditorState::cornerPanStart(double x, double y)
{
    // Both kinds of drag share m_panStart, so each must begin with its own start call.
    m_panStart = QPointF(x, y);
    m_startScaleX = m_scaleX;
    m_startScaleY = m_scaleY;
    m_startRotation = m_rotation;
}

void PresetShapeEditorState::cornerPanUpdate(double x, double y)
{
    if (!m_panStart)
        return;
    const QPointF c = centerPoint();
    const QPointF s = *m_panStart - c;
    const QPointF v = QPointF(x, y) - c;
    if (m_rotateMode) {
        // Screen angles with y down: a clockwise drag turns the shape clockwise on screen.
        m_rotation = m_startRotation + (std::atan2(v.y(), v.x()) - std::atan2(s.y(), s.x()));
    } else if (canScaleNonProportional() && !m_proportional) {
        // Turning both vectors back by the shape's rotation yields offsets along its own axes, so
        // each axis scales by itself. With a quarter turn, a drag from (0, 40) to (0, 60) below
        // the centre gives s1 = 40 and v1 = 60, hence a horizontal factor of 1.5 before clamping,
        // while s2 is 0 and the vertical scale stays.
        const double phi = -m_rotation;
        const double cs = std::cos(phi);
        const double sn = std::sin(phi);
        const double s1 = s.x() * cs - s.y() * sn;
        const double v1 = v.x() * cs - v.y() * sn;
        const double s2 = s.x() * sn + s.y() * cs;
        const double v2 = v.x() * sn + v.y() * cs;
        // A start less than one pixel from an axis would divide by almost nothing, so that axis
        // keeps its factor of 1.
        const double fx = std::abs(s1) >= 1.0 ? clampScale(v1 / s1) : 1.0;
        const double fy = std::abs(s2) >= 1.0 ? clampScale(v2 / s2) : 1.0;
        m_scaleX = clampScale(m_startScaleX * fx);
        m_scaleY = clampScale(m_startScaleY * fy);
    } else {
        const double startDistance = std::hypot(s.x(), s.y());
        if (startDistance < 1.0)
            return;
        // The ratio of the distances from the centre scales both axes: starting at 50 pixels and
        // now at 75 gives 1.5. Each product is clamped again, because the starting scale may
        // already be near a limit.
        const double f = clampScale(std::hypot(v.x(), v.y()) / startDistance);
        m_scaleX = clampScale(m_startScaleX * f);
        m_scaleY = clampScale(m_startScaleY * f);
    }
    emit changed();
    emit geometryChanged();
}

void PresetShapeEditorState::setScale(double value)
{
    // Setting the scale by value makes both factors equal, dropping any difference left by a
    // non-proportional drag.
    m_scaleX = clampScale(value);
    m_scaleY = m_scaleX;
    emit changed();
    emit geometryChanged();
}

void PresetShapeEditorState::setRotationDegrees(double degrees)
{
    m_rotation = degrees * std::numbers::pi / 180.0;
    emit changed();
    emit geometryChanged();
}

// Takes the callback by value so that the coroutine keeps its own copy while suspended. The
// arguments are read from the editor before the wait.
QCoro::Task<void> runEditorSave(QPointer<PresetShapeEditorState> self, PresetShapeEditorState::Save save)
{
    try {
        co_await save(self->currentRing(), self->savedTitle(), self->m_color, self->m_opacity, self->m_strokeWidth);
    } catch (const std::exception &error) {
        domain::logger.error(u"Preset shape save failed"_qs, QString::fromUtf8(error.what()));
    }
    // The editor may have been destroyed during the wait, which clears the pointer. If it is still
    // there, the flag is reset after a logged failure too, so the user can try again.
    if (self) {
        self->m_saving = false;
        emit self->changed();
    }
}

void PresetShapeEditorState::save()
{
    if (m_saving || !m_onSave)
        return;
    // The flag is raised before the callback runs, so a second call while the first is pending
    // returns early.
    m_saving = true;
    emit changed();
    runEditorSave(QPointer<PresetShapeEditorState>(this), m_onSave);
}

} // namespace hortana::presentation
