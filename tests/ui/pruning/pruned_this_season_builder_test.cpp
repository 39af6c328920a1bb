// Whether a garden plant was pruned this season, as PrunedThisSeasonBuilder shows it over a
// fake event store: one local read of the 20 newest events, no second read, no rebuild for
// an equal set, failures kept below error level, and a late answer after the builder is gone.
#include "domain/core/db_failure.h"
#include "domain/repositories/garden_plant_event_repository.h"
#include "presentation/pruning/pruned_this_season_loader.h"
#include "presentation/statistics/garden_handle.h"
#include "support/captured_logs.h"
#include "support/ui_harness.h"
#include "ui/statistics/statistics_ui_fixture.h"

#include <QCoroSignal>
#include <QLoggingCategory>
#include <QPointer>
#include <QQmlContext>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <stdexcept>

namespace hortana::test {
namespace {

using domain::GardenPlantEvent;
using presentation::GardenHandle;
using presentation::PrunedThisSeasonBackend;
using presentation::PrunedThisSeasonLoader;

// 1 June 2026 is day 152: the first third of summer (phase 4) in a garden of default start days.
const QDateTime june(QDate(2026, 6, 1), QTime(12, 0));

// Nine in the morning lies before the noon used as "now", so even an event dated 1 June 2026 is
// already past.
GardenPlantEvent event(qint64 id, qint64 plantId, const char *type, const QDate &date)
{
    return GardenPlantEvent(id, plantId, QString::fromLatin1(type), QDateTime(date, QTime(9, 0)));
}

// The device's event store as the builder reads it: every call is recorded; the answer can
// be a failure or an exception, and can be held back until `release()`.
class ScriptedEventStore final : public domain::GardenPlantEventRepository
{
public:
    struct Call
    {
        qint64 gardenPlantId;
        int limit;
        int offset;
        bool syncFromCloud;
    };
    QList<Call> calls;
    QList<GardenPlantEvent> events;
    // A thrown text wins over a failure, and a failure wins over the events. With both unset the
    // events are the answer.
    domain::FailurePtr failure;
    QString thrown;
    // Looked at when a call comes in; clearing it later does not free a call that already waits,
    // which needs `release()`.
    bool hold = false;
    int answered = 0;

    // A QObject reports a new name only if it differs from the old one, so a sign is added each
    // time. The signal is not remembered: a release before the read has begun wakes nobody.
    void release() { m_gate.setObjectName(m_gate.objectName() + u'+'); }

    QCoro::Task<domain::Result<QList<GardenPlantEvent>>> getEventsForPlant(qint64 id, int limit, int offset,
                                                                           bool sync) override
    {
        // The call is recorded before the wait, so a test can see that a read has begun while its
        // answer is still held back.
        calls.append({id, limit, offset, sync});
        if (hold)
            co_await qCoro(&m_gate, &QObject::objectNameChanged);
        // Counted after the wait but before the outcome is chosen, so a failure and an exception
        // count as answered too.
        ++answered;
        if (!thrown.isEmpty())
            throw std::runtime_error(thrown.toStdString());
        if (failure)
            co_return std::unexpected(failure);
        // The list goes out as set, without regard to plant id, limit or offset. What the builder
        // asked for is therefore checked on `calls`, and the list is read at the release, not at
        // the call.
        co_return events;
    }
    // The methods from here on complete the interface with fixed answers and record nothing.
    QCoro::Task<domain::Result<GardenPlantEvent>> addEvent(GardenPlantEvent e) override { co_return e; }
    QCoro::Task<domain::UnitResult> removeEvent(qint64) override { co_return domain::UnitResult{}; }
    QCoro::Task<domain::Result<GardenPlantEvent>> updateEventDate(qint64, QDateTime) override
    {
        co_return std::unexpected(domain::DBFailure::unexpected());
    }
    QCoro::Task<domain::Result<GardenPlantEvent>> updateEventNote(qint64, std::optional<QString>) override
    {
        co_return std::unexpected(domain::DBFailure::unexpected());
    }
    QCoro::Task<qint64> getNextLocalId() override { co_return -1; }

private:
    // Its name change is the signal that held reads wait for.
    QObject m_gate;
};

class PrunedThisSeasonBuilderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        PrunedThisSeasonBackend backend;
        // The lambda reads the member at the time of the call, so a test can swap the store, or
        // set it to null, after the backend is installed.
        backend.events = [this] { return store; };
        backend.now = [] { return june; };
        PrunedThisSeasonBackend::install(std::move(backend));
        garden = new GardenHandle(statsui::garden({}), &owner);
        ASSERT_TRUE(ui.loadPage(u"QtQuick"_qs, u"Item"_qs, {}, {480, 200}));
        // The QML text in `placeBuilder` refers to the garden by this name, so the name has to
        // exist before a builder is placed.
        ui.engine().rootContext()->setContextProperty(u"theGarden"_qs, garden);
    }
    void TearDown() override
    {
        // The installed functions hold `this`, so they have to go before the fixture does.
        PrunedThisSeasonBackend::install(std::nullopt);
        // Filter rules hold for the whole process; an empty string drops those a test has set.
        QLoggingCategory::setFilterRules(QString());
    }

    // A builder whose item shows the phases it was given and counts how often it was made.
    QQuickItem *placeBuilder(qint64 gardenPlantId = 7)
    {
        QString error;
        // `made` goes up when a new item appears, and the `if (item)` keeps an item's removal out
        // of the count. A value of 1 therefore means that the first item is still in use.
        QQuickItem *builder = statsui::place(ui,
                                             "import QtQuick\nimport Hortana.Pruning\n"
                                             "PrunedThisSeasonBuilder { width: 300; garden: theGarden; gardenPlantId: "
                                                 + QByteArray::number(gardenPlantId)
                                                 + "\n builder: Component { Text { objectName: 'prunedText';"
                                                   " property var prunedPhases: []; text: 'pruned ' + prunedPhases.join(',') } }"
                                                   "\n property int made: 0; onItemChanged: if (item) made++ }\n",
                                             &error);
        EXPECT_NE(builder, nullptr) << error.toStdString();
        return builder;
    }
    static PrunedThisSeasonLoader *loaderOf(QQuickItem *builder)
    {
        return builder ? builder->findChild<PrunedThisSeasonLoader *>() : nullptr;
    }
    // Without an item the answer is an empty string, so this can be polled while the builder has
    // nothing to show. The builder itself must not be null.
    static QString shownText(QQuickItem *builder)
    {
        auto *item = builder->property("item").value<QQuickItem *>();
        return item ? item->property("text").toString() : QString();
    }

    std::shared_ptr<ScriptedEventStore> store = std::make_shared<ScriptedEventStore>();
    // Owns the garden handle. Members are destroyed in reverse order, so `ui`, declared later,
    // goes first and the garden outlives the QML that refers to it.
    QObject owner;
    GardenHandle *garden = nullptr;
    UiHarness ui;
};

TEST_F(PrunedThisSeasonBuilderTest, ReadsTheNewestTwentyLocalEventsOnceAndShowsThisYearsPrunedPhases)
{
    // Events 1 and 2 count and give phases 4 and 1. The newer one comes first, so the expected
    // "1,4" also shows that the phases are sorted.
    store->events = {
        event(1, 7, "pruning", QDate(2026, 5, 25)),  // day 145: phase 4, today's
        event(2, 7, "pruning", QDate(2026, 3, 1)),   // day 60: phase 1
        event(3, 7, "pruning", QDate(2025, 3, 1)),   // last year
        event(4, 7, "Pruning", QDate(2026, 4, 1)),   // no pruning: the type is compared exactly
        event(5, 7, "cuttings", QDate(2026, 4, 20)), // no pruning
    };
    QQuickItem *builder = placeBuilder();
    ASSERT_NE(builder, nullptr);
    PrunedThisSeasonLoader *loader = loaderOf(builder);
    ASSERT_NE(loader, nullptr);
    ASSERT_TRUE(UiHarness::waitFor([&] { return shownText(builder) == u"pruned 1,4"; })) << shownText(builder).toStdString();
    ASSERT_EQ(store->calls.size(), 1);
    EXPECT_EQ(store->calls[0].gardenPlantId, 7);
    EXPECT_EQ(store->calls[0].limit, 20);
    EXPECT_EQ(store->calls[0].offset, 0);
    EXPECT_FALSE(store->calls[0].syncFromCloud);
    EXPECT_EQ(builder->property("prunedPhases").value<QList<int>>(), (QList<int>{1, 4}));
    EXPECT_TRUE(builder->isVisible());
    EXPECT_GT(builder->height(), 0.0);
    ui.screenshot(u"pruned_this_season_builder"_qs);

    // Another plant, another garden or a second call read nothing.
    builder->setProperty("gardenPlantId", 8);
    // The cast gives the QVariant a typed null QObject pointer, which is how a property holding an
    // object is cleared.
    builder->setProperty("garden", QVariant::fromValue(static_cast<QObject *>(nullptr)));
    loader->load();
    // Gives a read that was merely queued the chance to reach the store; without it the count
    // below could still be 1 by timing alone.
    QCoreApplication::processEvents();
    EXPECT_EQ(store->calls.size(), 1);
    // The loader does take over the new id, although it keeps showing the set it has read for
    // plant 7.
    EXPECT_EQ(loader->gardenPlantId(), 8);
    EXPECT_EQ(shownText(builder), u"pruned 1,4");
    EXPECT_EQ(builder->property("made").toInt(), 1);
    EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
}

TEST_F(PrunedThisSeasonBuilderTest, AnEqualSetNeitherReplacesTheSetNorRebuilds)
{
    struct Case
    {
        const char *what;
        QList<GardenPlantEvent> events;
        int changes;
        const char *shown;
    };
    // In the second row both dates are day 152, phase 4. If the year or the exact type were
    // ignored, the item would read "pruned 4" and the signal would count 1 instead of 0.
    const Case cases[] = {
        {"no event", {}, 0, "pruned "},
        {"only last year's and other types", {event(3, 7, "pruning", QDate(2025, 6, 1)), event(4, 7, "Pruning", QDate(2026, 6, 1))}, 0, "pruned "},
        {"a pruning of today's phase", {event(1, 7, "pruning", QDate(2026, 5, 30))}, 1, "pruned 4"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        store->events = c.events;
        store->calls.clear();
        // Holding the answer back leaves time to attach the spy and note the item before the set
        // can change.
        store->hold = true;
        QQuickItem *builder = placeBuilder();
        ASSERT_NE(builder, nullptr);
        PrunedThisSeasonLoader *loader = loaderOf(builder);
        ASSERT_NE(loader, nullptr);
        QSignalSpy replaced(loader, &PrunedThisSeasonLoader::prunedPhasesChanged);
        auto *item = builder->property("item").value<QQuickItem *>();
        ASSERT_NE(item, nullptr);
        // The read must already be waiting here, or the release below would wake nobody and the
        // test would wait in vain.
        ASSERT_EQ(store->calls.size(), 1);
        store->release();
        ASSERT_TRUE(UiHarness::waitFor([&] { return store->answered > 0; }));
        // The store serves all rows, so the count starts anew; otherwise the next row's wait would
        // end at once on this row's answer.
        store->answered = 0;
        EXPECT_EQ(replaced.count(), c.changes);
        // The same pointer as before the answer: a changed set reaches the existing item through
        // its property.
        EXPECT_EQ(builder->property("item").value<QQuickItem *>(), item);
        EXPECT_EQ(builder->property("made").toInt(), 1);
        EXPECT_EQ(shownText(builder), QString::fromLatin1(c.shown));
        delete builder;
    }
}

TEST_F(PrunedThisSeasonBuilderTest, FailuresStayBelowErrorLevelAndTheSetStaysEmpty)
{
    const domain::FailurePtr diskFull = domain::DBFailure::unexpectedWithMessage(u"disk full"_qs);
    struct Case
    {
        const char *what;
        domain::FailurePtr failure;
        QString thrown;
        bool noStore;
        QString line;
    };
    // A returned failure is logged behind "load failed:", an exception with its bare text, and a
    // null store is worded like a failure.
    const Case cases[] = {
        {"a failure of the store", diskFull, {}, false, u"PrunedThisSeason: load failed: "_qs + diskFull->toString()},
        {"an exception of the store", nullptr, u"database is locked"_qs, false, u"PrunedThisSeason: database is locked"_qs},
        {"no store", nullptr, {}, true, u"PrunedThisSeason: load failed: no event store"_qs},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        for (const bool debugShown : {true, false}) {
            // Set before the builder is placed, since the read starts with it and its line may be
            // written right away.
            QLoggingCategory::setFilterRules(debugShown ? u"hortana.pruning.debug=true"_qs : QString());
            const CapturedLogs logs;
            store = c.noStore ? nullptr : std::make_shared<ScriptedEventStore>();
            if (store) {
                // This event alone would give phase 4, so an empty set below shows that the
                // failure was not passed over.
                store->events = {event(1, 7, "pruning", QDate(2026, 5, 25))};
                store->failure = c.failure;
                store->thrown = c.thrown;
            }
            QQuickItem *builder = placeBuilder();
            ASSERT_NE(builder, nullptr);
            // With no store there is no answer to wait for, so the condition is met at once.
            ASSERT_TRUE(!store || UiHarness::waitFor([&] { return store->answered == 1; }));
            // A debug line, and only when debug lines are asked for.
            EXPECT_EQ(logs.anyContains(c.line), debugShown) << logs.all().join(u'\n').toStdString();
            EXPECT_TRUE(logs.errors().isEmpty()) << logs.errors().join(u'\n').toStdString();
            EXPECT_TRUE(loaderOf(builder)->prunedPhases().isEmpty());
            EXPECT_EQ(shownText(builder), u"pruned ");
            delete builder;
        }
    }
    store = std::make_shared<ScriptedEventStore>();
}

TEST_F(PrunedThisSeasonBuilderTest, AnAnswerAfterTheBuilderIsGoneDoesNothing)
{
    store->events = {event(1, 7, "pruning", QDate(2026, 5, 25))};
    store->hold = true;
    const CapturedLogs logs;
    QLoggingCategory::setFilterRules(u"hortana.pruning.debug=true"_qs);
    // Both QPointers turn null when their object is deleted, which lets the test check that the
    // loader goes with its builder.
    QPointer<QQuickItem> builder = placeBuilder();
    ASSERT_NE(builder, nullptr);
    QPointer<PrunedThisSeasonLoader> loader = loaderOf(builder);
    ASSERT_EQ(store->calls.size(), 1);
    delete builder.data();
    ASSERT_TRUE(loader.isNull());
    // The store is held by the fixture and outlives the builder, so the waiting read runs on and
    // has its answer ready with nobody left to show it.
    store->release();
    ASSERT_TRUE(UiHarness::waitFor([&] { return store->answered == 1; }));
    // Debug lines are switched on for this test, so even a quiet message from the late answer
    // would be caught.
    EXPECT_FALSE(logs.anyContains(u"PrunedThisSeason"_qs)) << logs.all().join(u'\n').toStdString();
    EXPECT_TRUE(logs.errors().isEmpty());
}

TEST_F(PrunedThisSeasonBuilderTest, APlantWithoutIdReadsNothing)
{
    // An id of 0 stands for a plant without one. The store would answer at once, so the empty call
    // list comes from the builder not asking.
    QQuickItem *builder = placeBuilder(0);
    ASSERT_NE(builder, nullptr);
    QCoreApplication::processEvents();
    EXPECT_TRUE(store->calls.isEmpty());
    EXPECT_EQ(shownText(builder), u"pruned ");
}

} // namespace
} // namespace hortana::test
