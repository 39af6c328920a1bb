// The garden animal page as a user sees it: its figures (net, costs, labour and wage, the
// group's amounts), the one- and two-column layouts, a record whose animal is missing, the
// note photo in the header, and the changed flag a saved or failed edit leaves behind.
#include "presentation/animals/garden_animal_detail_model.h"
#include "domain/core/db_failure.h"
#include "support/ui_harness.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace hortana;
using namespace hortana::presentation;
using hortana::test::UiHarness;

namespace {

// The catalogue animal behind the figures below. One sheep yields 2.5 kg × 24 € = 60 €, costs 100
// € and takes 600 minutes, or 10 hours, a year. The tests multiply these by the group's count, so
// a changed number here moves their expected texts.
domain::Animal sheep()
{
    domain::Animal a;
    a.id = 21;
    a.nameCommon = u"Schaf"_qs;
    a.family = u"Bovidae"_qs;
    a.laborMinutesPerYear = 600;
    a.feedCostPerYear = domain::Number(qint64(100));
    domain::AnimalProduct cheese;
    cheese.type = u"cheese"_qs;
    cheese.amountPerYear = 2.5;
    cheese.unit = u"kg"_qs;
    cheese.valuePerUnit = 24;
    cheese.gramPerUnit = 1000;
    // With 3.65 the calorie figure comes out whole for a group of three: 2.5 kg × 1000 g × 3.65 ×
    // 3 / 365 days = 75.
    cheese.calPerG = 3.65;
    domain::AnimalProduct wool;
    wool.type = u"wool"_qs;
    wool.amountPerYear = 100;
    wool.unit = u"pcs"_qs;
    wool.edible = false;
    a.products = {cheese, wool};
    return a;
}

domain::GardenAnimal flock(qint64 count)
{
    domain::GardenAnimal g;
    g.id = 77;
    g.gardenId = 5;
    g.animalId = 21;
    g.animal = sheep();
    g.count = count;
    g.nickname = u"Die Wolligen"_qs;
    g.moreInfo = domain::Json::parse(R"({"Weide":"Süd"})");
    return g;
}

// Keeps the order of the ids, because the header is expected to show the first photo of a note. An
// empty list gives a note without photos.
domain::Note noteWith(const QStringList &photoIds)
{
    domain::Note note;
    for (const QString &id : photoIds) {
        domain::NotePhoto photo;
        photo.id = id;
        note.photos.append(photo);
    }
    return note;
}

// SetUp installs a backend whose functions answer from the members below and log what they were
// asked for. A test therefore sets notes, localized or refuseUpdate first, loads the page, and
// then reads animalLookups, updates, filters and errors to see what the page requested.
class GardenAnimalDetailPageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GardenAnimalDetailBackend backend;
        // None of these coroutines awaits anything and a QCoro task starts eagerly, so a call has
        // been logged and answered by the time the caller holds the task.
        backend.loadAnimal = [this](qint64 id) -> QCoro::Task<domain::Result<domain::Animal>> {
            animalLookups.append(id);
            if (!localized)
                co_return domain::fail<domain::UnexpectedFailure>();
            co_return *localized;
        };
        backend.update = [this](domain::GardenAnimal record) -> QCoro::Task<domain::UnitResult> {
            // Logged before the refusal is decided, so updates counts refused saves as well as
            // accepted ones.
            updates.append(record);
            if (refuseUpdate)
                co_return domain::fail<domain::UpdateFailure>();
            co_return domain::Unit{};
        };
        backend.loadNotes = [this](domain::NotesFilter filter) -> QCoro::Task<domain::Result<QList<domain::Note>>> {
            filters.append(filter);
            co_return notes;
        };
        backend.error = [this](const QString &line) { errors.append(line); };
        installGardenAnimalDetailBackend(backend);
    }
    // The installed functions capture this, so they are withdrawn while the fixture still exists;
    // a later test must not reach into a destroyed one.
    void TearDown() override { installGardenAnimalDetailBackend(std::nullopt); }

    // Gives an empty text both for a label that does not exist and for a hidden one. A test that
    // must tell these apart asks ui.item directly and compares with nullptr.
    QString value(const QString &labelKey) const
    {
        QQuickItem *label = ui.item(u"gardenAnimalValue_"_qs + labelKey);
        return label && label->isVisible() ? label->property("text").toString() : QString();
    }
    // Unlike value, this dereferences the label at once, so the label has to exist by then. The
    // name has the form #rrggbb in lower case, which is how the expected colours are written.
    QString colourOf(const QString &labelKey) const
    {
        return ui.item(u"gardenAnimalValue_"_qs + labelKey)->property("color").value<QColor>().name();
    }

    UiHarness ui;
    std::optional<domain::Animal> localized = sheep();
    // Read anew at each update, so a test can switch between refusal and success while the page
    // stays open.
    bool refuseUpdate = false;
    QList<qint64> animalLookups;
    QList<domain::GardenAnimal> updates;
    QList<domain::NotesFilter> filters;
    QList<domain::Note> notes;
    QStringList errors;
};

} // namespace

TEST_F(GardenAnimalDetailPageTest, TheFiguresOfAGroupInTwoColumns)
{
    // The first note has no photos and has to be passed over, and the third would win if the last
    // match counted; only photo-b1 fits the rule.
    notes = {noteWith({}), noteWith({u"photo-b1"_qs, u"photo-b2"_qs}), noteWith({u"photo-c1"_qs})};
    ASSERT_TRUE(ui.loadPage(u"Hortana.Animals"_qs, u"GardenAnimalDetailPage"_qs,
                            {{u"gardenAnimal"_qs, QVariant::fromValue(flock(3))}}, {1000, 800}))
        << ui.errors().join(u'\n').toStdString();
    ASSERT_TRUE(UiHarness::waitFor([&] { return ui.item(u"gardenAnimalValue_tNET"_qs) != nullptr; }));
    EXPECT_TRUE(ui.item(u"gardenAnimalTwoColumns"_qs)->isVisible());
    EXPECT_EQ(ui.item(u"gardenAnimalTitle"_qs)->property("text").toString(), u"Die Wolligen"_qs);
    // Revenue 2.5 kg × 24 € × 3 = 180, cost 100 € × 3 = 300, labour 600 min × 3 = 30 h.
    EXPECT_EQ(value(u"tYIELD"_qs), u"180 €"_qs);
    EXPECT_EQ(value(u"tCOSTS"_qs), u"300 €"_qs);
    EXPECT_EQ(value(u"tNET"_qs), u"-120 €"_qs);
    EXPECT_EQ(colourOf(u"tNET"_qs), u"#f44336"_qs);
    EXPECT_EQ(value(u"tLABOR_EFFORT"_qs), u"30 h"_qs);
    // The wage divides the net by the group's hours: -120 € / 30 h = -4.0 €/h, with one decimal
    // kept even when it is zero.
    EXPECT_EQ(value(u"tHOURLY_WAGE"_qs), u"-4.0 €/h"_qs);
    EXPECT_EQ(colourOf(u"tHOURLY_WAGE"_qs), u"#f44336"_qs);
    EXPECT_EQ(value(u"tKCAL_PER_DAY"_qs), QString::number(std::llround(2.5 * 1000 * 3.65 * 3 / 365)));
    const QList<QQuickItem *> amounts = ui.items(u"gardenAnimalProductAmount"_qs);
    ASSERT_EQ(amounts.size(), 2);
    EXPECT_EQ(amounts[0]->property("text").toString(), u"7.5 kg"_qs);
    // 100 × 3 = 300; the unit pcs is left out of the text.
    EXPECT_EQ(amounts[1]->property("text").toString(), u"300"_qs);
    const QList<QQuickItem *> money = ui.items(u"gardenAnimalProductMoney"_qs);
    EXPECT_TRUE(money[0]->isVisible());
    EXPECT_EQ(money[0]->property("text").toString(), u"180 €"_qs);
    // An amount without a price earns nothing.
    EXPECT_FALSE(money[1]->isVisible());
    EXPECT_EQ(ui.items(u"gardenAnimalCustomRow"_qs).size(), 1);
    // The note photo: the first photo of the first note that has photos, asked for by the group's id.
    ASSERT_TRUE(UiHarness::waitFor([&] { return ui.item(u"gardenAnimalNotePhoto"_qs)->isVisible(); }));
    EXPECT_EQ(ui.item(u"gardenAnimalNotePhoto"_qs)->property("photoId").toString(), u"photo-b1"_qs);
    ASSERT_EQ(filters.size(), 1);
    EXPECT_EQ(filters[0].gardenanimalId, std::optional<QString>(u"77"_qs));
    EXPECT_FALSE(filters[0].plantComments);
    EXPECT_EQ(animalLookups, QList<qint64>{21});
    QQuickItem *header = ui.item(u"gardenAnimalHeader"_qs);
    // 10/16 of the width, capped at 40 % of the window's height of 800, that is 320; the cap takes
    // over once the header is wider than 512.
    EXPECT_NEAR(header->height(), std::min(header->width() * 10 / 16, 0.4 * 800), 1e-9);
    EXPECT_EQ(ui.items(u"animalProductBadge"_qs).size(), 2);
    ui.screenshot(u"animals/garden_animal_page_wide"_qs);
    EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();

    // Exactly 700 wide: one column.
    ui.window()->setWidth(700);
    ASSERT_TRUE(UiHarness::waitFor([&] { return ui.item(u"gardenAnimalOneColumn"_qs)->isVisible(); }));
    EXPECT_FALSE(ui.item(u"gardenAnimalTwoColumns"_qs)->isVisible());
    ui.screenshot(u"animals/garden_animal_page_narrow"_qs);
}

// Zero multiplies through yield, costs, net and calories, which still show as 0, while labour
// effort and wage have no label at all: with 0 hours there is nothing to divide the net by.
TEST_F(GardenAnimalDetailPageTest, ACountOfZeroMakesEveryFigureZero)
{
    ASSERT_TRUE(ui.loadPage(u"Hortana.Animals"_qs, u"GardenAnimalDetailPage"_qs,
                            {{u"gardenAnimal"_qs, QVariant::fromValue(flock(0))}}, {600, 800}));
    ASSERT_TRUE(UiHarness::waitFor([&] { return ui.item(u"gardenAnimalValue_tNET"_qs) != nullptr; }));
    EXPECT_EQ(value(u"tYIELD"_qs), u"0 €"_qs);
    EXPECT_EQ(value(u"tCOSTS"_qs), u"0 €"_qs);
    EXPECT_EQ(value(u"tNET"_qs), u"0 €"_qs);
    // Exactly zero is shown in green, so the red of a loss starts below it.
    EXPECT_EQ(colourOf(u"tNET"_qs), u"#388e3c"_qs);
    EXPECT_EQ(value(u"tKCAL_PER_DAY"_qs), u"0"_qs);
    EXPECT_EQ(ui.item(u"gardenAnimalValue_tLABOR_EFFORT"_qs), nullptr);
    EXPECT_EQ(ui.item(u"gardenAnimalValue_tHOURLY_WAGE"_qs), nullptr);
    EXPECT_EQ(ui.items(u"gardenAnimalProductAmount"_qs).at(0)->property("text").toString(), u"0 kg"_qs);
}

// Calls the helpers directly, without loading a page. The decimal appears only where it is needed:
// 2.5 × 3 gives 7.5, while 3 × 3 gives 9 and not 9.0.
TEST_F(GardenAnimalDetailPageTest, AGroupsAmountsWithOneDecimalAndTheirUnit)
{
    domain::GardenAnimal g = flock(3);
    domain::AnimalProduct cheese = g.animal->products[0];
    EXPECT_EQ(animalpage::productAmountText(g, cheese), u"7.5 kg"_qs);
    // The override belongs to the product through its type. Its amount of 3.0 replaces the
    // catalogue's 2.5, and its missing price does not matter here.
    g.productOverrides = {{u"cheese"_qs, 3.0, std::nullopt}};
    EXPECT_EQ(animalpage::productAmountText(g, cheese), u"9 kg"_qs);
    cheese.unit = u"liter"_qs;
    EXPECT_EQ(animalpage::productAmountText(g, cheese), u"9 l"_qs);
    cheese.amountPerYear.reset();
    g.productOverrides.clear();
    EXPECT_EQ(animalpage::productAmountText(g, cheese), QString());
    // No labour on the record nor on the animal: none.
    g.animal->laborMinutesPerYear.reset();
    EXPECT_EQ(animalpage::groupLaborMinutes(g), 0.0);
    g.ownLaborMinutesPerYear = 0;
    EXPECT_EQ(animalpage::groupLaborMinutes(g), 0.0);
}

TEST_F(GardenAnimalDetailPageTest, WithoutItsAnimalThePageShowsTheGroupAloneAndEditDoesNothing)
{
    localized.reset();
    domain::GardenAnimal g = flock(2);
    g.animal.reset();
    // The group's own cost is enough without an animal: 15 € × 2 = 30 €.
    g.ownCostPerYear = domain::Number(qint64(15));
    ASSERT_TRUE(ui.loadPage(u"Hortana.Animals"_qs, u"GardenAnimalDetailPage"_qs,
                            {{u"gardenAnimal"_qs, QVariant::fromValue(g)}}, {600, 800}));
    // Without this wait the checks for hidden parts could pass merely because the lookup had not
    // been made yet.
    ASSERT_TRUE(UiHarness::waitFor([&] { return animalLookups.size() == 1; }));
    ASSERT_TRUE(UiHarness::waitFor([&] { return ui.item(u"gardenAnimalValue_tNET"_qs) != nullptr; }));
    EXPECT_FALSE(ui.item(u"gardenAnimalDetails"_qs)->isVisible());
    EXPECT_FALSE(ui.item(u"gardenAnimalHeader"_qs)->isVisible());
    EXPECT_EQ(ui.item(u"gardenAnimalValue_tANIMALS"_qs), nullptr);
    EXPECT_FALSE(ui.item(u"gardenAnimalProductsCard"_qs)->isVisible());
    EXPECT_EQ(value(u"tYIELD"_qs), u"0 €"_qs);
    EXPECT_EQ(value(u"tCOSTS"_qs), u"30 €"_qs);
    ui.screenshot(u"animals/garden_animal_page_without_animal"_qs);
    ASSERT_TRUE(ui.click(u"gardenAnimalEdit"_qs));
    EXPECT_TRUE(ui.openPopupNames().isEmpty());
    EXPECT_TRUE(updates.isEmpty());
}

TEST_F(GardenAnimalDetailPageTest, TheChangedFlagFollowsTheSavedEdits)
{
    ASSERT_TRUE(ui.loadPage(u"Hortana.Animals"_qs, u"GardenAnimalDetailPage"_qs,
                            {{u"gardenAnimal"_qs, QVariant::fromValue(flock(3))}}, {600, 900}));
    QObject *page = ui.object(u"gardenAnimalDetailPage"_qs);
    auto *model = page->property("model").value<GardenAnimalDetailModel *>();
    ASSERT_NE(model, nullptr);
    // closedWith is not a member of QObject, so the spy has to find it by its text signature at
    // run time.
    QSignalSpy closed(page, SIGNAL(closedWith(bool)));

    // A failed edit: logged, the page keeps its record and stays unchanged.
    refuseUpdate = true;
    ASSERT_TRUE(ui.click(u"gardenAnimalEdit"_qs));
    ASSERT_NE(ui.waitForPopup(u"addGardenAnimalDialog"_qs), nullptr);
    ASSERT_TRUE(ui.click(u"addGardenAnimalButton"_qs));
    ASSERT_TRUE(UiHarness::waitFor([&] { return updates.size() == 1; }));
    ASSERT_TRUE(UiHarness::waitFor([&] { return !errors.isEmpty(); }));
    EXPECT_EQ(errors.last(), u"Update garden animal failed: UpdateFailure"_qs);
    EXPECT_FALSE(model->changed());
    EXPECT_EQ(updates[0].id, std::optional<qint64>(77));
    EXPECT_EQ(updates[0].lastEdit, std::nullopt);

    // A saved edit shows at once; a later failure leaves the flag set.
    refuseUpdate = false;
    // The dialog of the refused edit has to be gone first, or the next wait could find that one
    // instead of a new one.
    ASSERT_TRUE(UiHarness::waitFor([&] { return ui.openPopupNames().isEmpty(); }));
    ASSERT_TRUE(ui.click(u"gardenAnimalEdit"_qs));
    ASSERT_NE(ui.waitForPopup(u"addGardenAnimalDialog"_qs), nullptr);
    QQuickItem *count = ui.item(u"countFieldInput"_qs);
    ASSERT_TRUE(ui.click(count));
    count->forceActiveFocus();
    // Clears the 3 already in the field, so that typing gives 4 and not 34 or 43.
    ui.key(Qt::Key_A, Qt::ControlModifier);
    ui.key(Qt::Key_Delete);
    ASSERT_TRUE(ui.type(count, u"4"_qs));
    ASSERT_TRUE(ui.click(u"addGardenAnimalButton"_qs));
    ASSERT_TRUE(UiHarness::waitFor([&] { return model->changed(); }));
    EXPECT_EQ(value(u"tCOSTS"_qs), u"400 €"_qs);
    refuseUpdate = true;
    // Goes past the dialog straight to the model. A count of 9 would read 900 €, so the remaining
    // 400 € proves that the refused record was not taken over.
    model->saveEdit(QVariant::fromValue(flock(9)));
    ASSERT_TRUE(UiHarness::waitFor([&] { return updates.size() == 3; }));
    EXPECT_TRUE(model->changed());
    EXPECT_EQ(value(u"tCOSTS"_qs), u"400 €"_qs);

    ASSERT_TRUE(ui.click(u"gardenAnimalBack"_qs));
    ASSERT_EQ(closed.size(), 1);
    EXPECT_TRUE(closed.at(0).at(0).toBool());
}

TEST_F(GardenAnimalDetailPageTest, ClosingAfterOnlyAFailedEditGivesFalseAndARecordWithoutIdLooksForNoPhoto)
{
    refuseUpdate = true;
    domain::GardenAnimal unsaved = flock(1);
    // Without an id there is nothing to ask for notes by, so the button for adding one is disabled
    // and no notes are requested.
    unsaved.id.reset();
    ASSERT_TRUE(ui.loadPage(u"Hortana.Animals"_qs, u"GardenAnimalDetailPage"_qs,
                            {{u"gardenAnimal"_qs, QVariant::fromValue(unsaved)}}, {600, 900}));
    QObject *page = ui.object(u"gardenAnimalDetailPage"_qs);
    QSignalSpy closed(page, SIGNAL(closedWith(bool)));
    EXPECT_FALSE(ui.item(u"gardenAnimalAddNote"_qs)->isEnabled());
    auto *model = page->property("model").value<GardenAnimalDetailModel *>();
    model->saveEdit(QVariant::fromValue(unsaved));
    ASSERT_TRUE(UiHarness::waitFor([&] { return !errors.isEmpty(); }));
    ASSERT_TRUE(ui.click(u"gardenAnimalBack"_qs));
    ASSERT_TRUE(UiHarness::waitFor([&] { return closed.size() == 1; }));
    EXPECT_FALSE(closed.at(0).at(0).toBool());
    EXPECT_TRUE(filters.isEmpty());
}
