// Undo and redo of the planners: recorded snapshots of the live element and stroke lists,
// restores that rewrite those lists in place, elements kept apart by identity, and the
// eraser's removal of stroke points.
#include "ui/statistics/statistics_ui_fixture.h"

#include "presentation/planner/history_controller.h"
#include "services/planning/plant_type.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <vector>

using namespace hortana;
using presentation::BrushStroke;
using presentation::CanvasHistoryController;
using presentation::PlacedElementCanvas;
using presentation::PlacedElementGeo;
using presentation::PlacedElementHandle;
namespace statsui = test::statsui;

namespace {

// Returns a reference to one of the shared default types. An unknown name falls back to the first
// type instead of failing, so the names used in the sessions must match exactly.
const services::PlantType &typeNamed(const QString &name)
{
    for (const services::PlantType *type : services::defaultPlantTypes()) {
        if (type->name == name)
            return *type;
    }
    return *services::defaultPlantTypes().first();
}

// Renders the list as one comparable string, such as "tree,shrub". An empty list gives an empty
// string, and a handle without a plant type counts as "plant".
QString namesOf(const QList<PlacedElementHandle> &elements)
{
    QStringList names;
    for (const PlacedElementHandle &element : elements)
        names.append(element->element() ? element->element()->name : u"plant"_qs);
    return names.join(u',');
}

// One step of a planner session: the page places a type (no recording of its own), or
// the history records, undoes or redoes.
struct Step
{
    enum Kind { place, record, undo, redo } kind;
    const char *type = "";
    // The value undo or redo has to return. False also demands that the element names stay as they
    // were, so place steps leave it true.
    bool answer = true;
    // Null skips the check, whereas "" demands an empty element list.
    const char *liveAfter = nullptr;
};

// One scripted run. The description doubles as the test's name, so two sessions must not reduce to
// the same name.
struct Session
{
    const char *shows;
    std::vector<Step> steps;
};

class HistorySessions : public ::testing::TestWithParam<Session>
{
};

// Plays the steps against one controller and one pair of live lists. Undo and redo work on the
// same lists that place changes, so each step starts from what the last one left.
TEST_P(HistorySessions, AnswerAndLiveListsAfterEveryStep)
{
    CanvasHistoryController history;
    QList<PlacedElementHandle> elements;
    QList<BrushStroke> strokes;
    int n = 0;
    for (const Step &step : GetParam().steps) {
        // The counter starts at 1 and also spaces the elements: a place in step 2 lands at x = 20.
        SCOPED_TRACE(::testing::Message() << "step " << ++n);
        // Taken before the step runs, so that a refused undo or redo can be compared with it.
        const QString before = namesOf(elements);
        switch (step.kind) {
        case Step::place:
            elements.append(PlacedElementCanvas::ofElement(typeNamed(QString::fromLatin1(step.type)), {10.0 * n, 5}));
            break;
        case Step::record: history.addElement(elements, strokes); break;
        case Step::undo: EXPECT_EQ(history.undo(elements, strokes), step.answer); break;
        case Step::redo: EXPECT_EQ(history.redo(elements, strokes), step.answer); break;
        }
        if (step.liveAfter) {
            EXPECT_EQ(namesOf(elements), QString::fromLatin1(step.liveAfter));
        }
        if (!step.answer) {
            EXPECT_EQ(namesOf(elements), before) << "a refused step leaves the live lists";
        }
    }
}

using S = Step;
// In the two-drop session the snapshots are empty, tree, tree, and tree with shrub, at indexes 0
// to 3. Equal neighbours are kept, so undo from 3 shows tree twice before the empty canvas, and a
// fourth undo is refused. In the last session two undos lead back to index 0. Recording herb there
// discards both later snapshots, leaving empty and herb, which is why redo is refused at once and
// works again after one more undo.
INSTANTIATE_TEST_SUITE_P(
    Planner, HistorySessions,
    ::testing::Values(
        Session{"an empty history answers false both ways",
                {{S::place, "tree"}, {S::undo, "", false}, {S::redo, "", false}}},
        Session{"one snapshot answers false both ways",
                {{S::place, "tree"}, {S::record}, {S::undo, "", false}, {S::redo, "", false, "tree"}}},
        // The drop target records the unchanged state, the page the new one.
        Session{"two drops undo to A, A and empty, then answer false",
                {{S::record},
                 {S::place, "tree"},
                 {S::record},
                 {S::record},
                 {S::place, "shrub"},
                 {S::record, "", true, "tree,shrub"},
                 {S::undo, "", true, "tree"},
                 {S::undo, "", true, "tree"},
                 {S::undo, "", true, ""},
                 {S::undo, "", false, ""},
                 {S::redo, "", true, "tree"},
                 {S::redo, "", true, "tree"},
                 {S::redo, "", true, "tree,shrub"},
                 {S::redo, "", false, "tree,shrub"}}},
        Session{"recording after an undo drops the redo tail",
                {{S::record},
                 {S::place, "tree"},
                 {S::record},
                 {S::place, "shrub"},
                 {S::record},
                 {S::undo, "", true, "tree"},
                 {S::undo, "", true, ""},
                 {S::place, "herb"},
                 {S::record},
                 {S::redo, "", false, "herb"},
                 {S::undo, "", true, ""},
                 {S::redo, "", true, "herb"},
                 {S::redo, "", false, "herb"}}}),
    [](const auto &info) {
        // GoogleTest names allow no spaces or commas, so each run of other characters becomes one
        // underscore: "one snapshot answers" turns into "one_snapshot_answers".
        QString name = QString::fromLatin1(info.param.shows);
        name.replace(QRegularExpression(u"[^A-Za-z0-9]+"_qs), u"_"_qs);
        return name.toStdString();
    });

// Undo needs a snapshot before the current one. With just the state after the stroke recorded
// there is nothing to go back to, so the call is refused and the stroke keeps both points.
TEST(PlannerHistory, AFirstStrokeOnAFreshPageCannotBeUndone)
{
    CanvasHistoryController history;
    QList<PlacedElementHandle> elements;
    QList<BrushStroke> strokes{{{{1, 1}, {9, 9}}, 0xFF00FF00, 20}};
    history.addElement(elements, strokes);
    EXPECT_FALSE(history.undo(elements, strokes));
    ASSERT_EQ(strokes.size(), 1);
    EXPECT_EQ(strokes[0].points.size(), 2);
}

TEST(PlannerHistory, PointsErasedAfterASnapshotComeBackOnUndoAndRestoresAreFreshCopies)
{
    CanvasHistoryController history;
    QList<PlacedElementHandle> elements;
    QList<BrushStroke> strokes{{{{0, 0}, {10, 0}, {20, 0}, {30, 0}, {40, 0}}, 0xFFFF0000, 8}};
    // Two equal snapshots, indexes 0 and 1, hold five points. The state after the erase becomes
    // index 2, so the first undo lands on index 1.
    history.addElement(elements, strokes);
    history.addElement(elements, strokes);
    // A holder of the page's list, as the canvas and the brush layer are.
    const QList<BrushStroke> &held = strokes;

    EXPECT_TRUE(presentation::erasePointsNear(strokes, {20, 0}, 15));
    // With radius 15 around x = 20, the points at 10, 20 and 30 are 10, 0 and 10 away and go.
    // Those at 0 and 40 are 20 away and stay.
    EXPECT_EQ(held[0].points, (QList<QPointF>{{0, 0}, {40, 0}}));
    history.addElement(elements, strokes);

    ASSERT_TRUE(history.undo(elements, strokes));
    EXPECT_EQ(held[0].points.size(), 5) << "the erase reached the snapshot taken before it";
    // Drawing on the restored stroke must not reach the snapshot it came from.
    strokes[0].points.append({50, 0});
    // Redo moves to index 2 and undo restores index 1 a second time. Had the live stroke shared
    // its points with that snapshot, the appended one would make six.
    ASSERT_TRUE(history.redo(elements, strokes));
    ASSERT_TRUE(history.undo(elements, strokes));
    EXPECT_EQ(held[0].points.size(), 5) << "a change of the live stroke reached the snapshot";
    EXPECT_EQ(held[0].color, 0xFFFF0000u);
    EXPECT_EQ(held[0].width, 8.0);
}

// Distances are straight-line and the limit itself is kept. For size 20 around the origin, (12,
// 16) is exactly 20 away and stays, as does (20, 0), while (19.99, 0) goes.
TEST(PlannerHistory, TheEraserTakesPointsNearerThanItsSizeAndKeepsThoseExactlyThatFar)
{
    QList<BrushStroke> strokes{{{{0, 0}, {20, 0}, {12, 16}, {19.99, 0}, {0, -21}}, 0xFF000000, 5},
                               {{{100, 100}}, 0xFF000000, 5}};
    // Qt lists share their data until one of them is written to, so this copy reveals whether the
    // eraser detached a stroke it had no reason to touch.
    const QList<BrushStroke> before = strokes;
    EXPECT_TRUE(presentation::erasePointsNear(strokes, {0, 0}, 20));
    EXPECT_EQ(strokes[0].points, (QList<QPointF>{{20, 0}, {12, 16}, {0, -21}}));
    EXPECT_TRUE(strokes[1].points.isSharedWith(before[1].points)) << "an untouched stroke was copied";
    // The return value says whether a point was removed, and here none lies in reach.
    EXPECT_FALSE(presentation::erasePointsNear(strokes, {500, 500}, 20));
}

TEST(PlannerHistory, TwoElementsOfOnePlantMoveSeparatelyAndRestoreAsTwo)
{
    const auto plant = std::make_shared<const domain::GardenPlant>(statsui::gardenPlant(7, statsui::plant(3, u"Apple"_qs)));
    // Plant and position are equal on purpose, so nothing but the handle tells the two apart.
    const PlacedElementHandle first = PlacedElementCanvas::ofPlant(plant, {40, 40});
    const PlacedElementHandle second = PlacedElementCanvas::ofPlant(plant, {40, 40});
    QList<PlacedElementHandle> elements{first, second};
    QList<BrushStroke> strokes;

    // A move puts a new record in the list in place of the old one. The caller's handle is stale
    // afterwards, and a second move through it is refused.
    ASSERT_TRUE(presentation::moveElement(elements, second, {90, 10}));
    EXPECT_EQ(elements[0], first) << "moving one element replaced its twin";
    EXPECT_EQ(elements[1]->position(), QPointF(90, 10));
    EXPECT_EQ(elements[1]->plant(), plant) << "the garden plant is shared, not copied";
    EXPECT_FALSE(presentation::moveElement(elements, second, {0, 0})) << "the moved record is gone from the list";

    CanvasHistoryController history;
    // The second snapshot gives undo an earlier one to return to. Both hold the same state, so
    // what changes is the identity of the records and not their content.
    history.addElement(elements, strokes);
    history.addElement(elements, strokes);
    ASSERT_TRUE(history.undo(elements, strokes));
    ASSERT_EQ(elements.size(), 2);
    EXPECT_NE(elements[0], elements[1]);
    EXPECT_NE(elements[0], first) << "a restore hands out copies";
    // The restored records must be two separate objects, or moving the first would carry the
    // second along.
    ASSERT_TRUE(presentation::moveElement(elements, elements[0], {5, 5}));
    EXPECT_EQ(elements[0]->position(), QPointF(5, 5));
    EXPECT_EQ(elements[1]->position(), QPointF(90, 10));
}

TEST(PlannerHistory, TheMapTwinWithoutElementsAnswersFalseAndCopiesCarryEveryField)
{
    presentation::MapHistoryController history;
    QList<PlacedElementGeo> elements;
    QList<presentation::GeoBrushStroke> strokes;
    EXPECT_FALSE(history.undo(elements, strokes));
    EXPECT_FALSE(history.redo(elements, strokes));
    // Minus one stands for a history without snapshots, and refused calls leave it there.
    EXPECT_EQ(history.currentIndex(), -1);

    const PlacedElementGeo marker{u"m1"_qs, 42, u"Apple"_qs, {50.1, 10.2}, QUrl(u"qrc:/Marker.qml"_qs)};
    const PlacedElementGeo moved = marker.copyWith(domain::GeoPoint{51.0, 11.0});
    EXPECT_EQ(moved.id, u"m1");
    EXPECT_EQ(moved.plantId, 42);
    EXPECT_EQ(moved.label, u"Apple");
    EXPECT_EQ(moved.marker, marker.marker);
    EXPECT_EQ(moved.position, (domain::GeoPoint{51.0, 11.0}));
    // Without an argument the copy keeps the position too.
    EXPECT_EQ(marker.copyWith().position, marker.position);
}

} // namespace
