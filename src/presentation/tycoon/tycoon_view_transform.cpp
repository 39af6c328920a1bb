/*
 * Turns each requested move of the map into a new matrix computed by TycoonMapGeometry. Every
 * change passes through setMatrix, which signals real changes alone, so the map and mini map
 * follow without repeated updates. Centring, zooming and panning need the square's side, so they
 * do nothing until setSide has given a positive one.
 */
#include "presentation/tycoon/tycoon_view_transform.h"

#include "services/tycoon/tycoon_map_geometry.h"

namespace hortana::presentation {

using services::TycoonMapGeometry;

TycoonViewTransform::TycoonViewTransform(QObject *parent) : QObject(parent) {}

void TycoonViewTransform::setMatrix(const QMatrix4x4 &matrix)
{
    if (matrix == m_matrix)
        return;
    m_matrix = matrix;
    emit matrixChanged();
}

void TycoonViewTransform::setSide(double side)
{
    // qFuzzyCompare compares relative to the values and is of no use near zero; adding 1 to both
    // lets a side of 0 equal 0.
    if (qFuzzyCompare(side + 1, m_side + 1))
        return;
    m_side = side;
    emit sideChanged();
}

double TycoonViewTransform::scale() const
{
    return TycoonMapGeometry::scaleOf(m_matrix);
}

double TycoonViewTransform::minimumScale()
{
    return TycoonMapGeometry::kMinScale;
}

double TycoonViewTransform::maximumScale()
{
    return TycoonMapGeometry::kMaxScale;
}

void TycoonViewTransform::centreOnTile(double x, double y, double scale)
{
    if (m_side <= 0)
        return;
    setMatrix(TycoonMapGeometry::centredOn(x, y, scale, m_side));
}

void TycoonViewTransform::centreOnTileHere(double x, double y)
{
    centreOnTile(x, y, scale());
}

void TycoonViewTransform::centreOnMiniMapPoint(QPointF local, double miniSide)
{
    if (miniSide <= 0)
        return;
    const domain::tycoon::TileCoord tile = TycoonMapGeometry::miniMapTile(local, miniSide);
    centreOnTileHere(tile.x, tile.y);
}

void TycoonViewTransform::zoomBy(double factor)
{
    if (m_side <= 0)
        return;
    // With a side of 400 the point (200, 200) stays where it is.
    setMatrix(TycoonMapGeometry::zoomedAbout(m_matrix, factor, {m_side / 2, m_side / 2}));
}

void TycoonViewTransform::zoomAbout(double factor, QPointF at)
{
    if (m_side <= 0)
        return;
    // The bounds come last, because the zoom itself can push the map out of them.
    setMatrix(TycoonMapGeometry::keptInBounds(TycoonMapGeometry::zoomedAbout(m_matrix, factor, at), m_side));
}

void TycoonViewTransform::panBy(double dx, double dy)
{
    if (m_side <= 0)
        return;
    setMatrix(TycoonMapGeometry::keptInBounds(TycoonMapGeometry::pannedBy(m_matrix, dx, dy), m_side));
}

QPointF TycoonViewTransform::toMap(QPointF inSquare) const
{
    // (-1, -1) is returned when the geometry finds no map point.
    return TycoonMapGeometry::viewToMap(m_matrix, inSquare).value_or(QPointF(-1, -1));
}

} // namespace hortana::presentation
