// The simulation board's picture as one painted item: the 50 × 50 cells, the hover circle
// of the dragged plant and the selection ring. It repaints only when its state says the
// picture changed, and takes no pointer input of its own.
#pragma once

#include "presentation/simulation/garden_board_state.h"

#include <QPointer>
#include <QQuickPaintedItem>

namespace hortana::presentation {


class GardenBoard : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(hortana::presentation::GardenBoardState *boardState READ boardState WRITE setBoardState NOTIFY
                   boardStateChanged)
    // How often the picture was asked to repaint, for a look at what causes repaints.
    Q_PROPERTY(int repaintRequests READ repaintRequests NOTIFY repaintRequestsChanged)

public:
    explicit GardenBoard(QQuickItem *parent = nullptr);

    [[nodiscard]] GardenBoardState *boardState() const { return m_state; }
    void setBoardState(GardenBoardState *state);
    [[nodiscard]] int repaintRequests() const { return m_repaintRequests; }

    void paint(QPainter *painter) override;

signals:
    void boardStateChanged();
    void repaintRequestsChanged();

private:
    void repaint();

    QPointer<GardenBoardState> m_state;
    QMetaObject::Connection m_changed;
    int m_repaintRequests = 0;
};

} // namespace hortana::presentation
