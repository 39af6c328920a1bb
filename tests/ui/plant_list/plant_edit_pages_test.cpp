// The plant list pages: the edit page following the garden bloc, its sections, choices
// that are never stored, its layer cards and slidable cards, the card texts, and both pages
// drawn in rows and photos at a wide and a narrow width.
#include "presentation/plant_list/plant_edit_page_model.h"

#include "plant_list_fixture.h"
#include "plant_list_garden.h"
#include "support/ui_harness.h"

#include <QPointer>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace hortana::test {
namespace {

using namespace plantlist;
using presentation::PlantEditPageModel;

// Carries just the id and the name. The id matches the sample garden, so a loaded list can replace
// it; plants can come only from that list.
const QVariantMap routeGarden{{u"id"_qs, 1}, {u"name"_qs, u"Waldgarten"_qs}};

// Tests put a state into the scene's garden state and let a page read it with start(). A page made
// directly is driven by calls and needs no window, while the drawn pages are loaded through the
// harness and reached by their pageModel property. Each test has its own scene, so stored choices
// and sent events do not carry over.
class PlantEditPagesTest : public ::testing::Test
{
protected:
    void SetUp() override { scene = std::make_unique<PlantListScene>(); }
    void TearDown() override { scene.reset(); }

    // Replaces the garden state with a loaded list of one garden. A test that already holds a page
    // calls start() again afterwards to have it read.
    void loadGardens(QList<domain::GardenPlant> plants = samplePlants())
    {
        *scene->gardenState = application::GardenListLoaded{{sampleGarden(std::move(plants))}, {}, std::nullopt, {}};
    }
    // Finds a section by its key. With an unknown key the result is an empty map, whose numbers
    // read as 0 and flags as false.
    static QVariantMap section(const PlantEditPageModel &page, const QString &key)
    {
        for (const QVariant &entry : page.sections()) {
            if (entry.toMap().value(u"key"_qs).toString() == key)
                return entry.toMap();
        }
        return {};
    }
    // Keeps the order of the cards, so comparing the list checks the sorting as well as the
    // content.
    static QList<qint64> cardIds(const PlantEditPageModel &page, const QString &key)
    {
        QList<qint64> ids;
        for (const QVariant &card : page.cardsOf(key))
            ids.append(card.toMap().value(u"id"_qs).toLongLong());
        return ids;
    }

    std::unique_ptr<PlantListScene> scene;
};

TEST_F(PlantEditPagesTest, ThePageWaitsForTheBlocAndFallsBackToItsOwnGarden)
{
    PlantEditPageModel page;
    page.setRouteGarden(routeGarden);
    page.start();
    // No garden list has been loaded yet, so the page is not ready, though its route already names
    // a garden.
    EXPECT_FALSE(page.ready());
    EXPECT_TRUE(page.expandAll());

    // A loaded list without the page's garden shows the page's own garden.
    *scene->gardenState = application::GardenListLoaded{{}, {}, std::nullopt, {}};
    page.start();
    EXPECT_TRUE(page.ready());
    // The loaded list is empty, so the id and name can only come from the route.
    EXPECT_EQ(page.garden()->gardenId(), 1);
    EXPECT_EQ(page.garden()->name(), u"Waldgarten"_qs);

    loadGardens();
    page.start();
    // Once the list holds garden 1 it wins over the route's garden, and the ten sample plants show
    // it.
    EXPECT_EQ(page.garden()->plantCount(), 10);

    QSignalSpy failed(&page, &PlantEditPageModel::loadFailed);
    *scene->gardenState = application::GardenFailure{domain::DBFailure::unexpected()};
    page.start();
    // The signal is sent during start() itself, so the test needs no wait.
    EXPECT_EQ(failed.count(), 1);
}

TEST_F(PlantEditPagesTest, LayerTilesListEveryStatusAndStartExpanded)
{
    loadGardens();
    PlantEditPageModel page;
    page.setRouteGarden(routeGarden);
    page.start();
    const QVariantMap herbs = section(page, u"D"_qs);
    EXPECT_EQ(cardIds(page, u"D"_qs), (QList<qint64>{7, 9})) << "the potted lavender and the dead sage";
    EXPECT_TRUE(herbs.value(u"expanded"_qs).toBool());
    // Layer A holds more plants than this one, so only its presence is checked here; the sorted
    // list follows below.
    EXPECT_TRUE(cardIds(page, u"A"_qs).contains(8));

    page.toggleExpandAll();
    EXPECT_FALSE(page.expandAll());
    EXPECT_FALSE(section(page, u"D"_qs).value(u"expanded"_qs).toBool());
    // The default is true, so a missing entry would fail the check. The toggle must have written
    // false for the status section too, not just for the layers.
    EXPECT_FALSE(page.expansion().value(u"planted"_qs, true));

    // Sorted by the page's own category and direction.
    page.chooseSortCategory(int(services::garden_plants::PlantSortCategory::name_common));
    // The direction is turned once, so names fall: Walnuss with id 1 comes first and Esskastanie
    // with id 2 last.
    page.toggleDirection();
    EXPECT_EQ(cardIds(page, u"A"_qs), (QList<qint64>{1, 8, 2}));
}

TEST_F(PlantEditPagesTest, TheGroupModeShowsLayerCardsAndIsNeverStored)
{
    loadGardens();
    PlantEditPageModel page;
    page.setRouteGarden(routeGarden);
    page.start();
    page.chooseGroupingMode(u"group"_qs);
    EXPECT_EQ(page.groupingMode(), u"group"_qs);
    // The page has taken the mode, but nothing may be written under the key of garden 1.
    EXPECT_FALSE(scene->store->contains(u"garden_1_grouping_mode"_qs));
    // Layer B holds the apples of 3 and 1 copies.
    EXPECT_EQ(section(page, u"B"_qs).value(u"copies"_qs).toInt(), 4);
    EXPECT_EQ(section(page, u"B"_qs).value(u"titleKey"_qs).toString(), u"tLAYER_B"_qs);
}

TEST_F(PlantEditPagesTest, ALayerHeaderCountsCopies)
{
    QList<domain::GardenPlant> plants;
    // Naming std::pair in the first entry fixes the type of the list, so the others can be bare
    // braces.
    for (const auto &[id, copies] : {std::pair{1, 1}, {2, 3}, {3, 2}})
        plants.append(samplePlant({id, u"Rose", u"Rosa", domain::PlantLayer::C, domain::PlantStatus::planted, 1.0, {},
                                   u"S", false, false, copies}));
    loadGardens(plants);
    PlantEditPageModel page;
    page.setRouteGarden(routeGarden);
    page.start();
    page.chooseGroupingMode(u"group"_qs);
    // The copies add up to 1 + 3 + 2 = 6, where counting cards would give 3.
    EXPECT_EQ(section(page, u"C"_qs).value(u"copies"_qs).toInt(), 6);
}

TEST_F(PlantEditPagesTest, ADeleteSendsOneRemovalWithThePlantsId)
{
    loadGardens();
    PlantEditPageModel page;
    page.setRouteGarden(routeGarden);
    // The page was never started: a removal needs just the id and sends its event straight away.
    page.removePlant(4);
    ASSERT_EQ(scene->sent->size(), 1);
    // get_if gives null for another kind of event, so a wrong one fails the next check instead of
    // throwing.
    const auto *removal = std::get_if<application::RemoveGardenPlantEvent>(&scene->sent->first());
    ASSERT_NE(removal, nullptr);
    EXPECT_EQ(removal->gardenPlantId, 4);
}

TEST_F(PlantEditPagesTest, CardTextsShowCopiesOrVariantAndMissingValuesAsQuestionMarks)
{
    const int year = QDate::currentDate().year();
    // Starts from the fields of the sample apple, lets the caller change a copy and builds the
    // card from it. A case therefore names only what differs from the apple.
    const auto card = [year](const std::function<void(domain::GardenPlant::Fields &)> &set) {
        domain::GardenPlant::Fields f = samplePlants()[4].fields();
        set(f);
        return PlantEditPageModel::cardOf(domain::GardenPlant(f), year);
    };
    struct Case
    {
        const char *what;
        std::function<void(domain::GardenPlant::Fields &)> set;
        const char16_t *listTitle;
        const char16_t *photoTitle;
    };
    // With several copies the list title shows their number in place of the variant, and the photo
    // title shows both. The photo title keeps a space on each side of the number, so two remain
    // without one. A variant of blanks counts as none, but the space before it stays.
    const Case cases[] = {
        {"one copy with a variant", [](auto &f) { f.copies = 1; }, u"Apfel \"Boskoop\"", u"Apfel  \"Boskoop\""},
        {"three copies with a variant", [](auto &f) { f.copies = 3; }, u"Apfel (3x)", u"Apfel (3x) \"Boskoop\""},
        {"a variant of blanks", [](auto &f) { f.copies = 1; f.variant = u"  "_qs; }, u"Apfel ", u"Apfel  "},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QVariantMap data = card(c.set);
        EXPECT_EQ(data.value(u"listTitle"_qs).toString(), QString::fromUtf16(c.listTitle));
        EXPECT_EQ(data.value(u"photoTitle"_qs).toString(), QString::fromUtf16(c.photoTitle));
    }
    const QVariantMap ageless = card([](auto &f) { f.germYear = std::nullopt; f.diameter = std::nullopt; });
    EXPECT_EQ(ageless.value(u"age"_qs).toString(), u"?"_qs);
    EXPECT_EQ(ageless.value(u"diameter"_qs).toString(), u"?"_qs);
    const QVariantMap hedge = card([](auto &f) { f.isHedge = true; f.hedgeLength = 6.5; });
    EXPECT_EQ(hedge.value(u"hedgeLength"_qs).toString(), u"6.5"_qs);
    EXPECT_TRUE(hedge.value(u"hedge"_qs).toBool());
    // The plain apple is not a hedge, so its length is empty. The question mark is for values a
    // plant should have, such as age and diameter.
    EXPECT_EQ(card([](auto &) {}).value(u"hedgeLength"_qs).toString(), QString());
    EXPECT_EQ(card([](auto &f) { f.layer = std::nullopt; }).value(u"layerKey"_qs).toString(), QString());
    // The card's layer key has the prefix tL_, unlike the section title's tLAYER_. Without a layer
    // it is empty, not a bare prefix.
    EXPECT_EQ(card([](auto &) {}).value(u"layerKey"_qs).toString(), u"tL_B"_qs);
    const QVariantMap dated = card([](auto &f) { f.addedOn = QDateTime(QDate(2024, 3, 9), QTime(10, 0)); });
    // Day and month are filled up to two digits and the time of day is dropped. A missing edit
    // date gives an empty text.
    EXPECT_EQ(dated.value(u"addedOn"_qs).toString(), u"09.03.2024"_qs);
    EXPECT_EQ(dated.value(u"lastEditOn"_qs).toString(), QString());
}

TEST_F(PlantEditPagesTest, PagesDrawnInRowsAndPhotosWideAndNarrow)
{
    loadGardens();
    // Two widths, each in rows and in photos, make four runs, and each has its own harness so that
    // no view choice is left on the page.
    for (const QSize size : {QSize(1280, 900), QSize(420, 900)}) {
        for (const bool photos : {false, true}) {
            SCOPED_TRACE(std::to_string(size.width()) + (photos ? " photos" : " rows"));
            UiHarness ui;
            ASSERT_TRUE(ui.loadPage(u"Hortana.PlantList"_qs, u"PlantEditPage"_qs,
                                    {{u"routeArgs"_qs, QVariantMap{{u"garden"_qs, routeGarden}}}}, size)) << ui.errors().join(u'\n').toStdString();
            auto *page = ui.item(u"plantEditPage"_qs)->property("pageModel").value<PlantEditPageModel *>();
            ASSERT_NE(page, nullptr);
            page->setRouteGarden(routeGarden);
            ASSERT_TRUE(UiHarness::waitFor([&] { return page->ready(); }));
            if (photos) {
                ASSERT_TRUE(ui.click(u"photoViewButton"_qs));
            }
            ASSERT_TRUE(ui.waitForItem(u"slidableCard_1"_qs));
            // The button names what a tap will do. This page starts expanded, so it offers to
            // collapse.
            EXPECT_EQ(ui.item(u"editExpandAllButton"_qs)->property("text").toString(), u"Collapse all"_qs);
            ui.screenshot(u"plant_edit_page_%1_%2"_qs.arg(photos ? u"photos"_qs : u"rows"_qs).arg(size.width()));
            if (!photos) {
                // A row slid open shows its two actions.
                QQuickItem *card = ui.item(u"slidableCard_1"_qs);
                QMetaObject::invokeMethod(card, "reveal");
                // The picture must not catch the row halfway, so the wait asks for actions wider
                // than 70 percent of the card and for a finished swipe. Both are looked up anew on
                // each try, as they may not exist at first.
                ASSERT_TRUE(UiHarness::waitFor([&] {
                    QQuickItem *actions = UiHarness::visualChild(card, u"cardActions"_qs);
                    QObject *swipe = card->property("swipe").value<QObject *>();
                    return actions && actions->isVisible() && actions->width() > card->width() * 0.7 && swipe
                           && swipe->property("complete").toBool();
                }));
                ui.screenshot(u"plant_edit_page_slid_%1"_qs.arg(size.width()));
            }
            EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
        }
    }
}

TEST_F(PlantEditPagesTest, ASlidOpenRowsActionsGoWithThePage)
{
    // The toolkit's swipe delegate only draws its side item and would leave it
    // behind; the row takes it over, so it ends with the page.
    loadGardens();
    // A QPointer turns null when its object is deleted, so it can be asked after the page is gone.
    // A plain pointer would dangle there.
    QPointer<QObject> actions;
    {
        UiHarness ui;
        ASSERT_TRUE(ui.loadPage(u"Hortana.PlantList"_qs, u"PlantEditPage"_qs,
                                {{u"routeArgs"_qs, QVariantMap{{u"garden"_qs, routeGarden}}}}, {1280, 900}))
            << ui.errors().join(u'\n').toStdString();
        auto *page = ui.item(u"plantEditPage"_qs)->property("pageModel").value<PlantEditPageModel *>();
        ASSERT_NE(page, nullptr);
        page->setRouteGarden(routeGarden);
        ASSERT_TRUE(UiHarness::waitFor([&] { return page->ready(); }));
        ASSERT_TRUE(ui.waitForItem(u"slidableCard_1"_qs));
        QQuickItem *card = ui.item(u"slidableCard_1"_qs);
        QMetaObject::invokeMethod(card, "reveal");
        ASSERT_TRUE(UiHarness::waitFor([&] { return UiHarness::visualChild(card, u"cardActions"_qs) != nullptr; }));
        actions = UiHarness::visualChild(card, u"cardActions"_qs);
        // This is the QObject parent, which owns the actions and deletes them with the card. Being
        // drawn inside the card would not be enough.
        EXPECT_EQ(actions->parent(), card);
    }
    // The harness ended with the block above, and the page with it, so the actions must have been
    // deleted by now.
    EXPECT_TRUE(actions.isNull());
}

TEST_F(PlantEditPagesTest, PhotoCardsCountTheirNotesOnceTheNotesAreLoaded)
{
    loadGardens();
    // The loading state is set before the page is made, so the cards are first drawn without
    // counts.
    scene->setNotes(application::NoteLoading{});
    UiHarness ui;
    ASSERT_TRUE(ui.loadPage(u"Hortana.PlantList"_qs, u"PlantEditPage"_qs,
                            {{u"routeArgs"_qs, QVariantMap{{u"garden"_qs, routeGarden}}}}, {420, 1100}))
        << ui.errors().join(u'\n').toStdString();
    auto *page = ui.item(u"plantEditPage"_qs)->property("pageModel").value<PlantEditPageModel *>();
    page->setRouteGarden(routeGarden);
    ASSERT_TRUE(UiHarness::waitFor([&] { return page->ready(); }));
    ASSERT_TRUE(ui.click(u"photoViewButton"_qs));
    // Walnut, chestnut and poplar: the first layer.
    for (qint64 id : {1, 2, 8})
        ASSERT_TRUE(ui.waitForItem(u"slidableCard_%1"_qs.arg(id))) << id;
    // Looks the part up anew on each call, so no pointer is kept while the notes change.
    const auto part = [&](qint64 id, const QString &name) {
        return UiHarness::visualChild(ui.item(u"slidableCard_%1"_qs.arg(id)), name);
    };
    // While the notes load, a progress sign instead of the count.
    ASSERT_NE(part(1, u"cardNotesLoading"_qs), nullptr);
    // The sign and the count both exist on the card; which of them is visible depends on the state
    // of the notes.
    EXPECT_TRUE(part(1, u"cardNotesLoading"_qs)->isVisible());
    EXPECT_FALSE(part(1, u"cardNoteCount"_qs)->isVisible());

    const auto note = [](QString id, std::optional<QString> gardenPlant) {
        domain::Note n;
        n.id = std::move(id);
        n.gardenPlantId = std::move(gardenPlant);
        return n;
    };
    // Notes a and b belong to plant 1 and c to plant 2, while d has no plant and counts for none.
    // Plant 8 shows 0 instead of hiding its count.
    scene->setNotes(application::NotesLoadSuccess{
        {note(u"a"_qs, u"1"_qs), note(u"b"_qs, u"1"_qs), note(u"c"_qs, u"2"_qs), note(u"d"_qs, std::nullopt)}, {}, false});
    ASSERT_TRUE(UiHarness::waitFor([&] { return part(1, u"cardNoteCount"_qs)->isVisible(); }));
    EXPECT_FALSE(part(1, u"cardNotesLoading"_qs)->isVisible());
    EXPECT_EQ(part(1, u"cardNoteCount"_qs)->property("value").toString(), u"2"_qs);
    EXPECT_EQ(part(2, u"cardNoteCount"_qs)->property("value").toString(), u"1"_qs);
    EXPECT_EQ(part(8, u"cardNoteCount"_qs)->property("value").toString(), u"0"_qs);
    ui.screenshot(u"plant_edit_page_photos_notes"_qs);

    // A failed load shows neither.
    scene->setNotes(application::NoteFailure{});
    ASSERT_TRUE(UiHarness::waitFor([&] { return !part(1, u"cardNoteCount"_qs)->isVisible(); }));
    EXPECT_FALSE(part(1, u"cardNotesLoading"_qs)->isVisible());
    EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
}

TEST_F(PlantEditPagesTest, TheListPageStartsCollapsed)
{
    loadGardens();
    for (const QSize size : {QSize(1280, 900), QSize(420, 900)}) {
        UiHarness ui;
        ASSERT_TRUE(ui.loadPage(u"Hortana.PlantList"_qs, u"EditPlantListPage"_qs,
                                {{u"routeArgs"_qs, QVariantMap{{u"garden"_qs, routeGarden}}}}, size)) << ui.errors().join(u'\n').toStdString();
        // Both pages are driven by the same model class; this one differs in how it starts.
        auto *page = ui.item(u"editPlantListPage"_qs)->property("pageModel").value<PlantEditPageModel *>();
        page->setRouteGarden(routeGarden);
        ASSERT_TRUE(ui.waitForItem(u"plantSectionHeader_A"_qs));
        // The header is there by now, so the missing rows are due to the closed section and not to
        // an unfinished page.
        EXPECT_TRUE(ui.items(u"plantSectionRow_A"_qs).isEmpty());
        EXPECT_EQ(ui.item(u"expandAllButton"_qs)->property("text").toString(), u"Expand all"_qs);
        ui.screenshot(u"edit_plant_list_page_%1"_qs.arg(size.width()));
        EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
    }
}

} // namespace
} // namespace hortana::test
