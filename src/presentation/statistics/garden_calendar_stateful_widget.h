// The year strip of ten season slots with the number of blossoming and fruiting
// specimens per slot; a tap on a number hands over the plants behind it.
#pragma once

#include "presentation/statistics/season_chart_item.h"

#include <QImage>
#include <QVariantList>

#include <algorithm>
#include <array>

namespace hortana::presentation {

struct SeasonCalendarCounts final
{
    std::array<int, 10> blossom{};
    std::array<int, 10> fruit{};

    // Specimens per slot: copies below 1 count as one; a slot written twice counts twice.
    [[nodiscard]] static SeasonCalendarCounts count(const QList<domain::GardenPlant> &plants);
    // The plants whose slot text has a piece equal to the slot number (pieces not trimmed).
    [[nodiscard]] static QList<domain::GardenPlant> plantsInSlot(const QList<domain::GardenPlant> &plants, int slot,
                                                                 bool blossom);
};

class GardenCalendarStatefulWidget : public SeasonChartItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QList<int> blossomCounts READ blossomCounts NOTIFY computed)
    Q_PROPERTY(QList<int> fruitCounts READ fruitCounts NOTIFY computed)

public:
    explicit GardenCalendarStatefulWidget(QQuickItem *parent = nullptr);

    [[nodiscard]] QList<int> blossomCounts() const;
    [[nodiscard]] QList<int> fruitCounts() const;
    // Font size of a count: 24 for one digit, 22 for two, 18 for more.
    [[nodiscard]] static int countFontSize(int count);
    // The cell rectangle of a slot; `blossom` the upper cell, else the lower one.
    [[nodiscard]] Q_INVOKABLE QRectF cellRect(int slot, bool blossom) const;
    // Acts as a tap at (x, y): the callback of the cell hit, if any.
    Q_INVOKABLE bool tapAt(qreal x, qreal y);

    void paint(QPainter *painter) override;

signals:
    // Each plant as {"id", "name"}; `count` is the cell's own number.
    void blossomTap(int slot, const QVariantList &plants, int count);
    void fruitTap(int slot, const QVariantList &plants, int count);

protected:
    // Where the cells sit from the strip's top and bottom edges.
    [[nodiscard]] virtual qreal cellInset() const { return 6.0; }
    // The box of the year strip inside the item.
    [[nodiscard]] virtual QRectF strip() const { return boundingRect(); }
    // The strip's height for the item's width.
    [[nodiscard]] virtual qreal heightFor(qreal width) const { return 0.18 * width; }
    void recalculate(const QList<domain::GardenPlant> &plants) override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void mousePressEvent(QMouseEvent *event) override;
    void hoverMoveEvent(QHoverEvent *) override {}

    SeasonCalendarCounts m_counts;

private:
    QImage m_background;
    QImage m_blossom;
    QImage m_fruit;
};

} // namespace hortana::presentation

namespace hortana::presentation {

class GardenHandle;

// The calendar of a whole garden: counted again on every draw, centred and at most 600
// wide, its cells 8 from the strip's edges.
class GardenCalendarWidget : public GardenCalendarStatefulWidget
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(hortana::presentation::GardenHandle *garden READ garden WRITE setGarden NOTIFY gardenChanged)

public:
    static constexpr qreal maxWidth = 600.0;

    explicit GardenCalendarWidget(QQuickItem *parent = nullptr);

    [[nodiscard]] GardenHandle *garden() const { return m_garden; }
    void setGarden(GardenHandle *garden);

    void paint(QPainter *painter) override;

signals:
    void gardenChanged();

protected:
    [[nodiscard]] qreal cellInset() const override { return 8.0; }
    [[nodiscard]] QRectF strip() const override;
    [[nodiscard]] qreal heightFor(qreal width) const override { return 0.18 * std::min(width, maxWidth); }

private:
    QPointer<GardenHandle> m_garden;
    QMetaObject::Connection m_gardenConnection;
};

} // namespace hortana::presentation
