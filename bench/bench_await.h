// Waiting for a coroutine from a benchmark's plain code: runs the event loop
// until the task ends and gives its value (or rethrows what it threw).
#pragma once

#include <QCoroTask>
#include <QEventLoop>

#include <exception>
#include <optional>

namespace hortana::bench {

template <class T>
T await(QCoro::Task<T> task)
{
    std::optional<T> value;
    std::exception_ptr error;
    QEventLoop loop;
    auto runner = [](QCoro::Task<T> t, std::optional<T> *out, std::exception_ptr *failed, QEventLoop *l) -> QCoro::Task<> {
        try {
            *out = co_await std::move(t);
        } catch (...) {
            *failed = std::current_exception();
        }
        l->quit();
    };
    auto running = runner(std::move(task), &value, &error, &loop);
    if (!value && !error)
        loop.exec();
    if (error)
        std::rethrow_exception(error);
    return std::move(*value);
}

inline QCoro::Task<bool> unit(QCoro::Task<> task)
{
    co_await std::move(task);
    co_return true;
}

} // namespace hortana::bench
