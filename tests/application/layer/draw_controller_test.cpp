// The draw controller step by step with a count of its notifications: toggling types,
// the single point of a point layer, taps while idle, undo and replace at the ends, the
// insertion index into short lists, and the tap-add mode that only a reset clears; then
// deleting the edited layer with a fake delete: no layer, no id, a failure, and a slow
// delete during which a new drawing starts.
#include "application/layer/draw_controller.h"

#include "domain/core/logger.h"
#include "support/await_task.h"

#include <QCoroTimer>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <functional>

using hortana::application::DrawController;
using hortana::domain::DrawModeType;
using hortana::domain::GardenLayer;
using hortana::domain::GeoPoint;
using hortana::test::awaitTask;

namespace {

// Each point differs from the one before in a single coordinate, so list comparisons can tell the
// three apart.
const GeoPoint a{48.0, 11.0}, b{48.001, 11.0}, c{48.001, 11.001};

// The notification count is exact for the act alone. The check may be left empty where the count
// says enough.
struct Step
{
    const char *name;
    std::function<void(DrawController &)> act;
    int notifications;
    std::function<void(const DrawController &)> check;
};

// The steps share one controller, and each starts from what the previous one left. Inserting or
// moving a step therefore changes what the later ones must expect.
void run(DrawController &controller, const std::vector<Step> &steps)
{
    QSignalSpy spy(&controller, &DrawController::changed);
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        // Clearing here makes the count belong to this step and not to the sum so far.
        spy.clear();
        step.act(controller);
        EXPECT_EQ(spy.size(), step.notifications);
        // Calling an empty std::function would throw, so steps given {} as their check are skipped
        // here.
        if (step.check)
            step.check(controller);
    }
}

// The id is optional so that a layer without one can be built, which the delete has to refuse.
GardenLayer layer(std::optional<qint64> id)
{
    GardenLayer::Fields f;
    f.id = id;
    f.gardenId = 3;
    f.type = u"zones"_qs;
    f.title = u"Zone 1"_qs;
    return GardenLayer(f);
}

// Replaces the process-wide log sink for as long as the object lives. The sink writes into this
// object, so the destructor has to put the previous one back before the lines are gone.
struct Logs
{
    QStringList lines;
    // Initialising this member is what installs the new sink, and the value kept is the old one.
    // The list of lines is declared first so that it already exists by then. A line reads "level:
    // message", with " | error" added when there is an error text.
    hortana::domain::LogSink previous = hortana::domain::setLogSink(
        [this](const QString &level, const QString &message, const QString &error, const QString &) {
            lines << level + u": "_qs + message + (error.isEmpty() ? QString() : u" | "_qs + error);
        });
    ~Logs() { hortana::domain::setLogSink(previous); }
};

} // namespace

// The line's points run through [a], [a, b], [a, b, c], [a, c, c], [a, c] and back to [a]. Refused
// calls, such as a tap while idle or a replace at -1 or 3, notify nobody, whereas removing a point
// that is not in the list still notifies once.
TEST(DrawControllerTest, EachStepChangesTheStateAndNotifiesAsOften)
{
    // No step deletes a layer, so no delete function is needed.
    DrawController controller(nullptr);
    // The call's parentheses keep the commas of the braced list from splitting the arguments of
    // EXPECT_EQ.
    const auto points = [](std::initializer_list<GeoPoint> list) { return QList<GeoPoint>(list); };
    run(controller,
        {
            {"a tap while idle", [](DrawController &d) { d.addOrReplacePoint(a); }, 0,
             [&](const DrawController &d) { EXPECT_TRUE(d.drawPoints().isEmpty()); }},
            {"undo on no points", [](DrawController &d) { d.undoLastPoint(); }, 0, {}},
            {"start a line", [](DrawController &d) { d.toggleDrawMode(DrawModeType::pathes); }, 1,
             [](const DrawController &d) {
                 EXPECT_TRUE(d.isDrawing());
                 // Drawing without a stored layer behind it does not count as editing.
                 EXPECT_FALSE(d.isEditing());
                 EXPECT_EQ(d.mode(), DrawModeType::pathes);
             }},
            {"insert into no points", [](DrawController &d) { d.insertPointAtNearestSegment(a); }, 1,
             [&](const DrawController &d) { EXPECT_EQ(d.drawPoints(), points({a})); }},
            {"insert into one point goes behind it", [](DrawController &d) { d.insertPointAtNearestSegment(b); }, 1,
             [&](const DrawController &d) { EXPECT_EQ(d.drawPoints(), points({a, b})); }},
            {"a tap adds", [](DrawController &d) { d.addOrReplacePoint(c); }, 1,
             [&](const DrawController &d) { EXPECT_EQ(d.drawPoints(), points({a, b, c})); }},
            {"replace before the start", [](DrawController &d) { d.replacePoint(-1, c); }, 0,
             [&](const DrawController &d) { EXPECT_EQ(d.drawPoints(), points({a, b, c})); }},
            {"replace past the end", [](DrawController &d) { d.replacePoint(3, a); }, 0,
             [&](const DrawController &d) { EXPECT_EQ(d.drawPoints(), points({a, b, c})); }},
            {"replace the middle", [](DrawController &d) { d.replacePoint(1, c); }, 1,
             [&](const DrawController &d) { EXPECT_EQ(d.drawPoints(), points({a, c, c})); }},
            {"remove a point that is not there", [](DrawController &d) { d.removePoint(b); }, 1,
             [&](const DrawController &d) { EXPECT_EQ(d.drawPoints(), points({a, c, c})); }},
            {"remove the first equal point", [](DrawController &d) { d.removePoint(c); }, 1,
             [&](const DrawController &d) { EXPECT_EQ(d.drawPoints(), points({a, c})); }},
            {"undo", [](DrawController &d) { d.undoLastPoint(); }, 1,
             [&](const DrawController &d) { EXPECT_EQ(d.drawPoints(), points({a})); }},
            {"tap-add on", [](DrawController &d) { d.setTapAddMode(true); }, 1,
             [](const DrawController &d) { EXPECT_TRUE(d.isTapAddMode()); }},
            {"another type restarts with no points", [](DrawController &d) { d.toggleDrawMode(DrawModeType::zones); },
             1,
             [](const DrawController &d) {
                 EXPECT_TRUE(d.drawPoints().isEmpty());
                 EXPECT_EQ(d.mode(), DrawModeType::zones);
                 // The flag was set in the step before, so changing the type drops the points but
                 // not the flag.
                 EXPECT_TRUE(d.isTapAddMode());
             }},
            {"the active type again leaves drawing", [](DrawController &d) { d.toggleDrawMode(DrawModeType::zones); },
             // The reset notifies once itself and once through the tap-add setter.
             2,
             [](const DrawController &d) {
                 EXPECT_FALSE(d.isDrawing());
                 // The mode is unset after leaving, not kept at the last type.
                 EXPECT_FALSE(d.mode().has_value());
                 EXPECT_FALSE(d.isTapAddMode());
             }},
            {"a point layer", [](DrawController &d) { d.toggleDrawMode(DrawModeType::pointOfInterest); }, 1, {}},
            {"its first tap", [](DrawController &d) { d.addOrReplacePoint(a); }, 1, {}},
            {"a second tap leaves only the new point", [](DrawController &d) { d.addOrReplacePoint(b); }, 1,
             [&](const DrawController &d) { EXPECT_EQ(d.drawPoints(), points({b})); }},
        });
}

TEST(DrawControllerTest, EveryChangeHandsOutANewListAndTheReaderACopy)
{
    DrawController controller(nullptr);
    controller.toggleDrawMode(DrawModeType::row);
    controller.addPoint(a);
    QList<GeoPoint> read = controller.drawPoints();
    // The list was handed out by value, so appending to it must not reach the controller, which
    // still holds one point.
    read.append(b);
    EXPECT_EQ(controller.drawPoints().size(), 1);
    // This handle is kept across the next change, to show that a list already read does not grow.
    const QList<GeoPoint> before = controller.drawPoints();
    controller.addPoint(b);
    EXPECT_EQ(before.size(), 1);
    // Separate storage shows that the controller moved on to a new list.
    EXPECT_FALSE(before.isSharedWith(controller.drawPoints()));
}

TEST(DrawControllerTest, TheTapAddModeSurvivesADeleteAndOnlyAResetClearsIt)
{
    QList<qint64> deleted;
    // The lambda writes to a list declared before the controller, so the list outlives any call
    // made through it.
    DrawController controller([&](qint64 id) -> QCoro::Task<void> {
        deleted.append(id);
        co_return;
    });
    // The tap-add flag has its own notifier, watched here apart from the controller's changed
    // signal.
    QSignalSpy flag(&controller.tapAddModeNotifier(), &hortana::application::BoolNotifier::valueChanged);
    controller.startEditingLayer(layer(41), {a, b, c}, DrawModeType::zones);
    controller.setTapAddMode(true);
    // The coupling is set as well because it follows the same rule as the flag: kept by the
    // delete, cleared by the reset.
    controller.setCoupling(hortana::domain::LayerCoupling({.linkedGroupId = 2}));
    awaitTask(controller.deleteEditingLayer());
    EXPECT_EQ(deleted, QList<qint64>{41});
    EXPECT_EQ(controller.lastDeletedLayerId(), 41);
    EXPECT_FALSE(controller.isDrawing());
    EXPECT_FALSE(controller.isEditing());
    EXPECT_FALSE(controller.editingLayer().has_value());
    EXPECT_TRUE(controller.drawPoints().isEmpty());
    // The delete has ended drawing and editing by now, yet the flag and the coupling are still
    // there.
    EXPECT_TRUE(controller.isTapAddMode());
    EXPECT_TRUE(controller.coupling().has_value());
    controller.toggleDrawMode(DrawModeType::row);
    EXPECT_TRUE(controller.isTapAddMode());
    controller.resetDrawMode();
    EXPECT_FALSE(controller.isTapAddMode());
    EXPECT_FALSE(controller.coupling().has_value());
    // One signal for switching on and one for the reset. The delete and the new drawing between
    // them send none.
    EXPECT_EQ(flag.size(), 2);
}

TEST(DrawControllerTest, ADeleteWithoutLayerOrIdOrThatFailsLogsAndKeepsEditing)
{
    Logs logs;
    // The co_return is never reached, but it makes the lambda a coroutine. The exception is
    // therefore stored in the task and appears when that is awaited; without it the call itself
    // would throw.
    DrawController failing([](qint64) -> QCoro::Task<void> {
        throw std::runtime_error("permission denied");
        co_return;
    });
    QSignalSpy spy(&failing, &DrawController::changed);
    // Nothing is being edited yet, which gives the first log line. The layer without an id gives
    // the second.
    awaitTask(failing.deleteEditingLayer());
    failing.startEditingLayer(layer(std::nullopt), {a}, DrawModeType::zones);
    awaitTask(failing.deleteEditingLayer());
    EXPECT_TRUE(failing.isEditing());
    failing.startEditingLayer(layer(5), {a}, DrawModeType::zones);
    // Starting to edit may notify by itself, so the spy is emptied to count the failing delete
    // alone.
    spy.clear();
    awaitTask(failing.deleteEditingLayer());
    EXPECT_EQ(spy.size(), 0);
    EXPECT_TRUE(failing.isEditing());
    EXPECT_EQ(failing.drawPoints().size(), 1);
    // A failed delete must not be reported as the last deleted layer.
    EXPECT_FALSE(failing.lastDeletedLayerId().has_value());
    // One line per attempt, in call order. The first two have no error text and so no bar; the
    // third carries the exception's own message behind it.
    EXPECT_EQ(logs.lines, (QStringList{u"error: Error: deleteEditingLayer called but editingLayer is null"_qs,
                                       u"error: Error: editingLayer has null ID"_qs,
                                       u"error: Exception while deleting layer | permission denied"_qs}));
}

TEST(DrawControllerTest, ADrawingStartedDuringASlowDeleteSurvivesIt)
{
    // The pause keeps the delete unfinished while the test changes the controller below.
    DrawController controller([](qint64) -> QCoro::Task<void> {
        co_await QCoro::sleepFor(std::chrono::milliseconds(100));
    });
    controller.startEditingLayer(layer(9), {a, b, c}, DrawModeType::zones);
    QSignalSpy spy(&controller, &DrawController::changed);
    // A QCoro task starts running at the call, so the delete is already under way and waiting when
    // the next lines run.
    auto pending = controller.deleteEditingLayer();
    // The type has to differ from the edited layer's: toggling zones again would leave drawing
    // instead of starting a new one.
    controller.toggleDrawMode(DrawModeType::pathes);
    controller.addOrReplacePoint(a);
    // From here on the spy counts just what the end of the delete sends.
    spy.clear();
    // A task can be moved but not copied, hence the move into the wait.
    awaitTask(std::move(pending));
    // The finished delete still notifies once and records id 9, although it leaves the newer
    // drawing, its type and its point alone.
    EXPECT_EQ(spy.size(), 1);
    EXPECT_EQ(controller.lastDeletedLayerId(), 9);
    EXPECT_TRUE(controller.isDrawing());
    EXPECT_EQ(controller.mode(), DrawModeType::pathes);
    EXPECT_EQ(controller.drawPoints(), QList<GeoPoint>{a});
}
