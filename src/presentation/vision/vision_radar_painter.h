// The drawn part of a vision's radar chart: ring, sector borders, the value
// polygon filled sector by sector in the axes' colours, its points and the
// axes' icons. The legend beside it is the chart's QML.
#pragma once

#include <QQuickPaintedItem>
#include <QVariantList>
#include <QVariantMap>

namespace hortana::presentation {

class VisionRadarPainter : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    // [{label, value}] in the axes' order.
    Q_PROPERTY(QVariantList weights READ weights WRITE setWeights NOTIFY weightsChanged)
    // Label to icon font glyph name; a label without one gets no icon.
    Q_PROPERTY(QVariantMap labelIcons READ labelIcons WRITE setLabelIcons NOTIFY labelIconsChanged)
    // The axes' colours; axis k takes entry k modulo their count, in the legend too.
    Q_PROPERTY(QList<QColor> axisColours READ axisColours CONSTANT)

public:
    explicit VisionRadarPainter(QQuickItem *parent = nullptr);

    [[nodiscard]] QVariantList weights() const { return m_weights; }
    void setWeights(const QVariantList &weights);
    [[nodiscard]] QVariantMap labelIcons() const { return m_labelIcons; }
    void setLabelIcons(const QVariantMap &icons);

    [[nodiscard]] static QList<QColor> axisColours();
    [[nodiscard]] static QColor axisColour(qsizetype k);

    void paint(QPainter *painter) override;

Q_SIGNALS:
    void weightsChanged();
    void labelIconsChanged();

private:
    QVariantList m_weights;
    QVariantMap m_labelIcons;
};

} // namespace hortana::presentation
