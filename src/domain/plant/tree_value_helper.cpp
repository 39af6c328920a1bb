// Tree value: 0.5 euro per square centimetre of trunk cross-section.
#include "domain/plant/tree_value_helper.h"

#include "domain/core/number_text.h"

#include <cmath>

namespace hortana::domain {

double TreeValueHelper::calcTreeValueFromBHD(double bhd)
{
    if (!(bhd > 0.0))
        return 0.0;
    constexpr double pi = 3.141592653589793;
    return roundToTwoDecimals(pi * (bhd / 2.0) * (bhd / 2.0) * 0.5);
}

double TreeValueHelper::calcTreeValue(std::optional<double> diameter)
{
    if (!diameter || !(*diameter > 0.0))
        return 0.0;
    const double bhd = 1.6 * std::pow(*diameter, 1.15);
    return roundToTwoDecimals(calcTreeValueFromBHD(bhd));
}

} // namespace hortana::domain
