// Running something once the frame that shows a change has been drawn.
#pragma once

#include <QObject>

#include <functional>

class QQuickWindow;

namespace hortana::presentation {

// Runs `action` on this thread once, after `window`'s next frame swap (the first exposed
// app window when none is given), while `context` lives; without a window, on the next turn
// of the event loop.
void afterNextFrame(QObject *context, std::function<void()> action, QQuickWindow *window = nullptr);

} // namespace hortana::presentation
