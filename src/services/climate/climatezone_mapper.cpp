// Climate-zone letters to slider positions and back.
#include "services/climate/climatezone_mapper.h"

#include <algorithm>
#include <cmath>

namespace hortana::services {

std::pair<double, double> ClimatezoneMapper::fromString(const QString &climatezone)
{
    if (climatezone.isEmpty())
        return {1.0, 5.0};
    int lowest = 5;
    int highest = 1;
    for (int position = 1; position <= 5; ++position) {
        if (climatezone.contains(QChar(letters[position - 1]))) {
            lowest = std::min(lowest, position);
            highest = std::max(highest, position);
        }
    }
    return {static_cast<double>(lowest), static_cast<double>(highest)};
}

QString ClimatezoneMapper::toClimateString(double from, double to)
{
    // Positions outside the slider's span are held to it, so no letter is
    // read outside the table.
    const auto position = [](double value) {
        if (!std::isfinite(value))
            return value > 0 ? 5 : 1;
        return static_cast<int>(std::clamp(std::round(value), 1.0, 5.0));
    };
    const int first = position(from);
    const int last = position(to);
    QString result;
    for (int p = first; p <= last; ++p)
        result += QChar(letters[p - 1]);
    return result;
}

} // namespace hortana::services
