// Parts of the garden sync that need no cloud: the safe stream's read filters
// and the first-in first-out lock of pulls and writes.
#include "infrastructure/repositories/garden/async_mutex.h"
#include "infrastructure/repositories/garden/garden_safe_stream.h"
#include "support/zero_timers.h"

#include <gtest/gtest.h>

#include <QCoroTask>
#include <QCoroTimer>
#include <QTest>

#include <memory>
#include <optional>

using hortana::infrastructure::AsyncMutex;
using hortana::infrastructure::SafeStream;
using hortana::infrastructure::SafeStreamFilters;
using Json = nlohmann::ordered_json;

namespace {

// Two separate parts are driven here. Filters are turned into a read request and its parameters
// are joined to one text, so that order and spelling can be compared at once. For the lock, small
// coroutines wait for a guard and write to a shared log, which then shows who got in, who was
// turned away and in which order. The coroutines run at once up to their first real wait, so the
// order of the calls is the order of arrival. Mutex and log are passed by reference and must
// outlive them.
QString paramsText(const SafeStreamFilters &filters)
{
    QStringList parts;
    for (const auto &[name, value] : SafeStream::filteredRead(u"gardenPlants"_qs, filters).parameters())
        parts << name + u"="_qs + value;
    return parts.join(u'&');
}

QCoro::Task<> holdFor(AsyncMutex &mutex, QStringList &log, QString name, int ms)
{
    AsyncMutex::Guard guard = co_await mutex.lock();
    // The guard is released when the coroutine ends, after the "out" entry, so the next holder's
    // "in" can only follow it.
    log << name + u" in"_qs;
    co_await QCoro::sleepFor(std::chrono::milliseconds(ms));
    log << name + u" out"_qs;
}

// Takes the lock into `slot`, so that the test decides when it is released.
QCoro::Task<> takeInto(AsyncMutex &mutex, std::optional<AsyncMutex::Guard> &slot, QStringList &log, QString name)
{
    AsyncMutex::Guard guard = co_await mutex.lock();
    // An empty guard means the mutex was closed. This is read before the guard is moved into the
    // slot.
    const bool taken = static_cast<bool>(guard);
    log << name + (taken ? u" in"_qs : u" closed"_qs);
    if (taken)
        slot.emplace(std::move(guard));
}

} // namespace

TEST(GardenSafeStreamFilterTest, FiltersBecomeTheReadsConditionsInOrder)
{
    // Pieces of an "in" text that are not numbers are dropped, so (4,x,,9) becomes (4,9).
    // Conditions keep the order given, b before a, and select=* comes first even without filters.
    const struct
    {
        const char *what;
        SafeStreamFilters filters;
        QString params;
    } cases[] = {
        {"none", {}, u"select=*"_qs},
        {"equality", {{u"user_id"_qs, "u-1"}}, u"select=*&user_id=eq.u-1"_qs},
        {"in text with a blank", {{u"garden_id"_qs, "in.(4,7, 9)"}}, u"select=*&garden_id=in.(4,7,9)"_qs},
        {"in text with bad pieces", {{u"garden_id"_qs, "in.(4,x,,9)"}}, u"select=*&garden_id=in.(4,9)"_qs},
        {"list", {{u"garden_id"_qs, Json::array({1, 2})}}, u"select=*&garden_id=in.(1,2)"_qs},
        {"two in order", {{u"b"_qs, 1}, {u"a"_qs, true}}, u"select=*&b=eq.1&a=eq.true"_qs},
    };
    for (const auto &c : cases)
        EXPECT_EQ(paramsText(c.filters), c.params) << c.what;
}

TEST(GardenAsyncMutexTest, HoldersRunOneAfterTheOtherInArrivalOrder)
{
    AsyncMutex mutex;
    QStringList log;
    // The first holder keeps the lock longest, so an order by duration would put it last.
    auto first = holdFor(mutex, log, u"a"_qs, 50);
    auto second = holdFor(mutex, log, u"b"_qs, 10);
    auto third = holdFor(mutex, log, u"c"_qs, 10);
    ASSERT_TRUE(QTest::qWaitFor([&] { return log.size() == 6; }, 5000)) << log.join(u", "_qs).toStdString();
    EXPECT_EQ(log, (QStringList{u"a in"_qs, u"a out"_qs, u"b in"_qs, u"b out"_qs, u"c in"_qs, u"c out"_qs}));
    EXPECT_FALSE(mutex.isLocked());
}

TEST(GardenAsyncMutexTest, ClosingEndsEveryWaitWithAnEmptyGuard)
{
    // `b` has just been handed the lock, its resumption still queued; `c` waits behind it.
    AsyncMutex mutex;
    QStringList log;
    std::optional<AsyncMutex::Guard> a, b, c, d;
    auto first = takeInto(mutex, a, log, u"a"_qs);
    auto second = takeInto(mutex, b, log, u"b"_qs);
    auto third = takeInto(mutex, c, log, u"c"_qs);
    // Releasing a hands the lock to b, but b resumes only from the event loop. Closing before the
    // loop runs catches it in between.
    a.reset();
    mutex.close();
    EXPECT_EQ(log, (QStringList{u"a in"_qs, u"b closed"_qs, u"c closed"_qs}));
    ASSERT_TRUE(hortana::test::earlierZeroTimersFired());
    EXPECT_EQ(log.size(), 3) << "the queued hand-over must not resume b a second time";
    auto late = takeInto(mutex, d, log, u"d"_qs);
    EXPECT_EQ(log.last(), u"d closed"_qs);
    // The lock already handed to b must not stay taken after the close.
    EXPECT_FALSE(mutex.isLocked());
    EXPECT_TRUE(first.isReady() && second.isReady() && third.isReady() && late.isReady());
}

TEST(GardenAsyncMutexTest, AMutexThatGoesEndsItsWaits)
{
    auto mutex = std::make_unique<AsyncMutex>();
    QStringList log;
    std::optional<AsyncMutex::Guard> a, b;
    auto first = takeInto(*mutex, a, log, u"a"_qs);
    auto second = takeInto(*mutex, b, log, u"b"_qs);
    // The guard in a outlives the mutex, so it has to let go before the mutex is destroyed.
    a->abandon();
    mutex.reset();
    EXPECT_EQ(log, (QStringList{u"a in"_qs, u"b closed"_qs}));
    EXPECT_TRUE(second.isReady());
}
