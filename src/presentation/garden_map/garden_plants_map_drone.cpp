// What the garden map state knows of the drone photos: whether they show, by group and one by
// one. The photos themselves live in the page's GardenDroneLayers.
#include "presentation/garden_map/garden_plants_map_state.h"

namespace hortana::presentation {

bool GardenPlantsMapState::dronePhotosShown() const
{
    return LayerVisibilityKeys::notHidden(m_layerVisibility, LayerVisibilityKeys::dronePhotos);
}

QVariantList GardenPlantsMapState::hiddenLayerIds() const
{
    QVariantList ids;
    for (auto it = m_layerVisibility.cbegin(); it != m_layerVisibility.cend(); ++it) {
        // The fixed switches have negative keys.
        if (it.key() > 0 && !it.value())
            ids.append(it.key());
    }
    return ids;
}

} // namespace hortana::presentation
