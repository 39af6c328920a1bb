// The metric grid layer.
#include "presentation/map/map_grid_overlay.h"

#include "domain/map/map_grid.h"

namespace hortana::presentation {

void MapGridOverlay::setSpacing(double spacing)
{
    if (spacing == m_spacing)
        return;
    m_spacing = spacing;
    markDirty();
    emit spacingChanged();
}

void MapGridOverlay::onCameraChanged(bool zoomChanged, bool bearingChanged)
{
    markDirty();
    MeshLayer::onCameraChanged(zoomChanged, bearingChanged);
}

void MapGridOverlay::buildMesh(ColoredMesh &, ColoredMesh &hairlines, const MapFrame &frame)
{
    const auto camera = map()->camera();
    if (!camera)
        return;
    const double spacing = m_spacing > 0 ? m_spacing : domain::MapGrid::getNiceGridSize(camera->zoom);
    const auto lines = domain::MapGrid::lines(camera->visibleBounds, camera->center.latitude, spacing);
    int vertical = 0;
    const QColor color(255, 255, 255, 64);
    for (const auto &line : lines) {
        if (line.first().longitude == line.last().longitude)
            ++vertical;
        // The grid's lines are 0.6 px wide: hairlines.
        hairlines.addHairline(inFrame(unitPoints(line), frame), color);
    }
    const int horizontal = int(lines.size()) - vertical;
    if (vertical != m_vertical || horizontal != m_horizontal) {
        m_vertical = vertical;
        m_horizontal = horizontal;
        emit linesChanged();
    }
}

} // namespace hortana::presentation
