// The black outline around the stable and range bars of the animal card: one closed line
// around both when both are there, else a rectangle around the one. It is drawn again only
// when one of its four lengths changes, not on every frame of the card.
#pragma once

#include <QQuickPaintedItem>

#include <atomic>

namespace hortana::presentation {

class AreaOutlinePainter : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    // Tr, Lr: the range bar's thickness and length; Ts, Ls: the stable bar's. A bar counts
    // only with both of its lengths above 0.
    Q_PROPERTY(double rangeThickness READ rangeThickness WRITE setRangeThickness NOTIFY geometryChanged)
    Q_PROPERTY(double rangeLength READ rangeLength WRITE setRangeLength NOTIFY geometryChanged)
    Q_PROPERTY(double stableThickness READ stableThickness WRITE setStableThickness NOTIFY geometryChanged)
    Q_PROPERTY(double stableLength READ stableLength WRITE setStableLength NOTIFY geometryChanged)

public:
    explicit AreaOutlinePainter(QQuickItem *parent = nullptr);

    [[nodiscard]] double rangeThickness() const { return m_rangeThickness; }
    void setRangeThickness(double value) { set(m_rangeThickness, value); }
    [[nodiscard]] double rangeLength() const { return m_rangeLength; }
    void setRangeLength(double value) { set(m_rangeLength, value); }
    [[nodiscard]] double stableThickness() const { return m_stableThickness; }
    void setStableThickness(double value) { set(m_stableThickness, value); }
    [[nodiscard]] double stableLength() const { return m_stableLength; }
    void setStableLength(double value) { set(m_stableLength, value); }
    // How often it was drawn (on the render thread), for the scenes that check it is not
    // drawn for nothing.
    [[nodiscard]] int paintCount() const { return m_paintCount.load(); }

    void paint(QPainter *painter) override;

signals:
    void geometryChanged();

private:
    void set(double &field, double value);

    double m_rangeThickness = 0;
    double m_rangeLength = 0;
    double m_stableThickness = 0;
    double m_stableLength = 0;
    std::atomic<int> m_paintCount = 0;
};

} // namespace hortana::presentation
