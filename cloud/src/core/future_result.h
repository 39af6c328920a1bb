// Hands a worker's result to an object on its own thread, or to no one if
// the object is gone by then.
#pragma once

#include <QFuture>
#include <QFutureWatcher>
#include <QObject>

#include <utility>

namespace hortana::cloud {

// QFuture::then(context, ...) may still post its continuation to a context
// that is being deleted; a watcher owned by `owner` dies with it instead.
template<typename T, typename Done>
void onResult(QObject *owner, QFuture<T> future, Done done)
{
    auto *watcher = new QFutureWatcher<T>(owner);
    QObject::connect(watcher, &QFutureWatcherBase::finished, watcher,
                     [watcher, done = std::move(done)]() mutable {
                         watcher->deleteLater();
                         done(watcher->result());
                     });
    watcher->setFuture(std::move(future));
}

} // namespace hortana::cloud
