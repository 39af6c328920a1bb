// The garden bloc over the real garden repository, a real database file and the
// local cloud: offline adds, the first expansion, an early selection, awards
// written only on a real change, and the reminders a removal cancels.
#include "integration/app_state/app_state_fixture.h"

#include "domain/plant/plant.h"

#include <QUuid>

#include <algorithm>

using hortana::application::AddGardenPlantEvent;
using hortana::application::EditGardenEvent;
using hortana::application::GardenFailure;
using hortana::application::GardenListLoaded;
using hortana::application::GardenLoaded;
using hortana::application::LoadGardenByIdEvent;
using hortana::application::GardenPlantAddedSuccessfully;
using hortana::application::GardenState;
using hortana::application::LoadGardensEvent;
using hortana::application::RemoveGardenPlantEvent;
using hortana::application::SetSelectedGardenByIdEvent;
using hortana::application::UpdateGardenPlantsEvent;
using hortana::application::UpdateGardenAwardsEvent;
using hortana::domain::GardenPlant;
using hortana::test::awaitTask;
namespace domain = hortana::domain;
namespace db = hortana::infrastructure::db;

namespace {

// Events go into a GardenBloc, and the tests compare the states it emits with the rows left in the
// local database. The usual order is to create gardens in the cloud, sign in, load, and wait for
// the list before listening or setting m_online to false, because the gardens have to reach the
// device first. settle covers the events a test has added, while changes that arrive through a
// watched query are awaited with qWaitFor. A plant stored offline gets a negative id and leaves a
// row in pending_ops for the cloud insert still to be made.
constexpr qint64 appleId = 7;

// The plant has no id, since storing it is what assigns one. The variant serves as a label by
// which the tests tell apart plants of the same species. Its catalogue row, appleId, must be on
// the device for the stored plant to be read back.
GardenPlant newPlant(qint64 gardenId, const QString &variant)
{
    GardenPlant::Fields f;
    f.gardenId = gardenId;
    f.plant = domain::Plant(appleId, u"Apple"_qs, u"Malus"_qs);
    f.variant = variant;
    return GardenPlant(f);
}

class GardenBlocCloudTest : public hortana::test::AppStateTest
{
protected:
    // A signed-in device whose bloc shows the user's one garden, to which two apple trees
    // named `first` and `second` were then added.
    struct TwoApples
    {
        qint64 garden = 0;
        std::unique_ptr<hortana::application::GardenBloc> bloc;
        // Both stay empty until the two adds have succeeded, so they may be dereferenced only
        // after a start without a fatal failure.
        std::optional<GardenPlant> first;
        std::optional<GardenPlant> second;
    };
    // The result goes through an out parameter because the ASSERT macros return without a value
    // and so need a void function.
    void startWithTwoApples(const QString &account, const QString &first, const QString &second, TwoApples &out)
    {
        out.garden = cloudGarden(u"Orchard"_qs);
        signIn(account);
        // The catalogue row comes before the plants, since a garden plant whose catalogue row is
        // not on the device cannot be read.
        addCatalogue({appleId});
        out.bloc = gardenBloc();
        out.bloc->add(LoadGardensEvent{});
        ASSERT_NE(waitForList(*out.bloc, 1), nullptr);
        // The plants are added through the repository and not through the bloc, so the bloc learns
        // of them from the watched query and may show them a little later.
        const auto one = awaitTask(m_gardens->addGardenPlant(newPlant(out.garden, first)));
        const auto two = awaitTask(m_gardens->addGardenPlant(newPlant(out.garden, second)));
        ASSERT_TRUE(one && two);
        out.first = *one;
        out.second = *two;
    }
};

} // namespace

TEST_F(GardenBlocCloudTest, AnOfflineAddAnnouncesTheNegativeIdThenShowsItInTheList)
{
    const qint64 garden = cloudGarden(u"Orchard"_qs);
    signIn(u"gb-offline"_qs);
    addCatalogue({appleId});
    auto bloc = gardenBloc();
    bloc->add(LoadGardensEvent{});
    ASSERT_NE(waitForList(*bloc, 1), nullptr);

    QList<GardenState> states;
    // The listener is attached after the first list has arrived, so states[0] is the bloc's first
    // answer to the add.
    bloc->listen(bloc.get(), [&](const GardenState &state) { states << state; });
    m_online = false;
    bloc->add(AddGardenPlantEvent{newPlant(garden, u"offline"_qs)});
    ASSERT_TRUE(settle(*bloc));

    // At least two, not exactly two: the watched query may bring further lists after the one
    // checked here.
    ASSERT_GE(states.size(), 2);
    const auto *added = std::get_if<GardenPlantAddedSuccessfully>(&states[0]);
    ASSERT_NE(added, nullptr) << "the first state names the stored plant";
    ASSERT_TRUE(added->gardenPlant.id().has_value());
    // A negative id is a temporary one given on the device, so it cannot be mistaken for an id
    // from the cloud.
    EXPECT_LT(*added->gardenPlant.id(), 0);
    EXPECT_EQ(added->gardenPlant.gardenId(), garden);
    const auto *list = std::get_if<GardenListLoaded>(&states[1]);
    ASSERT_NE(list, nullptr) << "then the list with the plant in its garden";
    ASSERT_EQ(list->gardens.size(), 1);
    const QList<GardenPlant> &plants = list->gardens[0].gardenPlants();
    ASSERT_EQ(plants.size(), 1);
    // The announced id and the id in the list must agree, or a page that keeps the announced one
    // would not find its plant.
    EXPECT_EQ(plants[0].id(), added->gardenPlant.id());
    EXPECT_EQ(plants[0].fields().variant, u"offline"_qs);
    EXPECT_EQ(localCount(u"garden_plants"_qs, u"id < 0"_qs), 1);
    EXPECT_EQ(localCount(u"pending_ops"_qs), 1) << "the cloud insert waits in the outbox";
    bloc->close();
}

TEST_F(GardenBlocCloudTest, TheFirstListExpandsEveryGardenBelowFourAndOnlyTheFirstFromFour)
{
    for (int i = 0; i < 4; ++i)
        (void)cloudGarden(u"G%1"_qs.arg(i));
    signIn(u"gb-expand"_qs);
    auto bloc = gardenBloc();
    bloc->add(LoadGardensEvent{});
    const GardenListLoaded *four = waitForList(*bloc, 4);
    ASSERT_NE(four, nullptr);
    ASSERT_TRUE(four->gardens.front().id().has_value());
    // With four gardens the set holds one id, that of the first garden in the list, though all
    // four are shown.
    EXPECT_EQ(four->expandedIds, QSet<qint64>{*four->gardens.front().id()});

    // A second device of the same user with three gardens shows all three expanded.
    localSql(u"DELETE FROM gardens WHERE id = %1"_qs.arg(*four->gardens.back().id()));
    // A new bloc is needed because the rule applies to the first list a bloc shows. It shares the
    // repository and the database file with the first one, which now has one garden fewer.
    auto fresh = gardenBloc();
    fresh->add(LoadGardensEvent{});
    const GardenListLoaded *three = waitForList(*fresh, 3);
    ASSERT_NE(three, nullptr);
    QSet<qint64> all;
    for (const auto &garden : three->gardens)
        all.insert(*garden.id());
    // Three gardens lie below the limit of four, so the set holds all three ids.
    EXPECT_EQ(three->expandedIds, all);
    bloc->close();
    fresh->close();
}

TEST_F(GardenBlocCloudTest, ASelectionSentBeforeTheListIsAppliedWhenTheListArrives)
{
    (void)cloudGarden(u"First"_qs);
    const qint64 second = cloudGarden(u"Second"_qs);
    signIn(u"gb-select"_qs);
    auto bloc = gardenBloc();
    // There is no list to select from yet, so the bloc has to remember the id until one arrives.
    // The second garden is chosen because a bloc that simply preselected the first would otherwise
    // pass.
    bloc->add(SetSelectedGardenByIdEvent{second});
    bloc->add(LoadGardensEvent{});
    const GardenListLoaded *list = waitForList(*bloc, 2);
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->selectedGarden.has_value()) << "the pending selection is applied";
    EXPECT_EQ(list->selectedGarden->id(), second);

    // An unknown id changes nothing.
    bloc->add(SetSelectedGardenByIdEvent{987654321});
    ASSERT_TRUE(settle(*bloc));
    // The list is fetched again, since the earlier pointer refers to a state that the bloc may
    // have replaced meanwhile.
    list = std::get_if<GardenListLoaded>(&bloc->state());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->selectedGarden->id(), second);
    bloc->close();
}

TEST_F(GardenBlocCloudTest, AwardsAreWrittenOnlyWhenTheSetChanges)
{
    const qint64 garden = cloudGarden(u"Awarded"_qs, {u"a"_qs, u"b"_qs});
    signIn(u"gb-awards"_qs);
    auto bloc = gardenBloc();
    bloc->add(LoadGardensEvent{});
    ASSERT_NE(waitForList(*bloc, 1), nullptr);
    // Reads the column as text through a connection of its own, past the bloc and the repository,
    // because the order of the stored awards is part of the check. The cast and ifnull make sure
    // the value is a string even for NULL; std::get would throw on another type.
    const auto storedAwards = [&] {
        db::SqliteConnection raw(m_dir.filePath(u"db.sqlite"_qs));
        return std::get<QString>(
            raw.query(u"SELECT ifnull(CAST(unlocked_awards AS TEXT), '') FROM gardens WHERE id = %1"_qs.arg(garden)).front().at(0));
    };
    const QString before = storedAwards();
    ASSERT_TRUE(before.contains(u"\"a\""_qs) && before.contains(u"\"b\""_qs)) << before.toStdString();

    // The same set in another order: nothing is written, so the stored order stays.
    bloc->add(UpdateGardenAwardsEvent{garden, {u"b"_qs, u"a"_qs}});
    ASSERT_TRUE(settle(*bloc));
    // The bloc holds a and b and is sent b and a. A write would have put b first, so unchanged
    // text shows that none took place.
    EXPECT_EQ(storedAwards(), before);

    // From a and b to a and c the set differs, so it is written. It replaces the old one and is
    // not merged with it: c appears and b is gone.
    bloc->add(UpdateGardenAwardsEvent{garden, {u"a"_qs, u"c"_qs}});
    ASSERT_TRUE(settle(*bloc));
    EXPECT_TRUE(storedAwards().contains(u"\"c\""_qs)) << storedAwards().toStdString();
    EXPECT_FALSE(storedAwards().contains(u"\"b\""_qs));
    bloc->close();
}

TEST_F(GardenBlocCloudTest, RemovingAGardenPlantCancelsTheRemindersOfItsNotesOnly)
{
    TwoApples start;
    startWithTwoApples(u"gb-remind"_qs, u"kept"_qs, u"removed"_qs, start);
    // A failed ASSERT in the helper only leaves the helper. Without this check the test would go
    // on and dereference plants that were never stored.
    if (HasFatalFailure())
        return;

    // Stores a note with a task for the given plant, schedules its reminder and returns the task's
    // id as stored, which is the id the pending notifications are searched by. Garden and plant
    // ids are written into the note as text.
    auto noteWithTask = [&](qint64 gardenPlantId) {
        domain::Note note;
        note.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
        note.userId = userId();
        note.title = u"Prune"_qs;
        note.createdAt = QDateTime::currentDateTime();
        note.gardenId = QString::number(start.garden);
        note.gardenPlantId = QString::number(gardenPlantId);
        // Both times lie ahead, three and two days from now, so that the reminder is still to come
        // and can be pending.
        note.task = domain::NoteTask{QString(), note.id, false, QDateTime::currentDateTime().addDays(3),
                                     QDateTime::currentDateTime().addDays(2), domain::RepeatInterval::none,
                                     QDateTime::currentDateTimeUtc()};
        const auto stored = awaitTask(m_notes->addNote(note));
        EXPECT_TRUE(stored.has_value());
        EXPECT_TRUE(stored->task.has_value());
        m_notifications->scheduleTaskReminder(*stored->task, *stored->title);
        return stored->task->id;
    };
    const QString keptTask = noteWithTask(*start.first->id());
    const QString removedTask = noteWithTask(*start.second->id());
    // Counts afresh on each call, so the same lambda serves before and after the removal.
    auto pendingFor = [&](const QString &taskId) {
        return std::count_if(m_notifications->pending().cbegin(), m_notifications->pending().cend(),
                             [&](const auto &p) { return p.taskId == taskId; });
    };
    // Both reminders must be pending beforehand, otherwise the zero after the removal would prove
    // nothing.
    ASSERT_GT(pendingFor(removedTask), 0);
    ASSERT_GT(pendingFor(keptTask), 0);

    start.bloc->add(RemoveGardenPlantEvent{*start.second->id()});
    ASSERT_TRUE(settle(*start.bloc));
    // Both notes belong to the same garden and differ only in their plant, so a cancellation that
    // went by garden would also take the kept reminder and fail the next check.
    EXPECT_EQ(pendingFor(removedTask), 0);
    EXPECT_GT(pendingFor(keptTask), 0);
    EXPECT_EQ(localCount(u"garden_plants"_qs, u"id = %1"_qs.arg(*start.second->id())), 0);
    // The list follows through the watched query.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const auto *list = std::get_if<GardenListLoaded>(&start.bloc->state());
            return list && list->gardens.size() == 1 && list->gardens[0].gardenPlants().size() == 1;
        },
        5000));
    start.bloc->close();
}

TEST_F(GardenBlocCloudTest, AFailedEditShowsItsFailureAndThenTheGardensAsTheyWere)
{
    const qint64 garden = cloudGarden(u"Orchard"_qs);
    signIn(u"gb-failed-edit"_qs);
    auto bloc = gardenBloc();
    bloc->add(LoadGardensEvent{});
    const GardenListLoaded *before = waitForList(*bloc, 1);
    ASSERT_NE(before, nullptr);
    // The garden is copied out, because the list pointer refers to the bloc's state and the edit
    // below replaces that state.
    const hortana::domain::Garden shown = before->gardens.front();
    ASSERT_EQ(shown.id(), garden);

    QList<GardenState> states;
    bloc->listen(bloc.get(), [&](const GardenState &state) { states << state; });
    // A garden is stored only online: the edit fails.
    m_online = false;
    // Only the name is set, so copyWith keeps the id and the edit is aimed at the garden that is
    // shown.
    hortana::domain::Garden::Changes rename;
    rename.name = u"Renamed"_qs;
    bloc->add(EditGardenEvent{shown.copyWith(rename)});
    ASSERT_TRUE(settle(*bloc));

    // The last two states are read from the end, since others, such as a loading state, may come
    // before them.
    ASSERT_GE(states.size(), 2);
    EXPECT_TRUE(std::holds_alternative<GardenFailure>(states[states.size() - 2]))
        << "the failure comes first, for the message";
    const auto *after = std::get_if<GardenListLoaded>(&states.back());
    ASSERT_NE(after, nullptr) << "a page showing the garden does not stay on the loading state";
    ASSERT_EQ(after->gardens.size(), 1);
    // The old name shows that the refused rename was not left in the list.
    EXPECT_EQ(after->gardens.front().name(), u"Orchard"_qs);
}

TEST_F(GardenBlocCloudTest, PlantsReportedWithTheirGroupsReplaceTheirOwnAndLeaveTheOthers)
{
    TwoApples start;
    startWithTwoApples(u"gb-report"_qs, u"grouped"_qs, u"unread"_qs, start);
    if (HasFatalFailure())
        return;
    // Any state other than a list with one garden gives an empty result, so the wait below simply
    // goes on while the bloc is between lists.
    const auto plantsShown = [&] {
        const auto *list = std::get_if<GardenListLoaded>(&start.bloc->state());
        return list && list->gardens.size() == 1 ? list->gardens[0].gardenPlants() : QList<GardenPlant>();
    };
    // Both with the ids the cloud gave them (a new plant shows under a temporary one first).
    const auto holds = [&](const QList<GardenPlant> &plants, std::optional<qint64> id) {
        return std::any_of(plants.cbegin(), plants.cend(), [&](const GardenPlant &p) { return p.id() == id; });
    };
    // The wait compares ids as well as the number of plants: two plants may be shown while one
    // still has its temporary id, and a report under the final id would then find no plant to
    // replace.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        const QList<GardenPlant> plants = plantsShown();
        return plants.size() == 2 && holds(plants, start.first->id()) && holds(plants, start.second->id());
    }, 10000));

    // A reader that could read only one of them (the other's catalogue row not on the device
    // yet) reports it with its groups.
    GardenPlant::Fields withGroup = start.first->fields();
    // The fields are copied from the stored plant, id included, so the report matches the plant
    // already shown. Group 41 is set only here, and finding it later proves that the reported
    // version took its place.
    withGroup.groupIds = QList<qint64>{41};
    start.bloc->add(UpdateGardenPlantsEvent{start.garden, {GardenPlant(withGroup)}});
    ASSERT_TRUE(settle(*start.bloc));
    const QList<GardenPlant> shown = plantsShown();
    // The report names one plant of two. Taking it for the garden's whole content would leave a
    // single plant.
    ASSERT_EQ(shown.size(), 2) << "the plant the report lacks stays in the garden";
    for (const GardenPlant &plant : shown) {
        if (plant.id() == start.first->id())
            EXPECT_EQ(plant.fields().groupIds, QList<qint64>{41});
        else
            EXPECT_EQ(plant.id(), start.second->id());
    }
}

TEST_F(GardenBlocCloudTest, ABatchIsStoredInOneWriteEachPlantAnnouncedOrNoneOfItWhenARowIsRefused)
{
    const qint64 garden = cloudGarden(u"Orchard"_qs);
    signIn(u"gb-batch"_qs);
    addCatalogue({appleId});
    auto bloc = gardenBloc();
    bloc->add(LoadGardensEvent{});
    ASSERT_NE(waitForList(*bloc, 1), nullptr);
    // Offline, each stored plant leaves its row and an outbox entry on the device, so both tables
    // can be counted exactly.
    m_online = false;

    // A row the database refuses half-way through the batch: none of it stays.
    localSql(u"CREATE TRIGGER refuse_bad BEFORE INSERT ON garden_plants WHEN NEW.variant = 'bad' "
             "BEGIN SELECT RAISE(ABORT, 'refused'); END"_qs);
    // The outer optional tells whether the callback ran at all, the inner result whether the write
    // succeeded.
    std::optional<domain::Result<QList<GardenPlant>>> refused;
    QList<GardenState> states;
    bloc->listen(bloc.get(), [&](const GardenState &state) { states << state; });
    bloc->add(hortana::application::AddGardenPlantsEvent{
        {newPlant(garden, u"good"_qs), newPlant(garden, u"bad"_qs)},
        [&](const domain::Result<QList<GardenPlant>> &stored) { refused = stored; }});
    ASSERT_TRUE(settle(*bloc));
    ASSERT_TRUE(refused.has_value());
    EXPECT_FALSE(refused->has_value());
    EXPECT_EQ(localCount(u"garden_plants"_qs), 0) << "the good row went with the refused one";
    // The outbox must be empty too: an entry left for the good plant would later insert into the
    // cloud a plant the device does not have.
    EXPECT_EQ(localCount(u"pending_ops"_qs), 0);
    // The good plant must not be announced either, since its row was rolled back with the bad one.
    // Announcements may therefore go out only once the whole batch is stored.
    EXPECT_TRUE(std::none_of(states.cbegin(), states.cend(), [](const GardenState &s) {
        return std::holds_alternative<GardenPlantAddedSuccessfully>(s);
    }));
    EXPECT_TRUE(std::any_of(states.cbegin(), states.cend(),
                            [](const GardenState &s) { return std::holds_alternative<GardenFailure>(s); }));
    localSql(u"DROP TRIGGER refuse_bad"_qs);

    // The listener stays attached, so the states of the refused batch are dropped before the next
    // one is sent.
    states.clear();
    std::optional<domain::Result<QList<GardenPlant>>> stored;
    bloc->add(hortana::application::AddGardenPlantsEvent{
        {newPlant(garden, u"first"_qs), newPlant(garden, u"second"_qs), newPlant(garden, u"third"_qs)},
        [&](const domain::Result<QList<GardenPlant>> &result) { stored = result; }});
    ASSERT_TRUE(settle(*bloc));
    ASSERT_TRUE(stored.has_value() && stored->has_value());
    ASSERT_EQ((*stored)->size(), 3);
    QStringList announced;
    for (const GardenState &state : states)
        if (const auto *added = std::get_if<GardenPlantAddedSuccessfully>(&state))
            announced << added->gardenPlant.fields().variant.value_or(QString());
    EXPECT_EQ(announced, (QStringList{u"first"_qs, u"second"_qs, u"third"_qs})) << "each plant, in order";
    // Three announcements come before the list, so it is taken from the end and not from a fixed
    // position.
    const auto *list = std::get_if<GardenListLoaded>(&states.last());
    ASSERT_NE(list, nullptr) << "then the list with all of them in their garden";
    EXPECT_EQ(list->gardens[0].gardenPlants().size(), 3);
    // Three plants give three temporary ids and three outbox entries: the batch is one local
    // write, but each plant keeps a cloud insert of its own.
    EXPECT_EQ(localCount(u"garden_plants"_qs, u"id < 0"_qs), 3);
    EXPECT_EQ(localCount(u"pending_ops"_qs), 3) << "the cloud inserts wait in the outbox";
    bloc->close();
}

// A garden page of another user's garden reads it alone into the bloc and asks for the
// list when it closes: the home page behind it must get the own gardens back.
TEST_F(GardenBlocCloudTest, AGardenReadAloneGivesWayToTheListWhenTheListIsAskedForAgain)
{
    const qint64 garden = cloudGarden(u"Orchard"_qs);
    signIn(u"gb-read-alone"_qs);
    auto bloc = gardenBloc();
    bloc->add(LoadGardensEvent{});
    ASSERT_NE(waitForList(*bloc, 1), nullptr);

    // Reading one garden replaces the list state with GardenLoaded, although the garden is one of
    // the user's own.
    bloc->add(LoadGardenByIdEvent{garden});
    ASSERT_TRUE(QTest::qWaitFor([&] { return std::holds_alternative<GardenLoaded>(bloc->state()); }, 10000));
    EXPECT_EQ(std::get<GardenLoaded>(bloc->state()).garden.id(), garden);

    bloc->add(LoadGardensEvent{});
    // The bloc was last seen holding the single garden, so a list found here is a new one and not
    // the list from the start of the test.
    const GardenListLoaded *list = waitForList(*bloc, 1);
    ASSERT_NE(list, nullptr) << "the garden read alone stayed in place of the list";
    EXPECT_EQ(list->gardens.front().id(), garden);
}
