// The garden detail page's state on a fake garden bloc: what it asks the bloc for and
// when, which new states rebuild it, the drawn layers and area summary offline, and the
// one-time group sync that only appends new plants.
#include "application/note/note_variant.h"
#include "garden_ui_fixture.h"
#include "support/ui_harness.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using hortana::application::GardenState;
using hortana::domain::Garden;
using hortana::domain::GardenPlant;
using hortana::presentation::GardenDetailPageState;
using hortana::presentation::shouldRebuildForGarden;
using hortana::test::UiHarness;
namespace gardenui = hortana::test::gardenui;
namespace app = hortana::application;

namespace {

// SetUp installs the fake backend before a test body builds its page state. TearDown takes it out
// again while `fake` still exists, because the backend's functions hold a pointer to `fake`. Each
// test gets its own fixture, so event lists, counters and failure flags start fresh every time.
class GardenDetailStateTest : public ::testing::Test
{
protected:
    void SetUp() override { fake.install(); }
    void TearDown() override { GardenDetailPageState::install(std::nullopt); }

    gardenui::FakeApp fake;
};

GardenState listOf(QList<Garden> gardens)
{
    app::GardenListLoaded list;
    list.gardens = std::move(gardens);
    return list;
}

Garden withPlants(const Garden &garden, QList<GardenPlant> plants)
{
    // Only the plant list is set in the change. The table below relies on this: two gardens built
    // this way from one garden differ in their plants and in nothing else.
    Garden::Changes change;
    change.gardenPlants = std::move(plants);
    return garden.copyWith(change);
}

} // namespace

TEST_F(GardenDetailStateTest, OwnerSelectsItsGardenAndClearsItOnCloseAVisitorLoadsItAndBringsBackTheList)
{
    {
        GardenDetailPageState owner;
        owner.setGardenId(12);
        owner.start();
        // An owner's start sends two events in a fixed order: the garden list is requested first,
        // then the garden is selected by its id. The id therefore has to be set before start().
        ASSERT_EQ(fake.sent.size(), 2);
        EXPECT_TRUE(std::holds_alternative<app::LoadGardensEvent>(fake.sent[0]));
        ASSERT_TRUE(std::holds_alternative<app::SetSelectedGardenByIdEvent>(fake.sent[1]));
        EXPECT_EQ(std::get<app::SetSelectedGardenByIdEvent>(fake.sent[1]).gardenId, 12);
        // close() is called by hand inside the scope, so the count after the scope shows whether
        // the destructor sends the clearing event a second time.
        owner.close();
        ASSERT_EQ(fake.sent.size(), 3);
        EXPECT_TRUE(std::holds_alternative<app::ClearSelectedGardenEvent>(fake.sent[2]));
    }
    EXPECT_EQ(fake.sent.size(), 3) << "a closed page sends nothing more when it goes";
    fake.sent.clear();
    {
        GardenDetailPageState visitor;
        visitor.setGardenId(77);
        // Owning is the default, as the first block never sets it. A visitor's garden is requested
        // by id alone, with no list request and no selection.
        visitor.setIsOwningGarden(false);
        visitor.start();
        ASSERT_EQ(fake.sent.size(), 1);
        ASSERT_TRUE(std::holds_alternative<app::LoadGardenByIdEvent>(fake.sent[0]));
        EXPECT_EQ(std::get<app::LoadGardenByIdEvent>(fake.sent[0]).gardenId, 77);
    }
    // Nobody calls close() here, so the second event can only come from the destructor. It asks
    // for the list again, where the owner's page clears its selection instead.
    ASSERT_EQ(fake.sent.size(), 2) << "leaving the page closes it";
    EXPECT_TRUE(std::holds_alternative<app::LoadGardensEvent>(fake.sent[1]));
}

TEST(GardenDetailRebuildFilter, OnlyChangesThePageShowsRebuildIt)
{
    const Garden garden = gardenui::sampleGarden();
    const QList<GardenPlant> plants = garden.gardenPlants();
    // Copies the garden's fields, lets the row alter them and builds a new garden. Each row that
    // uses it differs from the original in one field, so a wrong result points at that field.
    const auto changed = [&](const std::function<void(Garden::Fields &)> &set) {
        Garden::Fields f = garden.fields();
        set(f);
        return Garden(f);
    };
    QList<GardenPlant> statusChanged = plants;
    GardenPlant::Fields dead = statusChanged[0].fields();
    dead.plantStatus = hortana::domain::PlantStatus::dead;
    statusChanged[0] = GardenPlant(dead);
    QList<GardenPlant> added = plants;
    added.append(gardenui::gardenPlant(99, gardenui::plant(500, u"Quitte"_qs, "B")));
    QList<GardenPlant> swapped = plants;
    swapped.swapItemsAt(0, 1);
    // Two plants of one catalogue plant trade places.
    QList<GardenPlant> twins{gardenui::gardenPlant(1, gardenui::plant(300, u"Apfel"_qs, "B")),
                             gardenui::gardenPlant(2, gardenui::plant(300, u"Apfel"_qs, "B"))};
    // The garden plants keep their own ids 1 and 2 but share catalogue id 300. Swapping them gives
    // the ids 2, 1 while the catalogue ids still read 300, 300, and that must not rebuild. In
    // `swapped` the catalogue ids go from 101, 102 to 102, 101, which must.
    QList<GardenPlant> twinsSwapped{twins[1], twins[0]};
    const Garden twinGarden = withPlants(garden, twins);

    // Each row is one step from a previous to a next state. A change of state kind is not enough
    // to decide: a failure or a created garden leaves the page alone, while loading or a single
    // loaded garden rebuilds it. Between two lists only the shown values count, so location and
    // cover are ignored.
    const struct
    {
        const char *name;
        GardenState previous;
        GardenState next;
        bool rebuild;
    } cases[] = {
        {"a plant's status", listOf({garden}), listOf({withPlants(garden, statusChanged)}), false},
        {"an added plant", listOf({garden}), listOf({withPlants(garden, added)}), true},
        {"plants of two catalogue plants swap", listOf({garden}), listOf({withPlants(garden, swapped)}), true},
        {"plants of one catalogue plant swap", listOf({twinGarden}), listOf({withPlants(twinGarden, twinsSwapped)}), false},
        {"the identical garden", listOf({garden}), listOf({garden}), false},
        {"a failure", listOf({garden}), app::GardenFailure{hortana::domain::DBFailure::unexpected()}, false},
        {"a created garden", listOf({garden}), app::GardenCreatedSuccessfully{garden}, false},
        {"loading", listOf({garden}), app::NewGardenLoading{}, true},
        {"the garden arrives", app::NewGardenLoading{}, listOf({garden}), true},
        {"another kind of state", listOf({garden}), app::GardenLoaded{garden}, true},
        {"a new name", listOf({garden}), listOf({changed([](auto &f) { f.name = u"Neu"_qs; })}), true},
        {"a new size", listOf({garden}), listOf({changed([](auto &f) { f.size = 900; })}), true},
        {"a new pH", listOf({garden}), listOf({changed([](auto &f) { f.phValue = 5.5; })}), true},
        {"an unlocked award", listOf({garden}), listOf({changed([](auto &f) { f.unlockedAwards = {u"green_thumb"_qs}; })}), true},
        {"a new location", listOf({garden}), listOf({changed([](auto &f) { f.location = u"Berg"_qs; })}), false},
        {"a new cover", listOf({garden}), listOf({changed([](auto &f) { f.coverImageUrl = u"u/c.jpg"_qs; })}), false},
    };
    for (const auto &c : cases) {
        // All rows share one expectation, so the trace is what names the failing row.
        SCOPED_TRACE(c.name);
        // The 12 is the id of the sample garden, which every list in the table contains.
        EXPECT_EQ(shouldRebuildForGarden(c.previous, c.next, 12), c.rebuild);
    }
}

TEST_F(GardenDetailStateTest, AnAddedPlantRebuildsAndRecomputesTheAreasAStatusChangeDoesNeither)
{
    const Garden garden = gardenui::sampleGarden();
    fake.setState(listOf({garden}));
    GardenDetailPageState state;
    state.setGardenId(12);
    state.start();
    state.loadGardenLayers();
    // Loading ends asynchronously. The baselines below are taken only afterwards, so that the
    // summary written for the layers is not counted as an effect of the next states.
    ASSERT_TRUE(UiHarness::waitFor([&] { return !state.layersLoading(); }));
    const int rebuilds = state.rebuilds();
    const size_t summaries = fake.summaries.size();
    const double areaBefore = fake.summaries.back().second.plantsTotalArea();

    QList<GardenPlant> statusChanged = garden.gardenPlants();
    GardenPlant::Fields f = statusChanged[0].fields();
    f.plantStatus = hortana::domain::PlantStatus::idea;
    statusChanged[0] = GardenPlant(f);
    // The fake notifies within setState(), so the counters can be compared right after it without
    // waiting. Neither may move for a plant that only changes its status.
    fake.setState(listOf({withPlants(garden, statusChanged)}));
    EXPECT_EQ(state.rebuilds(), rebuilds);
    EXPECT_EQ(fake.summaries.size(), summaries);

    QList<GardenPlant> added = garden.gardenPlants();
    added.append(gardenui::gardenPlant(99, gardenui::plant(500, u"Quitte"_qs, "B"), 3.0));
    fake.setState(listOf({withPlants(garden, added)}));
    // Exactly one more rebuild and one more summary are expected, so computing the areas twice for
    // one state fails as well.
    EXPECT_EQ(state.rebuilds(), rebuilds + 1);
    ASSERT_EQ(fake.summaries.size(), summaries + 1);
    EXPECT_EQ(fake.summaries.back().first, 12);
    EXPECT_GT(fake.summaries.back().second.plantsTotalArea(), areaBefore);
    EXPECT_EQ(state.plantCount(), added.size());
}

TEST_F(GardenDetailStateTest, OfflineTheLocalLayersStayWithoutAVisibleErrorAndTheSummaryIsCached)
{
    fake.setState(listOf({gardenui::sampleGarden()}));
    fake.layers = {gardenui::zoneLayer()};
    fake.layerSyncFails = true;
    GardenDetailPageState state;
    state.setGardenId(12);
    state.start();
    // start() already reports loading, before loadGardenLayers() is called, so an empty layer list
    // is not mistaken for a finished one.
    EXPECT_TRUE(state.layersLoading());
    state.loadGardenLayers();
    // Waits for the log line and not for the end of loading: the local layers end the loading, and
    // the failed cloud sync is reported separately. Waiting on the flag could check the log too
    // early.
    ASSERT_TRUE(UiHarness::waitFor([&] { return !fake.debugLines.isEmpty(); }));
    EXPECT_FALSE(state.layersLoading());
    EXPECT_EQ(state.layerEntryCount(), 1);
    // Only the beginning is compared, as the text after the colon depends on the error.
    EXPECT_TRUE(fake.debugLines.first().startsWith(u"Garden layer online-sync skipped (offline?): "))
        << fake.debugLines.first().toStdString();
    EXPECT_TRUE(fake.errors.isEmpty()) << fake.errors.join(u'\n').toStdString();
    ASSERT_FALSE(fake.summaries.empty());
    EXPECT_EQ(fake.summaries.back().first, 12);
    EXPECT_EQ(fake.summaries.back().second.layerEntries().size(), 1);
    // The local read counts once. A second read makes sense only after a successful sync has
    // brought new layers.
    EXPECT_EQ(fake.layerReads, 1) << "no second read after a failed cloud sync";
}

TEST_F(GardenDetailStateTest, AFailingLayerReadEndsTheLoadingAndIsLogged)
{
    fake.setState(listOf({gardenui::sampleGarden()}));
    fake.layerReadFails = true;
    GardenDetailPageState state;
    state.setGardenId(12);
    state.start();
    state.loadGardenLayers();
    // A read that throws must still clear the loading flag, or the page would wait forever.
    ASSERT_TRUE(UiHarness::waitFor([&] { return !state.layersLoading(); }));
    ASSERT_FALSE(fake.errors.isEmpty());
    EXPECT_EQ(fake.errors.first(), u"Failed to read garden layers from Drift");
    EXPECT_EQ(state.layerEntryCount(), 0);
}

TEST_F(GardenDetailStateTest, TheOneTimeSyncAppendsOnlyNewPlantsOnceThroughTheBloc)
{
    const Garden garden = gardenui::sampleGarden();
    fake.setState(listOf({garden}));
    QList<GardenPlant> stored = garden.gardenPlants();
    GardenPlant::Fields grouped = stored[0].fields();
    // The stored garden differs from the shown one in two ways: plant 1 has gained a group and
    // plant 42 is new. Only the second difference may reach the bloc.
    grouped.groupIds = QList<qint64>{4};
    stored[0] = GardenPlant(grouped);
    stored.append(gardenui::gardenPlant(42, gardenui::plant(420, u"Mispel"_qs, "S")));
    fake.synced = withPlants(garden, stored);
    GardenDetailPageState state;
    state.setGardenId(12);
    state.start();
    EXPECT_EQ(fake.syncs, 0) << "the state present at the start does not start the sync";
    // The spy is attached before the first new state, so the signal cannot be missed. Clearing the
    // sent events drops those of start(), which leaves only what the sync sends.
    QSignalSpy synced(&state, &GardenDetailPageState::synced);
    fake.sent.clear();
    // Two states in a row start one sync.
    fake.setState(listOf({withPlants(garden, garden.gardenPlants())}));
    fake.setState(listOf({garden}));
    ASSERT_TRUE(UiHarness::waitFor([&] { return !synced.isEmpty(); }));
    EXPECT_EQ(fake.syncs, 1);
    ASSERT_EQ(fake.sent.size(), 1);
    const auto *update = std::get_if<app::UpdateGardenPlantsEvent>(&fake.sent[0]);
    // This has to stop the test, because the pointer is used on the next lines.
    ASSERT_NE(update, nullptr);
    EXPECT_EQ(update->gardenId, 12);
    // The four sample plants plus the new one give five, with id 42 at the end.
    ASSERT_EQ(update->gardenPlants.size(), garden.gardenPlants().size() + 1);
    EXPECT_EQ(update->gardenPlants.last().id(), 42);
    EXPECT_FALSE(update->gardenPlants.first().fields().groupIds.has_value()) << "plants already shown stay as they are";

    // Answers the event as the bloc would, with the merged list as the new state. Running the
    // event loop then gives a wrongly started second sync the chance to show up in the counter.
    fake.setState(listOf({withPlants(garden, update->gardenPlants)}));
    QCoreApplication::processEvents();
    EXPECT_EQ(fake.syncs, 1) << "not again while the page lives";
}

TEST_F(GardenDetailStateTest, AFailingSyncIsLoggedAndThePageStays)
{
    fake.setState(listOf({gardenui::sampleGarden()}));
    fake.syncFails = true;
    GardenDetailPageState state;
    state.setGardenId(12);
    state.start();
    QSignalSpy synced(&state, &GardenDetailPageState::synced);
    fake.sent.clear();
    // The garden has the same content as before, but the fake notifies on every setState(), and
    // this first state after start() is what sets off the sync.
    fake.setState(listOf({withPlants(gardenui::sampleGarden(), gardenui::sampleGarden().gardenPlants())}));
    // The signal also comes after a failed sync, so it marks the end of the attempt and not its
    // success.
    ASSERT_TRUE(UiHarness::waitFor([&] { return !synced.isEmpty(); }));
    EXPECT_TRUE(state.hasGarden());
    EXPECT_TRUE(fake.sent.isEmpty());
    ASSERT_FALSE(fake.errors.isEmpty());
    EXPECT_TRUE(fake.errors.first().contains(u"sync")) << fake.errors.first().toStdString();
}

TEST(GardenDetailMerge, OnlyIdsNotShownAreAppended)
{
    const auto p = [](qint64 id) { return gardenui::gardenPlant(id, gardenui::plant(id, u"P"_qs, "B")); };
    // The same ids in another order are nothing new, and the result is then empty instead of an
    // unchanged list.
    EXPECT_FALSE(hortana::presentation::mergedNewPlants({p(1), p(2)}, {p(2), p(1)}).has_value());
    // Id 1 is already shown and id 3 comes twice but is appended once, so the shown 1 and the
    // stored 3, 1, 3 become 1, 3.
    const auto merged = hortana::presentation::mergedNewPlants({p(1)}, {p(3), p(1), p(3)});
    ASSERT_TRUE(merged.has_value());
    ASSERT_EQ(merged->size(), 2);
    EXPECT_EQ(merged->at(1).id(), 3);
}

TEST_F(GardenDetailStateTest, NotesOfTheGardenGivePhotosNotesAndTasks)
{
    fake.setState(listOf({gardenui::sampleGarden()}));
    GardenDetailPageState state;
    state.setGardenId(12);
    state.start();
    EXPECT_FALSE(state.notesLoaded());
    // The sample holds a note with two photos, a task and a note of garden 13. The single note and
    // single task expected below show that the foreign note is dropped and that a task is not
    // listed among the notes.
    fake.setNotes(gardenui::sampleNotes(12, 2));
    EXPECT_TRUE(state.notesLoaded());
    EXPECT_EQ(state.photos().size(), 2);
    EXPECT_EQ(state.photoPaths(), (QStringList{u"u1/photo-0.jpg"_qs, u"u1/photo-1.jpg"_qs}));
    ASSERT_EQ(state.notes().size(), 1);
    ASSERT_EQ(state.tasks().size(), 1);
    // Each row is the whole note, so the note's own page can open from it.
    const QList<hortana::domain::Note> notes = gardenui::sampleNotes(12, 2);
    // The sample uses fixed ids and times, so a second call gives equal notes, and the row can be
    // compared with the whole note after its way through the variant.
    EXPECT_EQ(hortana::application::noteFromVariant(state.notes().first()), notes[0]);
    EXPECT_EQ(hortana::application::noteFromVariant(state.tasks().first()), notes[1]);
}
