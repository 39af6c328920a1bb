// The showroom board's glowing grid: every grid line except those through the tree block,
// at the grid's intensity, then the tree block's outline at full strength; each first as a
// soft blurred glow, then as a thin line.
#pragma once

#include <QColor>
#include <QQmlEngine>
#include <QQuickPaintedItem>

namespace hortana::presentation {

class GridGlowPainter : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int cellCount READ cellCount WRITE setCellCount NOTIFY changed)
    Q_PROPERTY(qreal cellSize READ cellSize WRITE setCellSize NOTIFY changed)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY changed)
    Q_PROPERTY(qreal intensity READ intensity WRITE setIntensity NOTIFY changed)
    // Room around the grid for its glow; the grid starts this far in.
    Q_PROPERTY(qreal margin READ margin CONSTANT)

public:
    static constexpr qreal glowSigma = 7.0;

    explicit GridGlowPainter(QQuickItem *parent = nullptr);

    [[nodiscard]] int cellCount() const { return m_cellCount; }
    void setCellCount(int count);
    [[nodiscard]] qreal cellSize() const { return m_cellSize; }
    void setCellSize(qreal size);
    [[nodiscard]] QColor color() const { return m_color; }
    void setColor(const QColor &color);
    [[nodiscard]] qreal intensity() const { return m_intensity; }
    void setIntensity(qreal intensity);
    [[nodiscard]] static qreal margin() { return 3 * glowSigma; }
    // The line through the middle of the board; the tree block spans one cell either side.
    [[nodiscard]] int centreLine() const { return m_cellCount / 2; }

    void paint(QPainter *painter) override;

signals:
    void changed();

private:
    enum class Pass { grid, treeBlock };
    void strokeLines(QPainter &painter, Pass pass, qreal offset) const;

    int m_cellCount = 2;
    qreal m_cellSize = 18;
    QColor m_color = QColor::fromRgba(0xFF49E6FF);
    qreal m_intensity = 1.0;
};

} // namespace hortana::presentation
