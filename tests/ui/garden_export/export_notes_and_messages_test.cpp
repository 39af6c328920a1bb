// What the export pages share before and around an export: the notes of the note bloc,
// waited for a bounded time on a fake clock, the notes of one garden among them, and
// the waiting message that the export takes down itself, also after its page is gone.
#include "support/fake_scheduler.h"

#include "app/navigation/snack_bar_queue.h"
#include "application/core/state_holder.h"
#include "application/note/note_state.h"
#include "presentation/core/snack_bars.h"
#include "presentation/garden_export/export_messages.h"
#include "presentation/garden_export/export_notes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

using namespace hortana;
using application::NoteState;
using domain::Note;

namespace {

// Tests the helpers of the export pages on a fake clock, so that waits of seconds or an hour pass
// at once and end at exact times. For the note wait, a scripted bloc answers the load event with
// states at set times, and the test advances the clock to just before and then onto the expected
// end. The filter for one garden is checked as a plain function from list to list. The message
// tests install a queue run by the same kind of clock as the app's outlet, and check that the
// returned dismiss function touches its own message and no other.
class ScriptedNotes final : public application::Cubit<NoteState>
{
public:
    // The initial state holds no notes, so a wait that meets it has to send a load.
    ScriptedNotes() : Cubit(application::NoteInitial{}) {}
    void push(NoteState state) { emitState(std::move(state)); }
};

Note noteOf(const char *id, std::optional<QString> gardenId = std::nullopt,
            std::optional<QString> gardenPlantId = std::nullopt)
{
    Note note;
    note.id = QString::fromLatin1(id);
    note.gardenId = std::move(gardenId);
    note.gardenPlantId = std::move(gardenPlantId);
    return note;
}

// Keeps the list's order, so comparing ids checks the selection and the order together.
QStringList idsOf(const QList<Note> &notes)
{
    QStringList ids;
    std::transform(notes.cbegin(), notes.cend(), std::back_inserter(ids), [](const Note &note) { return note.id; });
    return ids;
}

// What the bloc does once it is sent its load: states at given times on the fake clock
// (0: while the event is handed over).
struct Answer
{
    // Counted from the moment the load is sent; the clock does not move before that.
    qint64 atMs;
    NoteState state;
};

struct WaitCase
{
    const char *name;
    // When not empty, pushed as a loaded state before the wait begins. When empty, the bloc stays
    // in its initial state.
    QList<Note> held;
    QList<Answer> answers;
    int loadsSent;
    // When the wait ends on the fake clock, and with which notes.
    qint64 endsAtMs;
    QStringList notes;
};

class ExportNotesWaitTest : public ::testing::TestWithParam<WaitCase>
{
};

TEST_P(ExportNotesWaitTest, EndsOnTheBlocsAnswerOrAfterFiveSeconds)
{
    const WaitCase &c = GetParam();
    auto scheduler = std::make_shared<test::FakeScheduler>();
    ScriptedNotes bloc;
    if (!c.held.isEmpty())
        bloc.push(application::NotesLoadSuccess{c.held, {}, false});
    // The wait sees the bloc only through these two functions: one reads the state of the moment,
    // the other reports changes for as long as the context object lives.
    presentation::NoteBlocAccess access;
    access.state = [&bloc] { return bloc.state(); };
    access.onState = [&bloc](QObject *context, std::function<void()> changed) {
        return QObject::connect(&bloc, &application::StateHolder::stateChanged, context, std::move(changed));
    };
    int loads = 0;
    auto send = [&](application::NoteEvent event) {
        // Other events are neither answered nor counted, so loadsSent speaks of loads alone.
        if (!std::holds_alternative<application::LoadNotes>(event))
            return;
        ++loads;
        for (const Answer &answer : c.answers) {
            // This state is out before send returns; a wait that only began to listen afterwards
            // would miss it.
            if (answer.atMs == 0)
                bloc.push(answer.state);
            else
                scheduler->schedule(int(answer.atMs), [&bloc, state = answer.state] { bloc.push(state); });
        }
    };

    // An unset result means still waiting, which is different from a wait that ended with an empty
    // list.
    std::optional<QList<Note>> result;
    // The coroutine uses the captures stored in this lambda object, so the object must outlive the
    // task. Being declared first, it is destroyed after it.
    auto run = [&]() -> QCoro::Task<> { result = co_await presentation::awaitNoteBlocNotes(access, send, scheduler); };
    QCoro::Task<> waiting = run();
    // Lets queued work run, so a wait that needs no time has its result before the clock moves.
    QCoreApplication::processEvents();
    // Pins the end to the millisecond: for the silent bloc the wait must still run at 4999 and be
    // over at 5000. A case that ends at 0 skips this and must already have its result.
    if (c.endsAtMs > 0) {
        scheduler->advance(c.endsAtMs - 1);
        EXPECT_FALSE(result.has_value()) << "ended before " << c.endsAtMs << " ms";
        scheduler->advance(1);
    }
    ASSERT_TRUE(result.has_value()) << "still waiting at " << c.endsAtMs << " ms";
    EXPECT_EQ(idsOf(*result), c.notes);
    EXPECT_EQ(loads, c.loadsSent);
    // The time limit goes with the wait: nothing of it is left to run later.
    scheduler->advance(10'000);
    // The ten seconds also run answers scripted for after the end, such as the cloud's at 4000
    // when the wait ended at 800, so whatever is still pending would be a leftover timer.
    EXPECT_EQ(scheduler->pending(), 0);
}

// The first loaded state ends the wait, even one marked as cached, and so does a failure. A state
// of another kind does not: the saved note arrives at 1000, yet the wait runs to 5000 and returns
// nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExportNotesWaitTest,
    ::testing::Values(
        WaitCase{"NotesAlreadyHeldAreTakenWithoutALoad", {noteOf("held")}, {}, 0, 0, {u"held"_qs}},
        WaitCase{"ALoadAnsweredInTimeGivesItsNotes",
                 {},
                 {{0, application::NoteLoading{}}, {3000, application::NotesLoadSuccess{{noteOf("loaded")}, {}, false}}},
                 1,
                 3000,
                 {u"loaded"_qs}},
        WaitCase{"TheCachedAnswerBeforeTheCloudsIsTheOneTaken",
                 {},
                 {{800, application::NotesLoadSuccess{{noteOf("cached")}, {}, true}},
                  {4000, application::NotesLoadSuccess{{noteOf("cloud")}, {}, false}}},
                 1,
                 800,
                 {u"cached"_qs}},
        WaitCase{"AFailureEndsTheWaitWithItsNotes",
                 {},
                 {{0, application::NoteLoading{}}, {2000, application::NoteFailure{{}, u"offline"_qs}}},
                 1,
                 2000,
                 {}},
        WaitCase{"ASilentBlocIsLeftAfterFiveSecondsWithNoNotes", {}, {{0, application::NoteLoading{}}}, 1, 5000, {}},
        WaitCase{"AnotherStateIsNoAnswer",
                 {},
                 {{1000, application::NoteOperationSuccess{{noteOf("saved")}, u"saved"_qs}}},
                 1,
                 5000,
                 {}},
        WaitCase{"AnAnswerGivenWhileTheLoadIsHandedOverIsSeen",
                 {},
                 {{0, application::NotesLoadSuccess{{noteOf("at once")}, {}, false}}},
                 1,
                 0,
                 {u"at once"_qs}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ExportNotesOfGardenTest, KeepsTheNotesOfItsPlantsAndThoseOfTheGardenAloneInTheirOrder)
{
    domain::Garden::Fields g;
    g.id = 3;
    for (const qint64 id : {11, 12}) {
        domain::GardenPlant::Fields plant;
        plant.id = id;
        plant.gardenId = 3;
        g.gardenPlants.append(domain::GardenPlant(plant));
    }
    // A plant not stored yet has no id to link a note to.
    g.gardenPlants.append(domain::GardenPlant(3, domain::Plant(1, u"Apfel"_qs, u"Malus"_qs)));
    const domain::Garden garden(g);
    // A plant link decides before the garden link: the note that names garden 3 but plant 99 is
    // left out, and the one for plant 12 is kept without naming a garden. An empty plant link
    // counts as none, so there the garden decides.
    const QList<Note> notes = {
        noteOf("of plant 12", std::nullopt, u"12"_qs),
        noteOf("of another garden's plant, naming this garden", u"3"_qs, u"99"_qs),
        noteOf("of the garden alone", u"3"_qs),
        noteOf("of the garden, with an empty plant link", u"3"_qs, u""_qs),
        noteOf("of another garden", u"4"_qs),
        noteOf("of plant 11", u"3"_qs, u"11"_qs),
        noteOf("of nothing"),
    };
    EXPECT_EQ(idsOf(presentation::notesOfGarden(notes, garden)),
              (QStringList{u"of plant 12"_qs, u"of the garden alone"_qs, u"of the garden, with an empty plant link"_qs,
                           u"of plant 11"_qs}));
}

class ExportWaitingMessageTest : public ::testing::Test
{
protected:
    // The outlets are shared by the whole process, so each test installs its own queue and
    // TearDown removes it again.
    void SetUp() override { presentation::SnackBars::install(queue, nullptr, nullptr); }
    void TearDown() override { presentation::SnackBars::install(nullptr, nullptr, nullptr); }

    [[nodiscard]] QString shown() const { return queue->current() ? queue->current()->text : QString(); }
    static services::ScreenMessage waiting()
    {
        return {u"Creating the PDF"_qs, services::MessageColor::blue, services::waitingMessageMs, {}, {}};
    }
    static services::ScreenMessage other(const char *text)
    {
        return {QString::fromLatin1(text), services::MessageColor::green, 4000, {}, {}};
    }

    // Declared before the queue, whose initializer takes it.
    std::shared_ptr<test::FakeScheduler> scheduler = std::make_shared<test::FakeScheduler>();
    std::shared_ptr<app::SnackBarQueue> queue = std::make_shared<app::SnackBarQueue>(scheduler);
};

TEST_F(ExportWaitingMessageTest, StaysUntilTheExportTakesItDownAlsoAfterThePageIsGone)
{
    std::function<void()> dismiss;
    {
        presentation::ExportMessageScreen page(presentation::ExportMessageScreen::appOutlets());
        // Kept beyond the block in which the page lives, so the function has to work without the
        // page.
        dismiss = page.showUntilDismissed(waiting());
    }
    // Far beyond a bar's usual time.
    scheduler->advance(3'600'000);
    EXPECT_EQ(shown(), u"Creating the PDF"_qs);

    // Waits behind the message on screen; once dismiss takes that one down, this one moves up.
    queue->show({.text = u"Another page's message"_qs});
    dismiss();
    EXPECT_EQ(shown(), u"Another page's message"_qs);
    // Once it is gone a second call takes nothing else down.
    dismiss();
    EXPECT_EQ(shown(), u"Another page's message"_qs);
}

TEST_F(ExportWaitingMessageTest, TakenDownWhileStillWaitingItNeverShows)
{
    presentation::ExportMessageScreen page(presentation::ExportMessageScreen::appOutlets());
    page.showMessage(other("Saved before"));
    const std::function<void()> dismiss = page.showUntilDismissed(waiting());
    page.showMessage(other("Saved after"));
    // The first message is already on screen, so the two in line are the waiting message and the
    // one saved after it.
    ASSERT_EQ(queue->waiting(), 2);

    dismiss();
    EXPECT_EQ(shown(), u"Saved before"_qs);
    EXPECT_EQ(queue->waiting(), 1);
    // Ends the 4000 ms of the first message. The next to show is the later one, with nothing of
    // the dismissed message in between.
    scheduler->advance(4000);
    EXPECT_EQ(shown(), u"Saved after"_qs);
}

TEST_F(ExportWaitingMessageTest, WithoutTheAppsQueueNothingIsShownAndDismissingIsHarmless)
{
    // Has to come before appOutlets is called, so that the page is built while no queue is
    // installed.
    presentation::SnackBars::install(nullptr, nullptr, nullptr);
    presentation::ExportMessageScreen page(presentation::ExportMessageScreen::appOutlets());
    // Still has to return a function that can be called: calling an empty std::function throws.
    const std::function<void()> dismiss = page.showUntilDismissed(waiting());
    dismiss();
    EXPECT_FALSE(queue->current().has_value());
}

} // namespace
