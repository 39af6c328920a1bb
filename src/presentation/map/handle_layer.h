// Draggable handles (the vertices of a boundary or a drawn layer being edited): hit
// first by a press, moved with the pointer, reported when the drag ends; a press that
// does not move is reported as a tap or, held, as a long press.
#pragma once

#include "presentation/map/mesh_layer.h"

#include <QColor>

namespace hortana::presentation {

class HandleLayer : public MeshLayer
{
    Q_OBJECT
    QML_ELEMENT
    // [{latitude, longitude}, ...]
    Q_PROPERTY(QVariantList handles READ handlesVariant WRITE setHandlesVariant NOTIFY handlesChanged)
    Q_PROPERTY(double handleSize MEMBER m_handleSize NOTIFY styleChanged)
    Q_PROPERTY(double dotDiameter MEMBER m_dotDiameter NOTIFY styleChanged)
    Q_PROPERTY(double dragDiameter MEMBER m_dragDiameter NOTIFY styleChanged)
    Q_PROPERTY(QColor color MEMBER m_color NOTIFY styleChanged)
    Q_PROPERTY(QColor dragColor MEMBER m_dragColor NOTIFY styleChanged)
    Q_PROPERTY(int draggedIndex READ draggedIndex NOTIFY draggedIndexChanged)

public:
    explicit HandleLayer(QQuickItem *parent = nullptr);

    void setHandles(QList<domain::LatLng> handles);
    [[nodiscard]] const QList<domain::LatLng> &handles() const { return m_handles; }
    [[nodiscard]] QVariantList handlesVariant() const;
    void setHandlesVariant(const QVariantList &handles);
    [[nodiscard]] int draggedIndex() const { return m_dragged; }
    [[nodiscard]] bool upright() const override { return true; }

    // The topmost handle whose square holds `screen`, or -1.
    [[nodiscard]] int handleAt(QPointF screen) const;
    void beginDrag(int index);
    void dragTo(int index, const domain::LatLng &point);
    void endDrag(int index, const domain::LatLng &point);
    // Ends a drag that never moved: the handle stays where it was.
    void cancelDrag(int index);
    void reportTap(int index);
    void reportLongPress(int index);

signals:
    void handlesChanged();
    void styleChanged();
    void draggedIndexChanged();
    void dragStarted(int index);
    void dragEnded(int index, double latitude, double longitude);
    void tapped(int index);
    void longPressed(int index);

protected:
    void buildMesh(ColoredMesh &mesh, ColoredMesh &hairlines, const MapFrame &frame) override;

private:
    QList<domain::LatLng> m_handles;
    double m_handleSize = 28.0;
    double m_dotDiameter = 14.0;
    double m_dragDiameter = 18.0;
    QColor m_color = QColor(0x00, 0xC8, 0x53);
    QColor m_dragColor = QColor(0x4C, 0xAF, 0x50, 128);
    int m_dragged = -1;
};

} // namespace hortana::presentation
