// The start page's recent events while their list is replaced over and over and the window's
// width changes in the same turns: the layouts of this Qt keep pointers to rows a new list has
// just destroyed until their next polish, and a width change before it read them and crashed.
#include "presentation/home/recent_gardens_events_model.h"
#include "support/ui_harness.h"
#include "ui/home/home_fixture.h"

#include <QCoreApplication>
#include <QQuickItem>
#include <QQuickWindow>

#include <gtest/gtest.h>

using namespace hortana;
using presentation::RecentGardensEventsModel;
using test::UiHarness;
namespace homeui = hortana::test::homeui;

namespace {

QList<domain::RecentGardenEvent> eventsOf(int gardens)
{
    QList<domain::RecentGardenEvent> events;
    for (int i = 1; i <= gardens; ++i) {
        domain::RecentGardenEvent event;
        event.id = i;
        event.gardenId = i;
        event.gardenName = u"Garten %1"_qs.arg(i);
        event.plantId = 7;
        event.eventType = u"pruning"_qs;
        event.eventDate = QDateTime::currentDateTimeUtc().addDays(-i);
        events.append(event);
    }
    return events;
}

} // namespace

TEST(RecentEventsChurnTest, ReplacingTheRowsWhileTheWidthChangesNeverReadsADestroyedRow)
{
    RecentGardensEventsModel::Sources sources;
    // Answers at once, so a load replaces the rows within the turn that asked for it.
    sources.events = [](int gardens) -> QCoro::Task<QList<domain::RecentGardenEvent>> { co_return eventsOf(gardens); };
    sources.plant = [](qint64 plantId) -> QCoro::Task<std::optional<domain::Plant>> {
        co_return homeui::plant(plantId, u"Apfel"_qs);
    };
    RecentGardensEventsModel::setDefaultSources(sources);
    {
        UiHarness ui;
        ASSERT_TRUE(ui.loadPage(u"Hortana.Home"_qs, u"RecentGardensEventsWidget"_qs, {}, {900, 700}))
            << ui.errors().join(u'\n').toStdString();
        auto *model = ui.object(u"recentGardensEventsWidget"_qs)->property("events").value<RecentGardensEventsModel *>();
        ASSERT_NE(model, nullptr);
        ASSERT_TRUE(UiHarness::waitFor([&] { return !model->loading() && model->count() > 0; }));

        // The page fills its parent: a width set there reaches the panel within the turn, as a
        // window's resize event does (the window's own width would wait for the X server).
        QQuickItem *holder = ui.window()->property("page").value<QQuickItem *>()->parentItem();
        ASSERT_NE(holder, nullptr);
        // Every third turn lets the destroyed rows go (deferred deletes run) before the
        // next width change, as a reply arriving between two frames does.
        for (int i = 0; i < 600; ++i) {
            model->load(1 + i % 4);
            holder->setWidth(700 + (i % 7) * 40);
            if (i % 3 == 0) {
                QCoreApplication::processEvents();
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            }
        }
        ASSERT_TRUE(UiHarness::waitFor([&] { return ui.items(u"recentEventCard"_qs).size() == model->count(); }));
        EXPECT_EQ(model->count(), 4);
    }
    RecentGardensEventsModel::setDefaultSources(std::nullopt);
}
