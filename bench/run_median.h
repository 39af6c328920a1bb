// The median of a bench's timed runs.
#pragma once

#include <QElapsedTimer>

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

// The median time in milliseconds of `runs` calls of `step(run)`.
template <typename Step>
[[nodiscard]] double medianMs(int runs, Step step)
{
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        step(run);
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    return median(times);
}

} // namespace hortana::bench
