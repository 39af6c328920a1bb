// The canvas planner's per-layer settings, changed in place by its layer panel; unrelated
// to the drawing layers of the garden map (domain::LayerSettings).
#pragma once

namespace hortana::presentation::planner {

struct LayerSettings final
{
    bool visible = true;
    // 0.0 to 1.0, applied to the layer as a whole.
    double opacity = 1.0;
};

} // namespace hortana::presentation::planner
