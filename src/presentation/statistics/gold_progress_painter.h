// The award progress track and fill; in the gold look a turning gradient with a moving
// highlight.
#pragma once

#include <QColor>
#include <QQuickPaintedItem>

namespace hortana::presentation {

class GoldProgressPainter : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double fraction READ fraction WRITE setFraction NOTIFY changed)
    Q_PROPERTY(bool gold READ gold WRITE setGold NOTIFY changed)
    Q_PROPERTY(double t READ t WRITE setT NOTIFY changed)
    Q_PROPERTY(QColor fillColor READ fillColor WRITE setFillColor NOTIFY changed)

public:
    explicit GoldProgressPainter(QQuickItem *parent = nullptr);

    [[nodiscard]] double fraction() const { return m_fraction; }
    void setFraction(double value);
    [[nodiscard]] bool gold() const { return m_gold; }
    void setGold(bool value);
    [[nodiscard]] double t() const { return m_t; }
    void setT(double value);
    [[nodiscard]] QColor fillColor() const { return m_fillColor; }
    void setFillColor(const QColor &value);

    // The highlight's centre between the fill's left and right edges at animation value t.
    [[nodiscard]] static double highlightX(double left, double right, double t);

    void paint(QPainter *painter) override;

signals:
    void changed();

private:
    double m_fraction = 0;
    bool m_gold = false;
    double m_t = 0;
    QColor m_fillColor;
};

} // namespace hortana::presentation
