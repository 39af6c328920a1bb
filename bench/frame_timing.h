// The time of each frame a window draws while a step changes it before every frame: a
// few frames to warm up first, then `frames` timed ones (milliseconds each), within two
// minutes at most. The step gets the frame's number, negative while warming up.
#pragma once

#include <QElapsedTimer>
#include <QEventLoop>
#include <QQuickWindow>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

namespace hortana::bench {

inline std::vector<double> frameTimes(QQuickWindow *window, int frames, const std::function<void(int)> &step,
                                      int warmUp = 10)
{
    // Only a frame synchronised after the latest step counts: an animator (a spinner) has the
    // render thread draw frames of its own, whose swaps would otherwise be timed as steps and
    // read as frames far cheaper than the ones the steps cost. The render thread's side keeps
    // what it touches alive in `swaps`, as its last call may still run while this returns.
    struct Swaps {
        std::atomic<int> stepShown{std::numeric_limits<int>::min()};
        std::atomic<int> syncedStep{std::numeric_limits<int>::min()};
        std::atomic<bool> syncedSinceSwap{false};
        bool timing = true; // GUI thread only
        std::function<void(int)> shown; // GUI thread only
    };
    const auto swaps = std::make_shared<Swaps>();
    const auto synced = QObject::connect(
        window, &QQuickWindow::afterSynchronizing, window,
        [swaps] {
            swaps->syncedStep = swaps->stepShown.load();
            swaps->syncedSinceSwap = true;
        },
        Qt::DirectConnection);
    const auto swapped = QObject::connect(
        window, &QQuickWindow::frameSwapped, window,
        [swaps, window] {
            if (!swaps->syncedSinceSwap.exchange(false))
                return;
            const int swappedStep = swaps->syncedStep.load();
            QMetaObject::invokeMethod(
                window,
                [swaps, swappedStep] {
                    if (swaps->timing)
                        swaps->shown(swappedStep);
                },
                Qt::QueuedConnection);
        },
        Qt::DirectConnection);

    std::vector<double> times;
    QElapsedTimer clock;
    int frame = -warmUp;
    QEventLoop loop;
    swaps->shown = [&](int swappedStep) {
        if (swappedStep != frame)
            return;
        if (frame >= 0)
            times.push_back(double(clock.nsecsElapsed()) / 1e6);
        if (++frame >= frames) {
            loop.quit();
            return;
        }
        clock.restart();
        swaps->stepShown = frame;
        step(frame);
        window->update();
    };
    clock.start();
    swaps->stepShown = frame;
    window->update();
    QTimer::singleShot(120000, &loop, &QEventLoop::quit);
    loop.exec();
    swaps->timing = false;
    swaps->shown = nullptr;
    QObject::disconnect(synced);
    QObject::disconnect(swapped);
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
