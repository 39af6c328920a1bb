// The garden animal page on a real device against the local cloud: a group of chickens stored
// through the garden animal repository opens with its catalogue animal read again, its note
// photo taken from the first note the note repository gives (pinned first, then newest) that
// has photos, and an edit saved through update into the row; a refused update changes nothing.
#include "integration/app_state/app_state_fixture.h"

#include "domain/core/db_failure.h"
#include "infrastructure/repositories/animal/animal_repository_supabase_impl.h"
#include "infrastructure/repositories/garden_animal/garden_animal_repository_supabase_impl.h"
#include "presentation/animals/garden_animal_detail_model.h"
#include "support/ui_harness.h"

#include <QSignalSpy>

namespace domain = hortana::domain;
namespace infrastructure = hortana::infrastructure;
using hortana::presentation::GardenAnimalDetailBackend;
using hortana::test::awaitTask;
using hortana::test::UiHarness;

namespace {

// Runs the page on real repositories, with two points the test controls: `refuseUpdate` turns
// updates into failures, and `errors` collects the lines the page logs. The installed backend
// captures the fixture, so it must not outlive it.
class GardenAnimalPageCloudTest : public hortana::test::AppStateTest
{
protected:
    void SetUp() override
    {
        AppStateTest::SetUp();
        gardenId = cloudGarden(u"Hühnerhof"_qs);
        signIn(u"garden-animal-page"_qs);
        animals = std::make_unique<infrastructure::AnimalRepositorySupabaseImpl>(*m_cloud);
        kept = std::make_unique<infrastructure::GardenAnimalRepositorySupabaseImpl>(*m_cloud);
        GardenAnimalDetailBackend backend;
        backend.loadAnimal = [this](qint64 id) { return animals->getOneById(id); };
        // The switch is read on each update, so a test can refuse one save and let the next
        // through on the same page. A refusal returns before the repository is reached. The record
        // is taken by value, so the coroutine owns it while it waits for the cloud.
        backend.update = [this](domain::GardenAnimal record) -> QCoro::Task<domain::UnitResult> {
            if (refuseUpdate)
                co_return domain::fail<domain::UpdateFailure>();
            co_return co_await kept->update(std::move(record));
        };
        backend.loadNotes = [this](domain::NotesFilter filter) { return m_notes->getNotes(std::move(filter)); };
        backend.error = [this](const QString &line) { errors.append(line); };
        hortana::presentation::installGardenAnimalDetailBackend(backend);
    }
    void TearDown() override
    {
        // The page goes first, while the backend and the cloud it may still be using exist; then
        // the backend, whose functions point into this fixture; the base class ends last.
        ui.reset();
        hortana::presentation::installGardenAnimalDetailBackend(std::nullopt);
        AppStateTest::TearDown();
    }

    // A note of the group with photos at `paths`, made `minutesAgo`.
    qint64 note(qint64 gardenAnimalId, bool pinned, int minutesAgo, const QStringList &paths)
    {
        // Written straight into the table because the test has to choose created_at itself, as the
        // notes are ordered by it. With minutesAgo = 30 the time is set 1800 seconds back. The
        // insert returns the new id, which the photos below need.
        const qint64 id = awaitTask(m_cloud->execute(
            hortana::infrastructure::CloudQuery::from(u"notes"_qs)
                .insert(domain::Json{{"title", "Stall"},
                                     {"pinned", pinned},
                                     {"gardenanimal_id", gardenAnimalId},
                                     {"garden_id", gardenId},
                                     {"created_at", QDateTime::currentDateTimeUtc().addSecs(-60 * minutesAgo)
                                                        .toString(Qt::ISODateWithMs).toStdString()}})
                .select(u"id"_qs)
                .single())).at("id").get<qint64>();
        // One insert after another, each awaited, so the photos are stored in the order of
        // `paths`.
        for (const QString &path : paths)
            (void)awaitTask(m_cloud->execute(hortana::infrastructure::CloudQuery::from(u"notesPhotos"_qs)
                                                 .insert(domain::Json{{"note_id", id}, {"photo_path", path.toStdString()}})
                                                 .select(u"id"_qs)
                                                 .single()));
        return id;
    }
    // The page shows a photo by its row id while the test knows only the path, so this translates
    // one into the other. The table name is quoted because PostgreSQL folds unquoted names to
    // lower case.
    QString photoIdOf(const QString &path)
    {
        return sqlValue(u"SELECT id FROM \"notesPhotos\" WHERE photo_path = '%1'"_qs.arg(path));
    }

    qint64 gardenId = 0;
    bool refuseUpdate = false;
    QStringList errors;
    std::unique_ptr<infrastructure::AnimalRepositorySupabaseImpl> animals;
    std::unique_ptr<infrastructure::GardenAnimalRepositorySupabaseImpl> kept;
    // A pointer, so the harness can be made after the rows are stored and destroyed before the
    // backend is removed.
    std::unique_ptr<UiHarness> ui;
};

} // namespace

TEST_F(GardenAnimalPageCloudTest, AStoredGroupShowsItsFiguresAndNotePhotoAndSavesItsEdit)
{
    const qint64 chickenId = sqlValue(u"SELECT id FROM animals WHERE slug = 'chicken'"_qs).toLongLong();
    // toLongLong gives 0 for an empty or unreadable answer, so a catalogue without this animal
    // stops the test here.
    ASSERT_GT(chickenId, 0);
    domain::GardenAnimal group;
    group.gardenId = gardenId;
    group.animalId = chickenId;
    group.count = 3;
    group.nickname = u"Hofhühner"_qs;
    // Amount and price for a single animal: 200 eggs at 0.5 €. The page multiplies by the count,
    // as it does with the cost and minutes set below.
    group.productOverrides = {{u"eggs"_qs, 200.0, 0.5}};
    group.ownCostPerYear = domain::Number(qint64(40));
    group.ownLaborMinutesPerYear = 2400;
    const domain::Result<domain::GardenAnimal> stored = awaitTask(kept->insert(group));
    ASSERT_TRUE(stored.has_value());
    // The rest of the test works on what insert gives back: the id ties the notes to the group,
    // and the catalogue animal supplies the expected name and products.
    ASSERT_TRUE(stored->id && stored->animal);
    // The new row's id is part of each path, so photoIdOf, which searches by path alone, does not
    // meet photos of another group.
    const QString prefix = u"animal-page/"_qs + QString::number(*stored->id) + u'/';
    // Pinned first, then the newest; a note without photos is passed over.
    note(*stored->id, false, 1, {prefix + u"newest.jpg"_qs});
    note(*stored->id, true, 30, {});
    // The notes are gone through as pinned 30 minutes old, pinned 60 minutes old, unpinned 1
    // minute old. The first has no photos, so the second supplies the picture, and of its two
    // photos pinned-1.jpg is expected.
    note(*stored->id, true, 60, {prefix + u"pinned-1.jpg"_qs, prefix + u"pinned-2.jpg"_qs});

    // Made only now, so that the page finds the group and its notes already stored on its first
    // load.
    ui = std::make_unique<UiHarness>();
    ASSERT_TRUE(ui->loadPage(u"Hortana.Animals"_qs, u"GardenAnimalDetailPage"_qs,
                             {{u"gardenAnimal"_qs, QVariant::fromValue(*stored)}}, {1000, 800}))
        << ui->errors().join(u'\n').toStdString();
    QObject *page = ui->object(u"gardenAnimalDetailPage"_qs);
    // The text form of SIGNAL is used because the page is known here only as a QObject, so there
    // is no C++ member to point to.
    QSignalSpy closed(page, SIGNAL(closedWith(bool)));
    ASSERT_TRUE(UiHarness::waitFor([&] {
        QQuickItem *photo = ui->item(u"gardenAnimalNotePhoto"_qs);
        return photo && photo->isVisible();
    }));
    EXPECT_EQ(ui->item(u"gardenAnimalNotePhoto"_qs)->property("photoId").toString(), photoIdOf(prefix + u"pinned-1.jpg"_qs));

    // A label that is missing gives an empty text, so a comparison fails with a message instead of
    // crashing, and the function can be polled in waitFor.
    const auto value = [&](const QString &key) {
        QQuickItem *label = ui->item(u"gardenAnimalValue_"_qs + key);
        return label ? label->property("text").toString() : QString();
    };
    // Eggs 200 × 0.5 € × 3 = 300 € and the manure at the catalogue's amount and price; cost
    // 40 € × 3 = 120 €; labour 2400 min × 3 = 120 h.
    const domain::Animal &chicken = *stored->animal;
    EXPECT_EQ(value(u"tCOSTS"_qs), u"120 €"_qs);
    // The expected text is computed from the stored record, since the manure's share comes from
    // the catalogue. The lower bound after it holds the part that is known, the 300 € from the
    // eggs.
    EXPECT_EQ(value(u"tYIELD"_qs), QString::number(std::llround(stored->totalRevenuePerYear())) + u" €"_qs);
    EXPECT_GE(stored->totalRevenuePerYear(), 300.0);
    EXPECT_EQ(value(u"tLABOR_EFFORT"_qs), u"120 h"_qs);
    EXPECT_EQ(value(u"tANIMALS"_qs), chicken.nameCommon);
    EXPECT_EQ(ui->items(u"gardenAnimalProductRow"_qs).size(), chicken.products.size());
    // The first product row is the eggs, with the amount for the whole group: 200 × 3 = 600.
    EXPECT_EQ(ui->items(u"gardenAnimalProductAmount"_qs).at(0)->property("text").toString(), u"600"_qs);
    ui->screenshot(u"animals/garden_animal_page_cloud"_qs);

    // A refused update: logged, nothing changes.
    refuseUpdate = true;
    ASSERT_TRUE(ui->click(u"gardenAnimalEdit"_qs));
    ASSERT_NE(ui->waitForPopup(u"addGardenAnimalDialog"_qs), nullptr);
    // The dialog is confirmed without a change, so the refused update is the only thing that can
    // put a line into `errors`.
    ASSERT_TRUE(ui->click(u"addGardenAnimalButton"_qs));
    ASSERT_TRUE(UiHarness::waitFor([&] { return !errors.isEmpty(); }));
    EXPECT_EQ(errors.last(), u"Update garden animal failed: UpdateFailure"_qs);

    // A saved one goes into the row and shows at once.
    refuseUpdate = false;
    // The dialog of the first attempt has to be gone before Edit is pressed again.
    ASSERT_TRUE(UiHarness::waitFor([&] { return ui->openPopupNames().isEmpty(); }));
    ASSERT_TRUE(ui->click(u"gardenAnimalEdit"_qs));
    ASSERT_NE(ui->waitForPopup(u"addGardenAnimalDialog"_qs), nullptr);
    QQuickItem *count = ui->item(u"countFieldInput"_qs);
    ASSERT_TRUE(ui->click(count));
    // The old 3 is selected and deleted first; typed beside it, the 5 would make 35 or 53.
    ui->key(Qt::Key_A, Qt::ControlModifier);
    ui->key(Qt::Key_Delete);
    ASSERT_TRUE(ui->type(count, u"5"_qs));
    ASSERT_TRUE(ui->click(u"addGardenAnimalButton"_qs));
    ASSERT_TRUE(UiHarness::waitFor([&] { return value(u"tCOUNT"_qs) == u"5"_qs; }));
    // The page and the row are awaited separately, as the new figure on screen does not prove that
    // it has been stored.
    ASSERT_TRUE(UiHarness::waitFor([&] {
        return sqlValue(u"SELECT count FROM gardenanimals WHERE id = %1"_qs.arg(*stored->id)) == u"5"_qs;
    }));
    EXPECT_EQ(sqlValue(u"SELECT last_edit IS NOT NULL FROM gardenanimals WHERE id = %1"_qs.arg(*stored->id)), u"t"_qs);
    // Only the count was edited, but the overrides must still be in the row: an update that
    // dropped them would lose the group's own egg figures.
    EXPECT_TRUE(sqlValue(u"SELECT product_overrides::text FROM gardenanimals WHERE id = %1"_qs.arg(*stored->id))
                    .contains(u"\"eggs\""_qs));
    // Leaving after a saved edit reports true to the page that opened this one, and does so
    // exactly once.
    ASSERT_TRUE(ui->click(u"gardenAnimalBack"_qs));
    ASSERT_EQ(closed.size(), 1);
    EXPECT_TRUE(closed.at(0).at(0).toBool());
}
