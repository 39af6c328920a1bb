// Two requests under way at once: both tasks start before either is awaited.
#pragma once

#include "support/await_task.h"

#include <QCoroTask>

#include <utility>

namespace hortana::test {

namespace detail {

template <class T>
QCoro::Task<std::pair<T, T>> awaitBoth(QCoro::Task<T> first, QCoro::Task<T> second)
{
    T a = co_await std::move(first);
    T b = co_await std::move(second);
    co_return std::pair<T, T>(std::move(a), std::move(b));
}

} // namespace detail

// The answers of two tasks that were started together.
template <class T>
std::pair<T, T> awaitTogether(QCoro::Task<T> first, QCoro::Task<T> second)
{
    return awaitTask(detail::awaitBoth(std::move(first), std::move(second)));
}

} // namespace hortana::test
