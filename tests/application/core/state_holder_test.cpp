// The bloc base: events handled one at a time in the order added, equal states
// dropped, a failing handler not stopping the queue, nothing after close, and the
// state readable as a QML property.
#include "application/core/state_holder.h"
#include "domain/core/logger.h"

#include <gtest/gtest.h>

#include <QCoroTimer>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <stdexcept>

namespace {

struct Step
{
    int value = 0;
    int delayMs = 0;
    bool fails = false;
};

class CountingBloc final : public hortana::application::Bloc<Step, int>
{
public:
    CountingBloc() : Bloc(0) {}
    QStringList trace;

protected:
    QCoro::Task<> onEvent(Step step) override
    {
        trace << QStringLiteral("start %1").arg(step.value);
        if (step.delayMs > 0) {
            QTimer timer;
            timer.setSingleShot(true);
            timer.start(std::chrono::milliseconds(step.delayMs));
            co_await timer;
        }
        if (step.fails)
            throw std::runtime_error("step failed");
        emitState(step.value);
        trace << QStringLiteral("end %1").arg(step.value);
    }
};

bool settle(const CountingBloc &bloc)
{
    return QTest::qWaitFor([&] { return !bloc.isBusy(); }, 5000);
}

} // namespace

TEST(StateHolderBlocTest, EventsRunOneAtATimeInTheOrderAdded)
{
    CountingBloc bloc;
    QList<int> seen;
    bloc.listen(&bloc, [&](const int &state) { seen << state; });
    // The first waits longest: a concurrent bloc would finish the others first.
    bloc.add(Step{1, 60});
    bloc.add(Step{2, 20});
    bloc.add(Step{3, 0});
    ASSERT_TRUE(settle(bloc));
    EXPECT_EQ(seen, (QList<int>{1, 2, 3}));
    EXPECT_EQ(bloc.trace, (QStringList{u"start 1"_qs, u"end 1"_qs, u"start 2"_qs, u"end 2"_qs, u"start 3"_qs,
                                       u"end 3"_qs}));
}

TEST(StateHolderBlocTest, EqualStatesAreDroppedAndAFailingHandlerDoesNotStopTheQueue)
{
    QStringList logged;
    const auto previous = hortana::domain::setLogSink(
        [&](const QString &, const QString &message, const QString &error, const QString &) { logged << message + u'|' + error; });
    CountingBloc bloc;
    int changes = 0;
    QObject::connect(&bloc, &hortana::application::StateHolder::stateChanged, [&] { ++changes; });
    bloc.add(Step{5});
    bloc.add(Step{5});
    bloc.add(Step{9, 0, true});
    bloc.add(Step{7});
    ASSERT_TRUE(settle(bloc));
    hortana::domain::setLogSink(previous);
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(bloc.state(), 7);
    ASSERT_EQ(logged.size(), 1);
    EXPECT_TRUE(logged.front().endsWith(u"|step failed"_qs)) << logged.front().toStdString();
}

TEST(StateHolderBlocTest, AClosedBlocHandlesAndEmitsNothing)
{
    CountingBloc bloc;
    bloc.add(Step{1, 30});
    bloc.add(Step{2});
    bloc.close();
    ASSERT_TRUE(settle(bloc));
    // The running handler's emit after close is dropped, and the queued event never starts.
    EXPECT_EQ(bloc.state(), 0);
    EXPECT_FALSE(bloc.trace.contains(u"start 2"_qs));
    bloc.add(Step{3});
    EXPECT_FALSE(bloc.isBusy());
    EXPECT_EQ(bloc.state(), 0);
    EXPECT_TRUE(bloc.isClosed());
}

TEST(StateHolderBlocTest, TheStateIsAPropertyWithAChangeSignal)
{
    CountingBloc bloc;
    int notified = 0;
    const QMetaProperty property = bloc.metaObject()->property(bloc.metaObject()->indexOfProperty("state"));
    ASSERT_TRUE(property.hasNotifySignal());
    QObject::connect(&bloc, &hortana::application::StateHolder::stateChanged, [&] { ++notified; });
    bloc.add(Step{4});
    ASSERT_TRUE(settle(bloc));
    EXPECT_EQ(notified, 1);
    EXPECT_EQ(bloc.property("state").toInt(), 4);
}
