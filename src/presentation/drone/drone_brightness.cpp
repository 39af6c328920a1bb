// The drone photo brightness filter.
#include "presentation/drone/drone_brightness.h"

#include <algorithm>
#include <cmath>

namespace hortana::presentation {

namespace {

double clampedBrightness(double b)
{
    return std::isfinite(b) ? std::clamp(b, -1.0, 1.0) : 0.0;
}

} // namespace

QVariantMap DroneBrightness::levels(double brightness)
{
    const double b = clampedBrightness(brightness);
    // c ↦ clamp(c + b): for b ≥ 0 the inputs [0, 1 − b] land on [b, 1], for b < 0 the
    // inputs [−b, 1] on [0, 1 + b]. The input span never collapses to nothing at ±1.
    const double span = std::max(1.0 - std::abs(b), 1e-4);
    const double low = b >= 0 ? 0.0 : 1.0 - span;
    const double high = b >= 0 ? span : 1.0;
    const double outLow = std::max(b, 0.0);
    const double outHigh = std::min(1.0 + b, 1.0);
    return {{u"minimumInput"_qs, QColor::fromRgbF(float(low), float(low), float(low), 0.0f)},
            {u"maximumInput"_qs, QColor::fromRgbF(float(high), float(high), float(high), 1.0f)},
            {u"minimumOutput"_qs, QColor::fromRgbF(float(outLow), float(outLow), float(outLow), 0.0f)},
            {u"maximumOutput"_qs, QColor::fromRgbF(float(outHigh), float(outHigh), float(outHigh), 1.0f)}};
}

} // namespace hortana::presentation
