// The design duel board's relation arrows, painted over its grid of cells: one arrow per
// relation from the causing cell to the receiving one, red for shade and roots, green for
// nitrogen, each with a badge naming its kind. It takes no input, so taps and drops reach
// the cells below.
#pragma once

#include <QQuickPaintedItem>
#include <QVariantList>

namespace hortana::presentation {

class RelationArrowsPainter : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    // {from, to, kind, negative, offset} as the game arranges them.
    Q_PROPERTY(QVariantList relations READ relations WRITE setRelations NOTIFY relationsChanged)
    Q_PROPERTY(int rows READ rows WRITE setRows NOTIFY relationsChanged)
    Q_PROPERTY(int columns READ columns WRITE setColumns NOTIFY relationsChanged)
    // How many times it painted, for tests of when it repaints.
    Q_PROPERTY(int paintCount READ paintCount NOTIFY painted)

public:
    explicit RelationArrowsPainter(QQuickItem *parent = nullptr);

    [[nodiscard]] QVariantList relations() const { return m_relations; }
    void setRelations(const QVariantList &relations);
    [[nodiscard]] int rows() const { return m_rows; }
    void setRows(int rows);
    [[nodiscard]] int columns() const { return m_columns; }
    void setColumns(int columns);
    [[nodiscard]] int paintCount() const { return m_paintCount; }

    void paint(QPainter *painter) override;

signals:
    void relationsChanged();
    void painted();

protected:
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    [[nodiscard]] QPointF cellCenter(int index) const;

    QVariantList m_relations;
    int m_rows = 3;
    int m_columns = 3;
    int m_paintCount = 0;
};

} // namespace hortana::presentation
