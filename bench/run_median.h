// The median of a bench's timed runs.
#pragma once

#include <algorithm>
#include <vector>

namespace hortana::bench {

[[nodiscard]] inline double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace hortana::bench
