// Reading and drawing one plant's year strip.
#include "presentation/season/single_plant_calendar_widget.h"

#include "presentation/season/season_strip.h"
#include "presentation/shared/plant_variant.h"
#include "services/statistics/season_slots.h"

#include <QPainter>

namespace hortana::presentation {

namespace {

// The strip picture is 1000 × 180.
constexpr qreal yearStripAspect = 0.18;
// In item units and not scaled with the strip: the markers shrink with a narrower item, while this
// gap to the strip's edge stays 8.
constexpr qreal markerInset = 8.0;

} // namespace

SinglePlantCalendarWidget::SinglePlantCalendarWidget(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    // 0.18 × 600 = 108, the height at full width; it holds until geometryChange sees a real width.
    setImplicitHeight(yearStripAspect * SeasonStrip::maxWidth);
}

void SinglePlantCalendarWidget::setPlant(const QVariant &plant)
{
    // Kept before the call below, whose plantChanged makes readers fetch plant() again.
    m_source = plant;
    // An empty map (the cards' `({})` default) clears the strip.
    setCataloguePlant(plantFromVariant(plant));
}

// Replaces both slot lists before the one plantChanged, so a handler never sees a new blossom list
// beside an old fruit list. No plant gives two empty lists, and paint then draws the bare strip.
void SinglePlantCalendarWidget::setCataloguePlant(const std::optional<domain::Plant> &plant)
{
    m_blossom = plant ? services::SeasonSlots::parseSlotList(plant->blossom_months()) : QList<int>();
    m_fruit = plant ? services::SeasonSlots::parseSlotList(plant->harvestmonth_fruit()) : QList<int>();
    emit plantChanged();
    update();
}

QList<int> SinglePlantCalendarWidget::drawnSlots(bool blossom) const
{
    const QList<int> &listed = blossom ? m_blossom : m_fruit;
    QList<int> drawn;
    // Walking the slots instead of the list sorts the result, drops doubles and leaves out numbers
    // off the strip: 7, 3, 3, 12 gives 3, 7.
    for (int slot = 0; slot < SeasonStrip::slotCount; ++slot) {
        if (listed.contains(slot))
            drawn.append(slot);
    }
    return drawn;
}

QRectF SinglePlantCalendarWidget::cellRect(int slot, bool blossom) const
{
    return SeasonStrip::centred(width(), yearStripAspect).cell(slot, markerInset, !blossom);
}

void SinglePlantCalendarWidget::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    // Only a new width counts. The implicit height set here can change the item's height and lead
    // back into this method, which then stops at this test. 400 wide gives 72; from 600 on it
    // stays 108.
    if (!qFuzzyCompare(newGeometry.width(), oldGeometry.width()))
        setImplicitHeight(yearStripAspect * std::min(newGeometry.width(), SeasonStrip::maxWidth));
}

void SinglePlantCalendarWidget::paint(QPainter *painter)
{
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    const SeasonStrip strip = SeasonStrip::centred(width(), yearStripAspect);
    painter->drawImage(strip.box, seasonPicture(u"calendar_bar"_qs));
    // Blossom first, so fruit lies on top where a slot has both: on a 600 wide strip the blossom
    // spans 8 to 68 from the top and the fruit 40 to 100. The geometry must stay the same as in
    // cellRect.
    for (bool blossom : {true, false}) {
        const QImage &picture = seasonPicture(blossom ? u"blossom"_qs : u"fruit"_qs);
        for (int slot : drawnSlots(blossom))
            painter->drawImage(strip.cell(slot, markerInset, !blossom), picture);
    }
}

} // namespace hortana::presentation
