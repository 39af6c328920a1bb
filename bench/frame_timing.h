// The time of each frame a window draws while a step changes it before every frame: a
// few frames to warm up first, then `frames` timed ones (milliseconds each), within two
// minutes at most. The step gets the frame's number, negative while warming up.
#pragma once

#include <QElapsedTimer>
#include <QEventLoop>
#include <QQuickWindow>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <vector>

namespace hortana::bench {

inline std::vector<double> frameTimes(QQuickWindow *window, int frames, const std::function<void(int)> &step,
                                      int warmUp = 10)
{
    std::vector<double> times;
    QElapsedTimer clock;
    int frame = -warmUp;
    QEventLoop loop;
    const auto connection = QObject::connect(window, &QQuickWindow::frameSwapped, window, [&] {
        if (frame >= 0)
            times.push_back(double(clock.nsecsElapsed()) / 1e6);
        if (++frame >= frames) {
            loop.quit();
            return;
        }
        clock.restart();
        step(frame);
        window->update();
    });
    clock.start();
    window->update();
    QTimer::singleShot(120000, &loop, &QEventLoop::quit);
    loop.exec();
    QObject::disconnect(connection);
    return times;
}

// The value below which the share p of the times lies (nearest rank).
// The nearest-rank percentile; NaN for a run that timed nothing, so a bench
// that missed every frame prints "nan" instead of reading past its list.
inline double percentile(std::vector<double> values, double p)
{
    if (values.empty())
        return std::numeric_limits<double>::quiet_NaN();
    std::sort(values.begin(), values.end());
    const auto rank = size_t(std::max(1.0, std::ceil(std::clamp(p, 0.0, 1.0) * double(values.size()))));
    return values[std::min(values.size(), rank) - 1];
}

} // namespace hortana::bench
