// The view matrix of the tycoon map, shared by the map (which shows the map through it)
// and the mini map (which frames what it shows): a map point p shows at matrix · p in the
// map square. Gestures keep the map with its margin over the square; centring and the
// zoom buttons move it where they are asked to.
#pragma once

#include <QMatrix4x4>
#include <QObject>
#include <QPointF>
#include <QQmlEngine>

namespace hortana::presentation {

class TycoonViewTransform : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QMatrix4x4 matrix READ matrix WRITE setMatrix NOTIFY matrixChanged)
    // The side of the map square in pixels; zero before its first layout.
    Q_PROPERTY(double side READ side WRITE setSide NOTIFY sideChanged)
    Q_PROPERTY(double scale READ scale NOTIFY matrixChanged)
    Q_PROPERTY(double minimumScale READ minimumScale CONSTANT)
    Q_PROPERTY(double maximumScale READ maximumScale CONSTANT)

public:
    explicit TycoonViewTransform(QObject *parent = nullptr);

    [[nodiscard]] QMatrix4x4 matrix() const { return m_matrix; }
    void setMatrix(const QMatrix4x4 &matrix);
    [[nodiscard]] double side() const { return m_side; }
    void setSide(double side);
    [[nodiscard]] double scale() const;
    [[nodiscard]] static double minimumScale();
    [[nodiscard]] static double maximumScale();

    // The centre of tile (x, y) in the middle of the square at `scale`; nothing before the
    // first layout.
    Q_INVOKABLE void centreOnTile(double x, double y, double scale);
    // The same at the current scale.
    Q_INVOKABLE void centreOnTileHere(double x, double y);
    // A tap on the mini map of side `miniSide`: the tile there in the middle, at the current scale.
    Q_INVOKABLE void centreOnMiniMapPoint(QPointF local, double miniSide);
    // Zooms about the middle of the square (the zoom buttons).
    Q_INVOKABLE void zoomBy(double factor);
    // Zooms about a point of the square (a pinch, the wheel), kept in bounds.
    Q_INVOKABLE void zoomAbout(double factor, QPointF at);
    // Moves the map by (dx, dy) square pixels, kept in bounds.
    Q_INVOKABLE void panBy(double dx, double dy);
    // The map point shown at a point of the square.
    Q_INVOKABLE QPointF toMap(QPointF inSquare) const;

signals:
    void matrixChanged();
    void sideChanged();

private:
    QMatrix4x4 m_matrix;
    double m_side = 0;
};

} // namespace hortana::presentation
