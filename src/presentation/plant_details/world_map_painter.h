// The small stylised world map of a plant's region: eight continent outlines and three
// islands in a 1000 x 500 drawing space stretched to the item, the highlighted ones filled.
#pragma once

#include "presentation/plant_details/region_mapper.h"

#include <QColor>
#include <QPointF>
#include <QQuickPaintedItem>
#include <QStringList>

namespace hortana::presentation {

class WorldMapPainter : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    // Names of the continents to highlight ("eur", "asia", ...); unknown names are ignored.
    Q_PROPERTY(QStringList continents READ continents WRITE setContinents NOTIFY continentsChanged)
    Q_PROPERTY(QColor seaColor READ seaColor WRITE setSeaColor NOTIFY colorsChanged)
    Q_PROPERTY(QColor landColor READ landColor WRITE setLandColor NOTIFY colorsChanged)
    Q_PROPERTY(QColor highlightFillColor READ highlightFillColor WRITE setHighlightFillColor NOTIFY colorsChanged)
    Q_PROPERTY(QColor highlightOutlineColor READ highlightOutlineColor WRITE setHighlightOutlineColor NOTIFY
                   colorsChanged)

public:
    explicit WorldMapPainter(QQuickItem *parent = nullptr);

    // The outline of a continent in the drawing space.
    [[nodiscard]] static const QList<QPointF> &outline(Continent continent);

    [[nodiscard]] QStringList continents() const { return m_continents; }
    void setContinents(const QStringList &continents);
    [[nodiscard]] QColor seaColor() const { return m_sea; }
    void setSeaColor(const QColor &color);
    [[nodiscard]] QColor landColor() const { return m_land; }
    void setLandColor(const QColor &color);
    [[nodiscard]] QColor highlightFillColor() const { return m_fill; }
    void setHighlightFillColor(const QColor &color);
    [[nodiscard]] QColor highlightOutlineColor() const { return m_outline; }
    void setHighlightOutlineColor(const QColor &color);

    void paint(QPainter *painter) override;

signals:
    void continentsChanged();
    void colorsChanged();

private:
    void setColor(QColor &field, const QColor &color);
    [[nodiscard]] bool highlighted(Continent continent) const;
    void drawShape(QPainter *painter, const QList<QPointF> &points, bool lit, qreal width, bool roundJoins) const;

    QStringList m_continents;
    QColor m_sea{u"#DDE8E1"_qs};
    QColor m_land{u"#B7C7A8"_qs};
    QColor m_fill{u"#4CAF50"_qs};
    QColor m_outline{u"#4CAF50"_qs};
};

} // namespace hortana::presentation
