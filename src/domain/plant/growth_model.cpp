// The growth curve and its inverse searches.
#include "domain/plant/growth_model.h"

#include "domain/core/number_text.h"
#include "domain/plant/plant.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace hortana::domain {

double GrowthModel::speedFactorFromGrowrate(qint64 growrate)
{
    static constexpr double factors[] = {1.2, 1.4, 1.6, 1.8, 2.0};
    return factors[std::clamp<qint64>(growrate, 1, 5) - 1];
}

GrowthParams GrowthModel::fromPlant(qint64 growrate, const QString &layerLetter, std::optional<double> height,
                                    qint64 ageMax, std::optional<double> width)
{
    GrowthParams p;
    p.maxHeight = std::clamp(height.value_or(10.0), 1.0, 80.0);
    p.maxWidth = std::clamp(width.value_or(0.7 * p.maxHeight), 0.5, 80.0);
    p.maxAge = static_cast<int>(std::clamp<qint64>(ageMax, 10, 5000));
    const double maxAge = p.maxAge;
    // The unclamped code: 0 makes m infinite, a negative code negative.
    const double m = (maxAge - maxAge / 3.0) * (0.3 / static_cast<double>(growrate));
    if (layerLetter == u"A" || layerLetter == u"B")
        p.inflectionAge = std::clamp(m, 5.0, 50.0);
    else if (layerLetter == u"C" || layerLetter == u"D" || layerLetter == u"K")
        p.inflectionAge = std::clamp(m, 3.0, 10.0);
    else
        p.inflectionAge = std::clamp(m, 0.0, 10.0);
    p.rate = speedFactorFromGrowrate(growrate) * std::log(maxAge + 1.0) / maxAge;
    return p;
}

GrowthParams GrowthModel::fromPlant(const Plant &plant)
{
    return fromPlant(plant.growrate(), plant.getCategoryTxt(), plant.height().toDouble(), plant.age_max(),
                     plant.width().toDouble());
}

double GrowthModel::gompertz(double t, double K, double rate, double inflectionAge, double maxAge)
{
    const auto G = [&](double x) { return std::exp(-std::exp(-rate * (x - inflectionAge))); };
    const double g0 = G(0.0);
    const double value = K * (G(t) - g0) / (G(maxAge) - g0);
    if (std::isnan(value))
        return 0.0;
    return std::clamp(value, 0.0, K);
}

double GrowthModel::heightAtAge(int age, const GrowthParams &params)
{
    return gompertz(age, params.maxHeight, params.rate, params.inflectionAge, params.maxAge);
}

double GrowthModel::widthAtAge(int age, const GrowthParams &params)
{
    return gompertz(age, params.maxWidth, params.rate, params.inflectionAge, params.maxAge);
}

double GrowthModel::estimatedWidthAtAge(int age, const Plant &plant)
{
    return roundToTwoDecimals(widthAtAge(age, fromPlant(plant)));
}

double GrowthModel::estimatedHeightFromGP(int age, const Plant &plant, double measuredWidth)
{
    const GrowthParams params = fromPlant(plant);
    const double w = widthAtAge(age, params);
    const double h = heightAtAge(age, params);
    const double ratio = w > 0.01 ? measuredWidth / w : 1.0;
    const double scaled = h * std::sqrt(ratio);
    // A negative measured width has no root: the floor of 0.1 m stands.
    const double height = std::isnan(scaled) ? 0.1 : std::clamp(scaled, 0.1, params.maxHeight);
    return roundToTwoDecimals(height);
}

double GrowthModel::estimateCrownFromBHD(double bhd)
{
    if (!(bhd > 0.0))
        return 0.0;
    return std::clamp(std::pow(bhd / 1.6, 1.0 / 1.15), 0.1, 80.0);
}

int GrowthModel::findAgeForWidth(const GrowthParams &params, double target)
{
    int lo = 0;
    int hi = params.maxAge;
    int best = 0;
    double bestDiff = std::numeric_limits<double>::infinity();
    while (lo <= hi) {
        // (lo + hi) / 2 rounded, halves away from zero (both are >= 0 here).
        const int mid = (lo + hi + 1) / 2;
        const double w = gompertz(mid, params.maxWidth, params.rate, params.inflectionAge, params.maxAge);
        const double diff = std::fabs(w - target);
        if (diff < bestDiff) {
            best = mid;
            bestDiff = diff;
        }
        if (w >= target)
            hi = mid - 1;
        else
            lo = mid + 1;
    }
    return best;
}

int GrowthModel::estimateAgeFromCrownWidth(const Plant &plant, double width)
{
    if (!(width > 0.0))
        return 0;
    return findAgeForWidth(fromPlant(plant), width);
}

int GrowthModel::estimateAgeFromBHD(const Plant &plant, double bhd)
{
    if (!(bhd > 0.0))
        return 0;
    return findAgeForWidth(fromPlant(plant), estimateCrownFromBHD(bhd));
}

double GrowthModel::anchoredWidth(int ageNow, const GrowthParams &params, int ageFuture, double measuredNow)
{
    const double wNow = widthAtAge(ageNow, params);
    const double wFuture = widthAtAge(ageFuture, params);
    if (wNow > 1e-6)
        return std::clamp(measuredNow * wFuture / wNow, 0.0, params.maxWidth);
    // No growth ratio (at planting the model's width is 0): a specimen does
    // not shrink, so take the larger of the measured and the modelled width.
    const double measured = std::isfinite(measuredNow) ? measuredNow : 0.0;
    return std::clamp(std::max(measured, wFuture), 0.0, params.maxWidth);
}

} // namespace hortana::domain
