// A worker's result reaches its awaiter moved, never copied: a parsed
// catalogue copied on the window's thread froze it for most of a second.
#include "domain/core/taken_result.h"
#include "support/await_task.h"

#include <gtest/gtest.h>

#include <QPromise>

#include <stdexcept>
#include <thread>

using hortana::domain::takenResult;
using hortana::test::awaitTask;

namespace {

struct Counted
{
    static inline int copies = 0;
    int value = 0;
    Counted() = default;
    explicit Counted(int v) : value(v) {}
    Counted(const Counted &other) : value(other.value) { ++copies; }
    Counted &operator=(const Counted &other)
    {
        value = other.value;
        ++copies;
        return *this;
    }
    Counted(Counted &&) noexcept = default;
    Counted &operator=(Counted &&) noexcept = default;
};

} // namespace

TEST(TakenResultTest, TheResultIsMovedOutAndAWorkersExceptionIsThrownToTheAwaiter)
{
    Counted::copies = 0;
    QPromise<Counted> promise;
    QFuture<Counted> future = promise.future();
    std::thread worker([&promise] {
        promise.start();
        promise.addResult(Counted(42));
        promise.finish();
    });
    const Counted taken = awaitTask(takenResult(future));
    worker.join();
    EXPECT_EQ(taken.value, 42);
    EXPECT_EQ(Counted::copies, 0);

    QPromise<int> failing;
    QFuture<int> failed = failing.future();
    failing.start();
    failing.setException(std::make_exception_ptr(std::runtime_error("the worker failed")));
    failing.finish();
    EXPECT_THROW((void)awaitTask(takenResult(failed)), std::runtime_error);
}
