// The wetness overlay.
#include "presentation/terrain/map_wetness_overlay.h"

#include "presentation/map/image_overlay_layer.h"

namespace hortana::presentation {

// Hands the base class a wetness computation and shows its picture through the host's image layer.
// The base calls job(), which packs the view and the chosen method for the worker, and later
// passes the result to apply(). That stores the picture together with its bounds and calls show(),
// the one place that draws on the layer. Changing the opacity or the layer also goes through
// show(), so a layer attached late still gets the stored picture.
MapWetnessOverlay::MapWetnessOverlay(QObject *parent)
    : TerrainOverlay(parent)
{
}

MapWetnessOverlay::~MapWetnessOverlay()
{
    if (owns(m_layer)) {
        m_layer->setImage({});
        m_layer->setVisible(false);
    }
}

// Starts no computation: the picture on screen keeps its old method until job() next runs.
void MapWetnessOverlay::setMethod(Method method)
{
    if (method == m_method)
        return;
    m_method = method;
    emit methodChanged();
}

void MapWetnessOverlay::setOpacity(double opacity)
{
    if (opacity == m_opacity)
        return;
    m_opacity = opacity;
    show();
    emit opacityChanged();
}

void MapWetnessOverlay::setImageLayer(ImageOverlayLayer *layer)
{
    if (layer == m_layer)
        return;
    m_layer = layer;
    show();
    emit imageLayerChanged();
}

std::function<std::any()> MapWetnessOverlay::job(const TerrainView &view) const
{
    services::WetnessInput input;
    input.bounds = view.bounds;
    input.tileZoom = view.tileZoom;
    input.grid = gridSize;
    input.method = m_method == Twi        ? services::WetnessMethod::twi
                   : m_method == Combined ? services::WetnessMethod::combined
                                          : services::WetnessMethod::curvature;
    input.tiles = view.tiles;
    return [input = std::move(input)]() -> std::any { return services::computeWetnessPng(input); };
}

// The result must hold exactly the optional type named in the cast; with another type any_cast
// throws, and the base logs that as a failure.
void MapWetnessOverlay::apply(const TerrainView &view, std::any result)
{
    // No picture (no tile decoded, a view without extent) removes the old one.
    auto picture = std::any_cast<std::optional<services::WetnessPicture>>(std::move(result));
    m_png = picture ? picture->png : QByteArray();
    m_image = picture ? picture->image : QImage();
    // The picture stays fixed to the ground it was computed for while the map moves on.
    m_bounds = view.bounds;
    show();
    emit pictureChanged();
}

void MapWetnessOverlay::show()
{
    if (!m_layer)
        return;
    // Claiming comes before drawing, and also when there is no picture, so an older overlay
    // destroyed later no longer clears this layer.
    claim(m_layer);
    const bool shown = !m_image.isNull() && m_bounds;
    m_layer->setOpacity(m_opacity);
    if (shown) {
        m_layer->setTopLeft(QVariantMap{{u"latitude"_qs, m_bounds->north}, {u"longitude"_qs, m_bounds->west}});
        m_layer->setTopRight(QVariantMap{{u"latitude"_qs, m_bounds->north}, {u"longitude"_qs, m_bounds->east}});
        m_layer->setBottomLeft(QVariantMap{{u"latitude"_qs, m_bounds->south}, {u"longitude"_qs, m_bounds->west}});
    }
    m_layer->setImage(shown ? m_image : QImage());
    m_layer->setVisible(shown);
}

} // namespace hortana::presentation
