// The year strip of one catalogue plant: a blossom picture in each of its blossom slots and
// a fruit picture in each of its fruit slots, without numbers and without taps.
#pragma once

#include "domain/plant/plant.h"

#include <QList>
#include <QQuickPaintedItem>
#include <QVariant>

#include <optional>

namespace hortana::presentation {

class SinglePlantCalendarWidget : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    // The catalogue plant's map form, as the cards and routes carry it.
    Q_PROPERTY(QVariant plant READ plant WRITE setPlant NOTIFY plantChanged)
    // The slot lists as read (numbers outside 0..9 kept; they draw nothing).
    Q_PROPERTY(QList<int> blossomSlots READ blossomSlots NOTIFY plantChanged)
    Q_PROPERTY(QList<int> fruitSlots READ fruitSlots NOTIFY plantChanged)

public:
    explicit SinglePlantCalendarWidget(QQuickItem *parent = nullptr);

    [[nodiscard]] QVariant plant() const { return m_source; }
    void setPlant(const QVariant &plant);
    void setCataloguePlant(const std::optional<domain::Plant> &plant);

    [[nodiscard]] QList<int> blossomSlots() const { return m_blossom; }
    [[nodiscard]] QList<int> fruitSlots() const { return m_fruit; }
    // The slots 0..9 that get a picture, in slot order.
    [[nodiscard]] Q_INVOKABLE QList<int> drawnSlots(bool blossom) const;
    // Where the picture of a slot is drawn.
    [[nodiscard]] Q_INVOKABLE QRectF cellRect(int slot, bool blossom) const;

    void paint(QPainter *painter) override;

signals:
    void plantChanged();

protected:
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    QVariant m_source;
    QList<int> m_blossom;
    QList<int> m_fruit;
};

} // namespace hortana::presentation
