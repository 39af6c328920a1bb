// Reading and drawing a garden plant's care strip.
#include "presentation/season/plantcare_calendar_widget.h"

#include "presentation/season/season_strip.h"
#include "presentation/shared/plant_variant.h"
#include "services/statistics/season_slots.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>

namespace hortana::presentation {

namespace {

// The seasons picture is 1000 × 200; the strip shows its upper half.
constexpr qreal pictureAspect = 0.2;
// Half the picture's height at full width: a strip 400 wide is 40 high.
constexpr qreal careStripAspect = pictureAspect / 2.0;
constexpr qreal careInset = 8.0;
constexpr QRgb checkGreen = 0xFF43A047;

// The care slots come from the plant's harvestmonth_other text. An unreadable plant and a plant
// without that text both give nullopt.
std::optional<QString> careTextOf(const QVariant &gardenPlant)
{
    const std::optional<domain::Plant> plant = plantFromVariant(gardenPlant.toMap().value(u"plant"_qs));
    return plant ? plant->harvestmonth_other() : std::nullopt;
}

} // namespace

// The height starts as that of the widest strip; geometryChange() corrects it once the item has a
// width.
PlantcareCalendarWidget::PlantcareCalendarWidget(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAcceptedMouseButtons(Qt::LeftButton);
    setImplicitHeight(heightFor(SeasonStrip::maxWidth));
}

qreal PlantcareCalendarWidget::heightFor(qreal width) const
{
    // The care pictures stand 8 below the strip's top and are as high as the strip.
    const qreal w = std::min(width, SeasonStrip::maxWidth);
    return careInset + w / SeasonStrip::slotCount;
}

void PlantcareCalendarWidget::setGardenPlant(const QVariant &gardenPlant)
{
    // Stored before setCareText(), which emits gardenPlantChanged for both properties, so
    // listeners already read the new plant.
    m_source = gardenPlant;
    setCareText(careTextOf(gardenPlant));
}

void PlantcareCalendarWidget::setCareText(const std::optional<QString> &catalogueCare)
{
    QList<int> care = services::SeasonSlots::validSlots(catalogueCare);
    std::sort(care.begin(), care.end());
    // std::unique drops only neighbouring repeats, hence the sort before it: 3, 1, 3 becomes 1, 3.
    // A repeated slot would be drawn twice.
    care.erase(std::unique(care.begin(), care.end()), care.end());
    m_care = care;
    emit gardenPlantChanged();
    update();
}

void PlantcareCalendarWidget::setPrunedPhases(const QList<int> &phases)
{
    if (phases == m_pruned)
        return;
    m_pruned = phases;
    emit prunedPhasesChanged();
    update();
}

// Worked out from the current width at each call; paint() and tapAt() both use it, so the area
// that reacts is the picture drawn.
QRectF PlantcareCalendarWidget::careRect(int slot) const
{
    return SeasonStrip::centred(width(), careStripAspect).cell(slot, careInset);
}

// The circle is 0.55 of a slot wide, centred in the slot, and ends 2 above the strip's bottom.
// With slots 40 wide d is 22, so slot 2 has its circle 80 + 9 = 89 from the strip's left edge.
QRectF PlantcareCalendarWidget::checkRect(int slot) const
{
    const SeasonStrip strip = SeasonStrip::centred(width(), careStripAspect);
    const qreal side = strip.slotWidth();
    const qreal d = 0.55 * side;
    return {strip.box.left() + slot * side + (side - d) / 2.0, strip.box.bottom() - 2.0 - d, d, d};
}

// Slots are tried in ascending order and the first hit wins, so a point on an edge shared by two
// pictures goes to the lower slot. Checks do not react by themselves.
bool PlantcareCalendarWidget::tapAt(qreal x, qreal y)
{
    for (int slot : m_care) {
        if (careRect(slot).contains(QPointF(x, y))) {
            emit slotTapped(slot, m_source);
            return true;
        }
    }
    return false;
}

void PlantcareCalendarWidget::mousePressEvent(QMouseEvent *event)
{
    if (tapAt(event->position().x(), event->position().y()))
        event->accept();
    else
        event->ignore();
}

void PlantcareCalendarWidget::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    // Only the width matters here. The new implicit height may change the geometry again, but with
    // the same width, so it ends there.
    if (!qFuzzyCompare(newGeometry.width(), oldGeometry.width()))
        setImplicitHeight(heightFor(newGeometry.width()));
}

void PlantcareCalendarWidget::paint(QPainter *painter)
{
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    const SeasonStrip strip = SeasonStrip::centred(width(), careStripAspect);
    const QImage &seasons = seasonPicture(u"calendar_bar-seasons"_qs);
    painter->drawImage(strip.box, seasons, QRectF(0, 0, seasons.width(), seasons.height() / 2.0));
    const QImage &care = seasonPicture(u"plantcare"_qs);
    for (int slot : m_care)
        painter->drawImage(careRect(slot), care);
    for (int slot : m_pruned) {
        const QRectF circle = checkRect(slot);
        const qreal d = circle.width();
        // A soft shadow: black at 25 % fading out over 3 pixels.
        QRadialGradient shadow(circle.center() + QPointF(0, 1), d / 2.0 + 3.0);
        // The radius is d / 2 + 3, so this stop lies on the circle's edge: for d = 24 it is 24 /
        // 30 = 0.8 of 15. The fade takes up the 3 pixels beyond it.
        shadow.setColorAt(d / (d + 6.0), QColor(0, 0, 0, 64));
        shadow.setColorAt(1.0, QColor(0, 0, 0, 0));
        // The previous check left a white pen, which would outline this shadow and circle.
        painter->setPen(Qt::NoPen);
        painter->setBrush(shadow);
        // Grows the circle by 3 on each side and moves it down by 1, to match the gradient's
        // centre.
        painter->drawEllipse(circle.adjusted(-3, -2, 3, 4));
        painter->setBrush(QColor::fromRgba(checkGreen));
        painter->drawEllipse(circle);
        // The check glyph, 0.7 of the circle.
        const qreal s = 0.7 * d;
        const QPointF o = circle.center() - QPointF(s / 2.0, s / 2.0);
        QPainterPath check;
        check.moveTo(o + QPointF(0.18 * s, 0.52 * s));
        check.lineTo(o + QPointF(0.40 * s, 0.74 * s));
        check.lineTo(o + QPointF(0.84 * s, 0.28 * s));
        painter->setPen(QPen(Qt::white, std::max(1.5, 0.13 * s), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // drawPath also fills with the current brush; without one only the stroke is drawn.
        painter->setBrush(Qt::NoBrush);
        painter->drawPath(check);
    }
}

} // namespace hortana::presentation
