// Painting the region world map.
#include "presentation/plant_details/world_map_painter.h"

#include <QPainter>
#include <QPainterPath>

namespace hortana::presentation {

namespace {

// Paints a map from fixed outlines held in one drawing space and scaled to the item on each paint.
// The highlight list holds names, which are compared with the names RegionMapper gives its
// continents, so that mapper's output can be set directly. Setters store a changed value, notify
// and request a repaint; painting then goes from the sea through the continents to the islands,
// with a veil last when nothing is lit.
constexpr qreal spaceWidth = 1000.0;
constexpr qreal spaceHeight = 500.0;

// Neighbours share their border points, so the outlines meet without gaps.
const QList<QPointF> wna{{120, 55},  {170, 50},  {230, 58},  {280, 75},  {280, 120}, {280, 170},
                         {280, 220}, {280, 263}, {240, 263}, {200, 263}, {175, 240}, {150, 215},
                         {125, 185}, {100, 150}, {85, 120},  {80, 95},   {95, 70}};
// Its western border repeats the points of wna from (280, 75) down to (280, 263). Moving one of
// them means moving it in both lists, or a gap or an overlap appears.
const QList<QPointF> ena{{280, 75},  {295, 76},  {310, 78},  {340, 85},  {365, 100}, {385, 125}, {375, 150},
                         {360, 170}, {350, 195}, {335, 220}, {322, 245}, {315, 270}, {310, 298}, {302, 280},
                         {295, 270}, {280, 263}, {280, 220}, {280, 170}, {280, 120}};
const QList<QPointF> mam{{200, 263}, {240, 263}, {280, 263}, {290, 272}, {285, 290}, {295, 305},
                         {315, 310}, {322, 318}, {318, 330}, {310, 342}, {298, 348}, {285, 335},
                         {265, 320}, {240, 305}, {220, 290}, {205, 275}};
const QList<QPointF> sam{{298, 348}, {310, 342}, {335, 345}, {360, 355}, {385, 368},
                         {402, 385}, {398, 405}, {380, 425}, {362, 445}, {345, 465},
                         {330, 485}, {318, 470}, {310, 440}, {302, 410}, {295, 375}};
// Touches asia from (565, 95) to (580, 210) and afr from there back to (470, 215); those points
// stand in the neighbours' lists as well.
const QList<QPointF> eur{{520, 80},  {545, 78},  {565, 95},  {580, 120}, {580, 150}, {580, 180},
                         {580, 210}, {560, 218}, {530, 220}, {515, 218}, {490, 218}, {470, 215},
                         {458, 195}, {455, 165}, {465, 135}, {480, 110}, {500, 92}};
const QList<QPointF> afr{{470, 215}, {490, 218}, {515, 218}, {530, 220}, {560, 218}, {580, 210}, {590, 215},
                         {595, 225}, {605, 250}, {620, 270}, {630, 285}, {622, 300}, {610, 320}, {600, 345},
                         {590, 370}, {575, 395}, {560, 420}, {545, 432}, {530, 425}, {520, 400}, {512, 370},
                         {505, 330}, {490, 300}, {470, 275}, {460, 245}};
const QList<QPointF> asia{{565, 95},  {590, 75},  {630, 62},  {690, 58},  {720, 59},  {750, 60},  {780, 62},
                          {810, 65},  {835, 70},  {860, 75},  {905, 90},  {895, 115}, {870, 130}, {880, 155},
                          {860, 180}, {840, 200}, {825, 225}, {805, 245}, {785, 265}, {760, 280}, {740, 270},
                          {720, 255}, {700, 270}, {680, 280}, {665, 260}, {650, 240}, {630, 235}, {610, 240},
                          {595, 225}, {590, 215}, {580, 210}, {580, 180}, {580, 150}, {580, 120}};
const QList<QPointF> oze{{792, 365}, {820, 358}, {852, 360}, {878, 365}, {905, 378}, {910, 405},
                         {895, 428}, {865, 440}, {830, 438}, {800, 425}, {785, 405}, {782, 385}};

struct Island
{
    Continent continent;
    QList<QPointF> points;
};
// Kept apart from the outlines, so outline() does not include them. Each lights up together with
// the continent it names.
const QList<Island> islands{
    {Continent::afr, {{625, 360}, {640, 365}, {640, 390}, {630, 405}, {622, 395}, {620, 375}}},
    {Continent::oze, {{935, 405}, {948, 410}, {944, 425}, {932, 420}}},
    {Continent::oze, {{940, 430}, {952, 435}, {948, 448}, {938, 442}}},
};

// Later shapes cover the border strokes of earlier ones, so this order decides whose outline shows
// along a shared border.
constexpr Continent drawingOrder[] = {Continent::wna, Continent::ena, Continent::mam,  Continent::sam,
                                      Continent::eur, Continent::afr, Continent::asia, Continent::oze};

QColor withAlpha(QColor color, qreal alpha)
{
    color.setAlphaF(alpha);
    return color;
}

} // namespace

WorldMapPainter::WorldMapPainter(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

const QList<QPointF> &WorldMapPainter::outline(Continent continent)
{
    switch (continent) {
    case Continent::wna: return wna;
    case Continent::ena: return ena;
    case Continent::mam: return mam;
    case Continent::sam: return sam;
    case Continent::eur: return eur;
    case Continent::afr: return afr;
    case Continent::asia: return asia;
    // oze leaves the switch and is returned below, which also gives the function a result for a
    // value outside the enum.
    case Continent::oze: break;
    }
    return oze;
}

void WorldMapPainter::setContinents(const QStringList &continents)
{
    if (continents == m_continents)
        return;
    m_continents = continents;
    emit continentsChanged();
    update();
}

// Common body of the four colour setters: the caller passes the member to change. They share one
// signal, so a change of one colour makes bindings on the other three evaluate again too.
void WorldMapPainter::setColor(QColor &field, const QColor &color)
{
    if (field == color)
        return;
    field = color;
    emit colorsChanged();
    update();
}

void WorldMapPainter::setSeaColor(const QColor &color) { setColor(m_sea, color); }
void WorldMapPainter::setLandColor(const QColor &color) { setColor(m_land, color); }
void WorldMapPainter::setHighlightFillColor(const QColor &color) { setColor(m_fill, color); }
void WorldMapPainter::setHighlightOutlineColor(const QColor &color) { setColor(m_outline, color); }

bool WorldMapPainter::highlighted(Continent continent) const
{
    // An unknown name in the list equals no continent's name and so has no effect.
    return m_continents.contains(RegionMapper::continentName(continent));
}

void WorldMapPainter::drawShape(QPainter *painter, const QList<QPointF> &points, bool lit, qreal width,
                                bool roundJoins) const
{
    // this-> is needed because the parameter width, the pen width, hides the item's width(). The
    // axes scale separately: in a 500 x 200 item the factors are 0.5 and 0.4, and the point (520,
    // 80) lands on (260, 32).
    const qreal sx = this->width() / spaceWidth;
    const qreal sy = height() / spaceHeight;
    QPolygonF polygon;
    for (const QPointF &p : points)
        polygon.append(QPointF(p.x() * sx, p.y() * sy));
    QPainterPath path;
    path.addPolygon(polygon);
    // Joins the last point to the first; without it the stroke would leave one side of the outline
    // open.
    path.closeSubpath();
    // Filled first, as the stroke is centred on the edge and the fill would otherwise cover its
    // inner half.
    painter->fillPath(path, lit ? m_fill : m_land);
    // The pen width is in item pixels and does not grow with the map, since only the points are
    // scaled.
    QPen pen(lit ? m_outline : withAlpha(Qt::black, 0.55), width);
    pen.setJoinStyle(roundJoins ? Qt::RoundJoin : Qt::MiterJoin);
    painter->strokePath(path, pen);
}

void WorldMapPainter::paint(QPainter *painter)
{
    const QRectF area(0, 0, width(), height());
    painter->setRenderHint(QPainter::Antialiasing);
    painter->fillRect(area, m_sea);
    for (Continent continent : drawingOrder) {
        const bool lit = highlighted(continent);
        // A lit continent gets twice the line width, 1.6 against 0.8.
        drawShape(painter, outline(continent), lit, lit ? 1.6 : 0.8, true);
    }
    // Drawn after all continents so that none can cover them, and with the same thin line whether
    // lit or not.
    for (const Island &island : islands)
        drawShape(painter, island.points, highlighted(island.continent), 0.7, false);
    // A faint veil marks a map without highlight.
    bool any = false;
    // Asks the continents and not whether the list is empty, so a list holding only unknown names
    // gets the veil as well.
    for (Continent continent : drawingOrder)
        any = any || highlighted(continent);
    if (!any)
        painter->fillRect(area, withAlpha(Qt::black, 0.04));
}

} // namespace hortana::presentation
