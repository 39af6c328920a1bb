// Awaiting a worker's result without copying it.
#pragma once

#include <QCoroFuture>

#include <QFuture>

namespace hortana::domain {

// `co_await future` hands back a copy of the result, and the future's own copy
// is freed when the future goes. For a value that is not implicitly shared, a
// parsed JSON document of a few hundred megabytes, both are long work on the
// awaiting thread, the window's: this moves the result out instead. A
// worker's exception is thrown here.
template <typename T>
QCoro::Task<T> takenResult(QFuture<T> future)
{
    co_await QFuture<void>(future);
    co_return future.takeResult();
}

} // namespace hortana::domain
