// The frame that shows a change.
#include "presentation/core/after_next_frame.h"

#include <QGuiApplication>
#include <QQuickWindow>
#include <QTimer>

#include <memory>

namespace hortana::presentation {

void afterNextFrame(QObject *context, std::function<void()> action, QQuickWindow *window)
{
    if (!window) {
        for (QWindow *candidate : QGuiApplication::topLevelWindows()) {
            if (auto *quick = qobject_cast<QQuickWindow *>(candidate); quick && quick->isExposed()) {
                window = quick;
                break;
            }
        }
    }
    if (!window || !window->isExposed()) {
        QTimer::singleShot(0, context, std::move(action));
        return;
    }
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = QObject::connect(window, &QQuickWindow::frameSwapped, context,
                                   [connection, action = std::move(action)] {
                                       // A second frame may have been queued before the first
                                       // one's call ran: the action runs once.
                                       if (QObject::disconnect(*connection))
                                           action();
                                   },
                                   Qt::QueuedConnection);
    window->update();
}

} // namespace hortana::presentation
