// A plant's hardiness zones as a dome: a half-disc over its flat lower edge, filled with a
// radial gradient from the middle of that edge (the highest zone) out to the rim (the
// lowest). One zone fills the dome solid; none leaves it unpainted, as every zone band.
#pragma once

#include <QColor>
#include <QQuickPaintedItem>

namespace hortana::presentation {

class ZoneDome : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    // Highest zone first, as the plant gives its zone band.
    Q_PROPERTY(QVariantList colors READ colors WRITE setColors NOTIFY colorsChanged)

public:
    explicit ZoneDome(QQuickItem *parent = nullptr);

    [[nodiscard]] QVariantList colors() const { return m_colors; }
    void setColors(const QVariantList &colors);

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void colorsChanged();

private:
    QVariantList m_colors;
};

} // namespace hortana::presentation
