// Saving a finished pruning coach run on a real device (database file, note and event
// repositories) against the local cloud: the protocol note with its photos and, for a known
// plant, a "pruning" event that makes the plant pruned this season; no user, a double press,
// a run without a plant and a note store that fails.
#include "integration/app_state/app_state_fixture.h"
#include "integration/app_state/forwarding_note_repository.h"

#include "application/note/note_bloc.h"
#include "application/pruning/pruning_coach_cubit.h"
#include "domain/core/note_failure.h"
#include "infrastructure/db/garden_plant_events_dao.h"
#include "infrastructure/repositories/garden_plant_event/garden_plant_event_repository_impl.h"
#include "presentation/pruning/pruning_coach_page_model.h"
#include "services/statistics/season_care_tasks.h"

#include <QCoroSignal>
#include <QImage>
#include <QSignalSpy>

namespace application = hortana::application;
namespace domain = hortana::domain;
namespace infrastructure = hortana::infrastructure;
using hortana::presentation::PruningCoachPageModel;
using hortana::test::awaitTask;

namespace {

// The real note store, whose next `failures` adds of a note are refused.
class FailingNoteAdds final : public hortana::test::ForwardingNoteRepository
{
public:
    using ForwardingNoteRepository::ForwardingNoteRepository;
    int failures = 0;

    QCoro::Task<domain::Result<domain::Note>> addNote(domain::Note n) override
    {
        if (failures > 0) {
            --failures;
            return refused();
        }
        return m_real.addNote(std::move(n));
    }

private:
    static QCoro::Task<domain::Result<domain::Note>> refused()
    {
        co_return domain::fail<domain::note::ServerFailure>(u"The note store is full"_qs);
    }
};

class PruningProtocolSaveTest : public hortana::test::AppStateTest
{
protected:
    void SetUp() override
    {
        AppStateTest::SetUp();
        gardenId = cloudGarden(u"Orchard"_qs);
        signIn(u"pruning-protocol"_qs);
        addCatalogue({7});
        domain::PlantArgs args;
        args.growtype = u"B"_qs;
        args.edibility_rating_zd = domain::Number(8.0);
        domain::GardenPlant::Fields f;
        f.gardenId = gardenId;
        f.plant = domain::Plant(7, u"Apple"_qs, u"Malus domestica"_qs, args);
        f.germYear = QDate::currentDate().year() - 3;
        const auto stored = awaitTask(m_gardens->addGardenPlant(domain::GardenPlant(f)));
        ASSERT_TRUE(stored.has_value() && stored->id());
        tree = *stored;
        domain::Garden::Fields g;
        g.id = gardenId;
        g.name = u"Orchard"_qs;
        g.gardenPlants = {tree};
        garden = domain::Garden(g);

        dao = std::make_unique<infrastructure::GardenPlantEventsDao>(*m_database);
        events = std::make_unique<infrastructure::GardenPlantEventRepositoryImpl>(*dao, *m_cloud);
        failingNotes = std::make_unique<FailingNoteAdds>(*m_notes);
        application::NoteBloc::Dependencies deps;
        deps.notes = failingNotes.get();
        deps.reminders = reminders();
        deps.userId = [this] { return userId(); };
        deps.isOnline = [] { return true; };
        deps.translate = [](const QString &key, const QVariantMap &) { return key; };
        deps.photos = m_notePhotos.get();
        bloc = std::make_unique<application::NoteBloc>(std::move(deps));
    }
    void TearDown() override
    {
        if (model)
            (void)saveSettled();
        model.reset();
        PruningCoachPageModel::install(std::nullopt);
        // The bloc's reload after an added note ends before the bloc goes.
        if (bloc)
            (void)settle(*bloc);
        bloc.reset();
        failingNotes.reset();
        events.reset();
        dao.reset();
        AppStateTest::TearDown();
    }

    // A finished run for `gardenPlantId` (none: a run without a plant) with `photos` photos.
    void finishedRun(std::optional<qint64> gardenPlantId, int photos)
    {
        PruningCoachPageModel::Sources s;
        s.gardens = [this] { return application::GardenState{application::GardenListLoaded{{garden}}}; };
        s.now = [] { return QDateTime::currentDateTime(); };
        // Keys as texts; the failure text keeps its slot for the message.
        s.texts = [](const QString &key, const QVariantMap &) {
            return key == u"tERROR_SAVING_NOTE" ? key + u": {}"_qs : key;
        };
        s.userId = [this] { return signedOut ? QString() : userId(); };
        s.addNote = [this](application::AddNoteRequested request) -> QCoro::Task<std::optional<QString>> {
            ++notesSent;
            const QString id = request.note.id;
            QSignalSpy finished(bloc.get(), &application::NoteBloc::addFinished);
            bloc->add(std::move(request));
            while (true) {
                for (const QList<QVariant> &args : std::as_const(finished)) {
                    if (args.value(0).toString() == id)
                        co_return args.value(1).toBool() ? std::nullopt : std::optional<QString>(args.value(2).toString());
                }
                co_await qCoro(bloc.get(), &application::NoteBloc::addFinished);
            }
        };
        s.nextEventId = [this]() -> QCoro::Task<qint64> { co_return co_await events->getNextLocalId(); };
        s.addEvent = [this](domain::GardenPlantEvent event) -> QCoro::Task<std::optional<QString>> {
            const auto added = co_await events->addEvent(std::move(event));
            if (added)
                co_return std::nullopt;
            co_return u"refused"_qs;
        };
        s.show = [this](hortana::app::SnackBar bar) { messages.append(bar.text); };
        PruningCoachPageModel::install(s);
        model = std::make_unique<PruningCoachPageModel>();
        if (gardenPlantId)
            model->setGardenPlantId(*gardenPlantId);
        model->setMode(u"young"_qs);
        model->start();
        application::PruningCoachCubit *run = model->run();
        ASSERT_NE(run, nullptr);
        const QStringList photoChecks{u"photo_before"_qs};
        for (int i = 0; i < photos; ++i) {
            QImage image(64, 48, QImage::Format_RGB32);
            image.fill(QColor::fromHsv(40 * i, 200, 200));
            const QString path = m_dir.filePath(u"cut-%1.jpg"_qs.arg(i));
            ASSERT_TRUE(image.save(path, "JPEG"));
            photoFiles.append(path);
        }
        // The before photo on the intro, the after photo on the finale, a third in between
        // where a table has none (the answers only count photo checks).
        if (photos > 0)
            run->setPhoto(u"photo_before"_qs, photoFiles[0]);
        while (!run->state().isLast())
            run->next();
        if (photos > 1)
            run->setPhoto(u"photo_after"_qs, photoFiles[1]);
        run->next();
        ASSERT_TRUE(model->finished());
    }
    bool saveSettled() const
    {
        return QTest::qWaitFor([this] { return !model->saving(); }, 30000);
    }
    [[nodiscard]] qint64 cloudNotes() const
    {
        return sqlValue(u"SELECT count(*) FROM public.notes WHERE user_id = '%1'"_qs.arg(userId())).toLongLong();
    }
    [[nodiscard]] qint64 cloudPrunings() const
    {
        return sqlValue(u"SELECT count(*) FROM public.\"gardenPlant_events\" WHERE gardenplant_id = %1 AND type = 'pruning'"_qs
                            .arg(*tree.id()))
            .toLongLong();
    }

    qint64 gardenId = 0;
    domain::GardenPlant tree{domain::GardenPlant::Fields{}};
    domain::Garden garden{domain::Garden::Fields{}};
    std::unique_ptr<infrastructure::GardenPlantEventsDao> dao;
    std::unique_ptr<infrastructure::GardenPlantEventRepositoryImpl> events;
    std::unique_ptr<FailingNoteAdds> failingNotes;
    std::unique_ptr<application::NoteBloc> bloc;
    std::unique_ptr<PruningCoachPageModel> model;
    QStringList photoFiles;
    QStringList messages;
    bool signedOut = false;
    int notesSent = 0;
};

} // namespace

// A run of the apple tree: the private protocol note, titled with the cut, with its two
// photos, and a "pruning" event in the cloud that makes the plant pruned this season; a second
// press while saving, and one after, store nothing more.
TEST_F(PruningProtocolSaveTest, TheProtocolNoteAndThePruningEventAreStoredOnceAndThePlantIsPruned)
{
    finishedRun(tree.id(), 2);
    ASSERT_FALSE(HasFatalFailure());
    model->save();
    model->save();
    EXPECT_TRUE(model->saving());
    ASSERT_TRUE(saveSettled());
    EXPECT_TRUE(model->saved());
    model->save();
    EXPECT_EQ(notesSent, 1) << "a double press saves once";
    EXPECT_EQ(messages, QStringList{u"tPRUNE_SAVED_NOTE"_qs});

    EXPECT_EQ(cloudNotes(), 1);
    const QString where = u"user_id = '%1'"_qs.arg(userId());
    EXPECT_EQ(sqlValue(u"SELECT is_public::text FROM public.notes WHERE "_qs + where), u"false");
    const QString title = sqlValue(u"SELECT title FROM public.notes WHERE "_qs + where);
    EXPECT_TRUE(title.startsWith(u"tPRUNE_PROTOCOL_TITLE_YOUNG · "_qs)) << title.toStdString();
    EXPECT_TRUE(sqlValue(u"SELECT note FROM public.notes WHERE "_qs + where).startsWith(u"# tPRUNE_PROTOCOL_TITLE_YOUNG – "_qs));
    EXPECT_EQ(sqlValue(u"SELECT \"gardenPlant_id\"::text FROM public.notes WHERE "_qs + where), QString::number(*tree.id()));
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return sqlValue(u"SELECT count(*) FROM public.\"notesPhotos\" p JOIN public.notes n ON n.id = p.note_id WHERE n."_qs + where)
                   .toLongLong() == 2;
    }, 30000)) << "the note's photo and one further photo";

    EXPECT_EQ(cloudPrunings(), 1);
    const auto local = awaitTask(events->getEventsForPlant(*tree.id(), 20, 0, false));
    ASSERT_TRUE(local.has_value());
    EXPECT_TRUE(hortana::services::SeasonCareTasks::isPrunedThisSeason(garden, *local, QDateTime::currentDateTime()));
}

// Without a signed-in user nothing is sent and the user is told; signed in again, the same
// run saves. A run without a plant saves its note and adds no event.
TEST_F(PruningProtocolSaveTest, NoUserSendsNothingAndARetrySavesARunWithoutAPlantHasNoEvent)
{
    finishedRun(std::nullopt, 0);
    ASSERT_FALSE(HasFatalFailure());
    signedOut = true;
    model->save();
    ASSERT_TRUE(saveSettled());
    EXPECT_FALSE(model->saved());
    EXPECT_EQ(messages, QStringList{u"tPRUNE_SAVE_NO_USER"_qs});
    EXPECT_EQ(notesSent, 0);

    signedOut = false;
    model->save();
    ASSERT_TRUE(saveSettled());
    EXPECT_TRUE(model->saved());
    EXPECT_EQ(cloudNotes(), 1);
    EXPECT_EQ(sqlValue(u"SELECT coalesce(\"gardenPlant_id\"::text, 'none') FROM public.notes WHERE user_id = '%1'"_qs.arg(userId())),
              u"none");
    EXPECT_EQ(cloudPrunings(), 0);
    EXPECT_EQ(localCount(u"garden_plant_events"_qs), 0);
}

// A note the store refuses is not "saved": the bloc's message shows, the button can be pressed
// again, and the retry stores the note and the event once.
TEST_F(PruningProtocolSaveTest, ARefusedNoteIsNotSavedAndARetryStoresItOnce)
{
    finishedRun(tree.id(), 0);
    ASSERT_FALSE(HasFatalFailure());
    failingNotes->failures = 1;
    model->save();
    ASSERT_TRUE(saveSettled());
    EXPECT_FALSE(model->saved());
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(u"The note store is full"_qs)) << messages[0].toStdString();
    EXPECT_EQ(cloudPrunings(), 0) << "no event for a protocol that is not stored";

    model->save();
    ASSERT_TRUE(saveSettled());
    EXPECT_TRUE(model->saved());
    EXPECT_EQ(cloudNotes(), 1);
    EXPECT_EQ(cloudPrunings(), 1);
}
