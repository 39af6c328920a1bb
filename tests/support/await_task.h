// Awaits a QCoro task from plain test code and rethrows what it threw
// (QCoro::waitFor would wait forever for a task that throws).
#pragma once

#include <QCoroTask>

#include <exception>
#include <optional>

namespace hortana::test {

template <typename T>
T awaitTask(QCoro::Task<T> task)
{
    std::exception_ptr error;
    std::optional<T> result;
    auto run = [&]() -> QCoro::Task<> {
        try {
            result.emplace(co_await std::move(task));
        } catch (...) {
            error = std::current_exception();
        }
    };
    QCoro::waitFor(run());
    if (error)
        std::rethrow_exception(error);
    return std::move(*result);
}

inline void awaitTask(QCoro::Task<> task)
{
    std::exception_ptr error;
    auto run = [&]() -> QCoro::Task<> {
        try {
            co_await std::move(task);
        } catch (...) {
            error = std::current_exception();
        }
    };
    QCoro::waitFor(run());
    if (error)
        std::rethrow_exception(error);
}

} // namespace hortana::test
