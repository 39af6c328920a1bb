// The recent garden events list keeps only the newest load's answer: answers of the cloud
// may come back in another order than they were asked for.
#include "presentation/home/recent_gardens_events_model.h"
#include "support/ui_harness.h"

#include <QCoro/QCoroSignal>

#include <gtest/gtest.h>

using hortana::presentation::RecentGardensEventsModel;
using hortana::test::UiHarness;

namespace {

class AnswerGate final : public QObject
{
    Q_OBJECT
signals:
    void release(int gardens);
};

QList<hortana::domain::RecentGardenEvent> eventsOf(int gardens)
{
    QList<hortana::domain::RecentGardenEvent> events;
    for (int i = 1; i <= gardens; ++i) {
        hortana::domain::RecentGardenEvent event;
        event.id = i;
        event.gardenId = i;
        event.eventType = u"pruning"_qs;
        events.append(event);
    }
    return events;
}

} // namespace

TEST(RecentEventsModelTest, AnAnswerToAnOlderLoadArrivingLastIsDropped)
{
    AnswerGate gate;
    RecentGardensEventsModel::Sources sources;
    // Each load waits until the test releases the answer for its number of gardens.
    sources.events = [&gate](int gardens) -> QCoro::Task<QList<hortana::domain::RecentGardenEvent>> {
        for (;;) {
            const std::optional<int> released = co_await qCoro(&gate, &AnswerGate::release, std::chrono::seconds(20));
            if (!released || *released == gardens)
                co_return eventsOf(gardens);
        }
    };
    RecentGardensEventsModel::setDefaultSources(sources);
    {
        RecentGardensEventsModel model;
        model.load(10); // "Show more"
        model.load(1);  // "Show less" right after
        emit gate.release(1);
        ASSERT_TRUE(UiHarness::waitFor([&] { return model.count() == 1; }));
        emit gate.release(10);
        QCoreApplication::processEvents();
        EXPECT_EQ(model.count(), 1) << "the longer list of the older load replaced the newer one";
        EXPECT_EQ(model.lastLimit(), 1);
        EXPECT_FALSE(model.loading());
    }
    RecentGardensEventsModel::setDefaultSources(std::nullopt);
}

#include "recent_events_model_test.moc"
