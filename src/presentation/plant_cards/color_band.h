// A box filled with a run of colours (a plant's zone, moisture or pH band), the one place
// that decides how a band of fewer than two colours looks: one colour fills the box
// solid, none leaves it transparent.
#pragma once

#include <QColor>
#include <QQuickPaintedItem>

namespace hortana::presentation {

class ColorBand : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList colors READ colors WRITE setColors NOTIFY colorsChanged)
    // Where the first colour sits: "right" (the default: bands run right to left),
    // "left", "bottom" or "top".
    Q_PROPERTY(QString from READ from WRITE setFrom NOTIFY fromChanged)

public:
    explicit ColorBand(QQuickItem *parent = nullptr);

    [[nodiscard]] QVariantList colors() const { return m_colors; }
    void setColors(const QVariantList &colors);
    [[nodiscard]] QString from() const { return m_from; }
    void setFrom(const QString &from);

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void colorsChanged();
    void fromChanged();

private:
    QVariantList m_colors;
    QString m_from = QStringLiteral("right");
};

} // namespace hortana::presentation
