// The care strip of one garden plant: a care picture in each slot its catalogue plant is to
// be tended in, and a green check in each season phase it was pruned in this year.
#pragma once

#include "domain/garden/garden_plant.h"

#include <QList>
#include <QQuickPaintedItem>
#include <QVariant>

#include <optional>

namespace hortana::presentation {

class PlantcareCalendarWidget : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    // The garden plant's map form with its catalogue plant under "plant".
    Q_PROPERTY(QVariant gardenPlant READ gardenPlant WRITE setGardenPlant NOTIFY gardenPlantChanged)
    Q_PROPERTY(QList<int> prunedPhases READ prunedPhases WRITE setPrunedPhases NOTIFY prunedPhasesChanged)
    // The care slots 0..9, ascending.
    Q_PROPERTY(QList<int> careSlots READ careSlots NOTIFY gardenPlantChanged)

public:
    explicit PlantcareCalendarWidget(QQuickItem *parent = nullptr);

    [[nodiscard]] QVariant gardenPlant() const { return m_source; }
    void setGardenPlant(const QVariant &gardenPlant);
    // The care slots of `catalogueCare` (the catalogue's care slot text).
    void setCareText(const std::optional<QString> &catalogueCare);
    [[nodiscard]] QList<int> prunedPhases() const { return m_pruned; }
    void setPrunedPhases(const QList<int> &phases);
    [[nodiscard]] QList<int> careSlots() const { return m_care; }

    // The care picture of a slot and the circle of a check mark.
    [[nodiscard]] Q_INVOKABLE QRectF careRect(int slot) const;
    [[nodiscard]] Q_INVOKABLE QRectF checkRect(int slot) const;
    // Acts as a tap at (x, y): the slot signal of the care picture hit, if any.
    Q_INVOKABLE bool tapAt(qreal x, qreal y);

    void paint(QPainter *painter) override;

signals:
    void gardenPlantChanged();
    void prunedPhasesChanged();
    void slotTapped(int slot, const QVariant &gardenPlant);

protected:
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    [[nodiscard]] qreal heightFor(qreal width) const;

    QVariant m_source;
    QList<int> m_care;
    QList<int> m_pruned;
};

} // namespace hortana::presentation
