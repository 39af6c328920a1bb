// The garden bloc over the real garden repository, a real database file and the
// local cloud: offline adds, the first expansion, an early selection, awards
// written only on a real change, and the reminders a removal cancels.
#include "integration/app_state/app_state_fixture.h"

#include "domain/plant/plant.h"

#include <QUuid>

using hortana::application::AddGardenPlantEvent;
using hortana::application::GardenListLoaded;
using hortana::application::GardenPlantAddedSuccessfully;
using hortana::application::GardenState;
using hortana::application::LoadGardensEvent;
using hortana::application::RemoveGardenPlantEvent;
using hortana::application::SetSelectedGardenByIdEvent;
using hortana::application::UpdateGardenAwardsEvent;
using hortana::domain::GardenPlant;
using hortana::test::awaitTask;
namespace domain = hortana::domain;
namespace db = hortana::infrastructure::db;

namespace {

constexpr qint64 appleId = 7;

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
    bloc->listen(bloc.get(), [&](const GardenState &state) { states << state; });
    m_online = false;
    bloc->add(AddGardenPlantEvent{newPlant(garden, u"offline"_qs)});
    ASSERT_TRUE(settle(*bloc));

    ASSERT_GE(states.size(), 2);
    const auto *added = std::get_if<GardenPlantAddedSuccessfully>(&states[0]);
    ASSERT_NE(added, nullptr) << "the first state names the stored plant";
    ASSERT_TRUE(added->gardenPlant.id().has_value());
    EXPECT_LT(*added->gardenPlant.id(), 0);
    EXPECT_EQ(added->gardenPlant.gardenId(), garden);
    const auto *list = std::get_if<GardenListLoaded>(&states[1]);
    ASSERT_NE(list, nullptr) << "then the list with the plant in its garden";
    ASSERT_EQ(list->gardens.size(), 1);
    const QList<GardenPlant> &plants = list->gardens[0].gardenPlants();
    ASSERT_EQ(plants.size(), 1);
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
    EXPECT_EQ(four->expandedIds, QSet<qint64>{*four->gardens.front().id()});

    // A second device of the same user with three gardens shows all three expanded.
    localSql(u"DELETE FROM gardens WHERE id = %1"_qs.arg(*four->gardens.back().id()));
    auto fresh = gardenBloc();
    fresh->add(LoadGardensEvent{});
    const GardenListLoaded *three = waitForList(*fresh, 3);
    ASSERT_NE(three, nullptr);
    QSet<qint64> all;
    for (const auto &garden : three->gardens)
        all.insert(*garden.id());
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
    bloc->add(SetSelectedGardenByIdEvent{second});
    bloc->add(LoadGardensEvent{});
    const GardenListLoaded *list = waitForList(*bloc, 2);
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->selectedGarden.has_value()) << "the pending selection is applied";
    EXPECT_EQ(list->selectedGarden->id(), second);

    // An unknown id changes nothing.
    bloc->add(SetSelectedGardenByIdEvent{987654321});
    ASSERT_TRUE(settle(*bloc));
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
    EXPECT_EQ(storedAwards(), before);

    bloc->add(UpdateGardenAwardsEvent{garden, {u"a"_qs, u"c"_qs}});
    ASSERT_TRUE(settle(*bloc));
    EXPECT_TRUE(storedAwards().contains(u"\"c\""_qs)) << storedAwards().toStdString();
    EXPECT_FALSE(storedAwards().contains(u"\"b\""_qs));
    bloc->close();
}

TEST_F(GardenBlocCloudTest, RemovingAGardenPlantCancelsTheRemindersOfItsNotesOnly)
{
    const qint64 garden = cloudGarden(u"Reminders"_qs);
    signIn(u"gb-remind"_qs);
    addCatalogue({appleId});
    auto bloc = gardenBloc();
    bloc->add(LoadGardensEvent{});
    ASSERT_NE(waitForList(*bloc, 1), nullptr);
    const auto kept = awaitTask(m_gardens->addGardenPlant(newPlant(garden, u"kept"_qs)));
    const auto removed = awaitTask(m_gardens->addGardenPlant(newPlant(garden, u"removed"_qs)));
    ASSERT_TRUE(kept && removed);

    auto noteWithTask = [&](qint64 gardenPlantId) {
        domain::Note note;
        note.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
        note.userId = userId();
        note.title = u"Prune"_qs;
        note.createdAt = QDateTime::currentDateTime();
        note.gardenId = QString::number(garden);
        note.gardenPlantId = QString::number(gardenPlantId);
        note.task = domain::NoteTask{QString(), note.id, false, QDateTime::currentDateTime().addDays(3),
                                     QDateTime::currentDateTime().addDays(2), domain::RepeatInterval::none,
                                     QDateTime::currentDateTimeUtc()};
        const auto stored = awaitTask(m_notes->addNote(note));
        EXPECT_TRUE(stored.has_value());
        EXPECT_TRUE(stored->task.has_value());
        m_notifications->scheduleTaskReminder(*stored->task, *stored->title);
        return stored->task->id;
    };
    const QString keptTask = noteWithTask(*kept->id());
    const QString removedTask = noteWithTask(*removed->id());
    auto pendingFor = [&](const QString &taskId) {
        return std::count_if(m_notifications->pending().cbegin(), m_notifications->pending().cend(),
                             [&](const auto &p) { return p.taskId == taskId; });
    };
    ASSERT_GT(pendingFor(removedTask), 0);
    ASSERT_GT(pendingFor(keptTask), 0);

    bloc->add(RemoveGardenPlantEvent{*removed->id()});
    ASSERT_TRUE(settle(*bloc));
    EXPECT_EQ(pendingFor(removedTask), 0);
    EXPECT_GT(pendingFor(keptTask), 0);
    EXPECT_EQ(localCount(u"garden_plants"_qs, u"id = %1"_qs.arg(*removed->id())), 0);
    // The list follows through the watched query.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const auto *list = std::get_if<GardenListLoaded>(&bloc->state());
            return list && list->gardens.size() == 1 && list->gardens[0].gardenPlants().size() == 1;
        },
        5000));
    bloc->close();
}
