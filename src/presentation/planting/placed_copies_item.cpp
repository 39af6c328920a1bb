// The placed copies of the current plant.
#include "presentation/planting/placed_copies_item.h"

#include "domain/geometry/geometry_utils.h"
#include "domain/map/web_mercator.h"
#include "presentation/map/map_view.h"
#include "presentation/planting/planting_mode_state.h"

#include <QPainter>

#include <cmath>

namespace hortana::presentation {

using domain::GeoPoint;

// Paints the placed copies of the current plant into a picture that goes along with the map's
// camera, so a new paint is asked for only when the planting state changes or the follower wants
// one. The planting state supplies the plant, its points and the map; bindMap ties that map's
// camera signal to the follower and runs again on each change of the state. The paint projects
// through the follower's stored camera and not the live view, so all positions in one picture
// belong together. It draws nothing until state, logic, current plant, ready map and viewport are
// all there.
PlacedCopiesItem::PlacedCopiesItem(QQuickItem *parent)
    : QQuickPaintedItem(parent)
    , m_follower(new MapPictureFollower(this))
{
    setAntialiasing(true);
    connect(m_follower, &MapPictureFollower::redraw, this, [this] { update(); });
}

void PlacedCopiesItem::bindMap()
{
    MapView *view = m_planting && m_planting->mapState() ? m_planting->mapState()->map() : nullptr;
    // This runs on every change of the planting state; without the early return each run would
    // connect the same camera signal once more.
    if (view == m_follower->map())
        return;
    if (MapView *old = m_follower->map())
        disconnect(old, nullptr, m_follower, nullptr);
    m_follower->setMap(view);
    if (view)
        connect(view, &MapView::cameraChanged, m_follower, &MapPictureFollower::follow);
}

void PlacedCopiesItem::setPlanting(PlantingModeState *planting)
{
    if (planting == m_planting)
        return;
    if (m_planting)
        disconnect(m_planting, nullptr, this, nullptr);
    m_planting = planting;
    // Camera changes reach the picture through the follower; only a change of the copies paints again.
    if (m_planting) {
        // The map is bound before the repaint is asked for, so that the paint finds the follower
        // on the current map.
        connect(m_planting, &PlantingModeState::changed, this, [this] {
            bindMap();
            update();
        });
    }
    bindMap();
    emit plantingChanged();
    update();
}

void PlacedCopiesItem::paint(QPainter *painter)
{
    // Reset ahead of the early returns, so a paint that draws nothing leaves 0 and not the last
    // picture's count.
    m_drawn = 0;
    if (!m_planting || !m_planting->logic() || !m_planting->hasCurrent() || !m_planting->mapState())
        return;
    MapView *view = m_planting->mapState()->map();
    if (!view || !view->isReady() || !m_follower->hasViewport())
        return;
    // Painted for the follower's camera, inside the picture's margin.
    const MapViewport &camera = m_follower->viewport();
    const QPointF inset(m_follower->margin(), m_follower->margin());
    // Screen position 0,0 lands at margin,margin in the picture, which leaves room for copies just
    // off the left and top edges.
    const auto project = [&camera, &inset](const GeoPoint &p) { return camera.toScreen({p.latitude, p.longitude}) + inset; };
    const auto current = m_planting->currentPlant();
    const QList<GeoPoint> &points = m_planting->logic()->points();
    if (points.isEmpty())
        return;
    // One scale for the whole view: the copies of a garden lie close together.
    const domain::LatLng middle = domain::WebMercator::unproject(camera.centerWorld, camera.zoom);
    const GeoPoint centre{middle.latitude, middle.longitude};
    // The length is measured along the projected line, so a turned map gives the same size. The
    // negated test also sends NaN to 0.
    const auto diameterPixels = [&project, &centre](double metres) {
        if (!(metres > 0))
            return 0.0;
        const GeoPoint east = domain::GeometryUtils::offset(centre, metres / 2.0, 90.0);
        return 2 * QLineF(project(east), project(centre)).length();
    };
    const PlantingModeState::CopyCircle circle = PlantingModeState::copyCircle(
        diameterPixels(current->fields().diameter.value_or(1.0)), diameterPixels(current->plant().width().toDouble()));
    const qint64 copies = current->fields().copies;
    // Widened by the box, so that a copy centred just outside the picture still shows the part of
    // its crown that reaches in.
    const QRectF near = boundingRect().adjusted(-circle.box, -circle.box, circle.box, circle.box);
    QFont font = painter->font();
    font.setPixelSize(10);
    font.setWeight(QFont::DemiBold);
    painter->setFont(font);
    const QFontMetricsF metrics(font);
    const QColor matureFill(0xD4, 0x91, 0x91, int(0.18 * 255));
    const QColor nowFill(0xF4, 0x43, 0x36, int(0.22 * 255));
    const QColor nowBorder(0xFF, 0x52, 0x52, int(0.7 * 255));
    const QColor cross(0xFF, 0x52, 0x52);
    int number = 0;
    for (const GeoPoint &p : points) {
        // Counted before the skips, so each copy keeps its place in the list as its number.
        ++number;
        if (!PlantingModeState::drawable(p))
            continue;
        const QPointF c = project(p);
        if (!std::isfinite(c.x()) || !std::isfinite(c.y()) || !near.contains(c))
            continue;
        ++m_drawn;
        if (circle.mature > 0) {
            painter->setPen(QPen(QColor(255, 255, 255, 128), 1));
            painter->setBrush(matureFill);
            painter->drawEllipse(c, circle.mature / 2, circle.mature / 2);
        }
        if (circle.now > 0) {
            painter->setPen(QPen(nowBorder, 1.5));
            painter->setBrush(nowFill);
            painter->drawEllipse(c, circle.now / 2, circle.now / 2);
        }
        painter->setPen(QPen(cross, 2));
        painter->drawLine(c + QPointF(-7, 0), c + QPointF(7, 0));
        painter->drawLine(c + QPointF(0, -7), c + QPointF(0, 7));
        if (copies > 1) {
            // The number sits at the lower right of the crown now.
            const QString text = u"%1/%2"_qs.arg(number).arg(copies);
            const QSizeF size(metrics.horizontalAdvance(text) + 10, metrics.height() + 2);
            // Puts the badge's lower right corner 4 pixels beyond the crown now: with box 100 and
            // now 40 the inset is 30 - 4 = 26, and the corner lies 50 - 26 = 24 from the centre
            // both ways.
            const double inset = std::clamp((circle.box - circle.now) / 2 - 4, 0.0, circle.box);
            const QPointF corner = c + QPointF(circle.box / 2 - inset, circle.box / 2 - inset);
            const QRectF badge(corner - QPointF(size.width(), size.height()), size);
            painter->setPen(Qt::NoPen);
            painter->setBrush(QColor(0, 0, 0, int(0.6 * 255)));
            painter->drawRoundedRect(badge, 8, 8);
            painter->setPen(Qt::white);
            painter->drawText(badge, Qt::AlignCenter, text);
        }
    }
}

} // namespace hortana::presentation
