// Counting and drawing the season calendar strip.
#include "presentation/statistics/garden_calendar_stateful_widget.h"

#include "presentation/statistics/chart_painting.h"
#include "presentation/statistics/garden_handle.h"
#include "services/statistics/season_slots.h"

#include <QMouseEvent>
#include <QPainter>

namespace hortana::presentation {

namespace {

// Counts blossoming and fruiting specimens into ten season slots, draws the counts over icons in
// an upper and a lower row, and turns a tap on a cell into a signal carrying the plants behind it.
// Drawing and tapping share m_counts and cellRect, so only cells with a drawn number respond.
// GardenCalendarWidget changes the layout by overriding strip, cellInset and heightFor, and
// recounts before each draw. Plants are handed over as id and name maps, with an invalid QVariant
// where a plant has no id.
QVariantList describe(const QList<domain::GardenPlant> &plants)
{
    QVariantList list;
    for (const domain::GardenPlant &plant : plants)
        list.append(QVariantMap{{u"id"_qs, plant.id() ? QVariant(*plant.id()) : QVariant()},
                                {u"name"_qs, plant.plant().name_common()}});
    return list;
}

} // namespace

SeasonCalendarCounts SeasonCalendarCounts::count(const QList<domain::GardenPlant> &plants)
{
    SeasonCalendarCounts counts;
    services::SlotListCache slotLists;
    for (const domain::GardenPlant &plant : plants) {
        // A plant with 3 copies and slots 2 and 5 adds 3 to both slots. The slot indexes the
        // arrays directly, so validSlots must yield only 0 to 9.
        const int weight = plant.fields().copies < 1 ? 1 : int(plant.fields().copies);
        for (int slot : slotLists.validSlots(plant.plant().blossom_months()))
            counts.blossom[slot] += weight;
        for (int slot : slotLists.validSlots(plant.plant().harvestmonth_fruit()))
            counts.fruit[slot] += weight;
    }
    return counts;
}

QList<domain::GardenPlant> SeasonCalendarCounts::plantsInSlot(const QList<domain::GardenPlant> &plants, int slot,
                                                              bool blossom)
{
    const QString wanted = QString::number(slot);
    QList<domain::GardenPlant> found;
    for (const domain::GardenPlant &plant : plants) {
        const auto &text = blossom ? plant.plant().blossom_months() : plant.plant().harvestmonth_fruit();
        // Whole pieces are compared as text: slot 1 matches "1,2" but neither "10" nor " 1". A
        // plant is added once even if its text repeats the slot, so the list can be shorter than
        // the slot's count.
        if (text && text->split(u',').contains(wanted))
            found.append(plant);
    }
    return found;
}

GardenCalendarStatefulWidget::GardenCalendarStatefulWidget(QQuickItem *parent)
    : SeasonChartItem(parent),
      m_background(u":/assets/images/calendar_bar.png"_qs),
      m_blossom(u":/assets/images/blossom.png"_qs),
      m_fruit(u":/assets/images/fruit.png"_qs)
{
    setAcceptHoverEvents(false);
}

void GardenCalendarStatefulWidget::recalculate(const QList<domain::GardenPlant> &plants)
{
    m_counts = SeasonCalendarCounts::count(plants);
}

void GardenCalendarStatefulWidget::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    SeasonChartItem::geometryChange(newGeometry, oldGeometry);
    // The strip's height follows its width.
    if (!qFuzzyCompare(newGeometry.width(), oldGeometry.width()))
        setImplicitHeight(heightFor(newGeometry.width()));
}

QList<int> GardenCalendarStatefulWidget::blossomCounts() const
{
    return {m_counts.blossom.begin(), m_counts.blossom.end()};
}

QList<int> GardenCalendarStatefulWidget::fruitCounts() const
{
    return {m_counts.fruit.begin(), m_counts.fruit.end()};
}

int GardenCalendarStatefulWidget::countFontSize(int count)
{
    const qsizetype digits = QString::number(count).size();
    return digits <= 1 ? 24 : digits == 2 ? 22 : 18;
}

// Cells are squares a tenth of the strip wide. In a 600 by 108 strip with inset 8 the side is 60,
// so the blossom cell spans y 8 to 68 and the fruit cell 40 to 100; the two rows overlap.
QRectF GardenCalendarStatefulWidget::cellRect(int slot, bool blossom) const
{
    const QRectF box = strip();
    const qreal side = box.width() / 10.0;
    const qreal top = blossom ? box.top() + cellInset() : box.bottom() - cellInset() - side;
    return {box.left() + slot * side, top, side, side};
}

bool GardenCalendarStatefulWidget::tapAt(qreal x, qreal y)
{
    for (int slot = 0; slot < 10; ++slot) {
        // Blossom is tried first and so wins where the two cells overlap; if its count is zero,
        // the tap falls through to the fruit cell.
        for (bool blossom : {true, false}) {
            const int count = blossom ? m_counts.blossom[slot] : m_counts.fruit[slot];
            if (count <= 0 || !cellRect(slot, blossom).contains(QPointF(x, y)))
                continue;
            // The list holds plant entries while count holds specimens: one plant with 3 copies
            // gives a list of one and a count of 3.
            const QVariantList plants = describe(SeasonCalendarCounts::plantsInSlot(currentPlants(), slot, blossom));
            if (blossom)
                emit blossomTap(slot, plants, count);
            else
                emit fruitTap(slot, plants, count);
            return true;
        }
    }
    return false;
}

void GardenCalendarStatefulWidget::mousePressEvent(QMouseEvent *event)
{
    if (tapAt(event->position().x(), event->position().y()))
        event->accept();
    else
        event->ignore();
}

void GardenCalendarStatefulWidget::paint(QPainter *painter)
{
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    if (!m_background.isNull()) {
        const QRectF box = strip();
        // The picture keeps its aspect ratio and is centred, so a strip of other proportions
        // leaves a margin instead of stretching it.
        const QSizeF fitted = QSizeF(m_background.size()).scaled(box.size(), Qt::KeepAspectRatio);
        const QRectF target(QPointF(box.left() + (box.width() - fitted.width()) / 2.0,
                                    box.top() + (box.height() - fitted.height()) / 2.0),
                            fitted);
        painter->drawImage(target, m_background);
    }
    for (int slot = 0; slot < 10; ++slot) {
        for (bool blossom : {true, false}) {
            const int count = blossom ? m_counts.blossom[slot] : m_counts.fruit[slot];
            if (count <= 0)
                continue;
            const QRectF cell = cellRect(slot, blossom);
            painter->drawImage(cell, blossom ? m_blossom : m_fruit);
            // Drawn after the icon so that the number lies on top of it.
            drawOutlinedText(*painter, cell, QString::number(count), countFontSize(count));
        }
    }
}

GardenCalendarWidget::GardenCalendarWidget(QQuickItem *parent) : GardenCalendarStatefulWidget(parent) {}

void GardenCalendarWidget::setGarden(GardenHandle *garden)
{
    if (m_garden == garden)
        return;
    // Drops the previous garden's connection first, so its later changes no longer repaint this
    // calendar.
    disconnect(m_gardenConnection);
    m_garden = garden;
    if (garden)
        m_gardenConnection = connect(garden, &GardenHandle::gardenChanged, this, [this] { update(); });
    // Without a garden the plant set is cleared to null as well, before gardenChanged is emitted.
    setGardenPlants(garden ? garden->plants() : nullptr);
    emit gardenChanged();
}

// An item 800 wide gets a strip 600 wide and 108 high starting at x 100; one 400 wide is filled
// completely, with a height of 72.
QRectF GardenCalendarWidget::strip() const
{
    const qreal w = std::min(width(), maxWidth);
    return {(width() - w) / 2.0, 0.0, w, 0.18 * w};
}

void GardenCalendarWidget::paint(QPainter *painter)
{
    // No counts are kept between draws: the garden's plants as they are now.
    m_counts = SeasonCalendarCounts::count(currentPlants());
    // The base class draws from m_counts, so the recount has to come first; taps are then matched
    // against the counts of the latest draw.
    GardenCalendarStatefulWidget::paint(painter);
}

} // namespace hortana::presentation
