// A barrier for work the code defers to a zero timer ("on the next turn"): zero timers fire
// in the order they were started, so once one started now has fired, so has every earlier one.
#pragma once

#include <QObject>
#include <QTest>
#include <QTimer>

namespace hortana::test {

[[nodiscard]] inline bool earlierZeroTimersFired(int timeoutMs = 20000)
{
    QObject context;
    bool fired = false;
    QTimer::singleShot(0, &context, [&fired] { fired = true; });
    return QTest::qWaitFor([&fired] { return fired; }, timeoutMs);
}

} // namespace hortana::test
