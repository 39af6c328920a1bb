// The ways of adding plants to a garden, reached from the garden's menu, its Plants tab and
// its plant list's floating button, and each way gets the garden it was opened from (the
// voice page shows its price, ready to record, and with too few Mossbits leads to the
// achievements); a typed list
// (from the planning guide's step) and a typed table (from the dialog's "Table") become
// tiles that "Add all" puts into the garden at once.
#include "journeys/journey_fixture.h"

#include <QDir>
#include <QImage>
#include <QQuickItem>
#include <QStandardPaths>
#include <QQuickWindow>

using hortana::test::Journey;

namespace {

class AddPlantsJourney : public hortana::test::JourneyTest
{
protected:
    // The number of plants the search page's Plants tab counts, once counted (also under the
    // dimmed first-visit tour, which takes the taps but leaves the count to be read).
    static QString plantsFound(Journey &journey)
    {
        QString count;
        (void)hortana::test::UiHarness::waitFor([&] {
            count.clear();
            for (QQuickItem *badge : journey.ui().items(u"resultTab1Count"_qs) + journey.ui().items(u"searchBottomItem2Badge"_qs))
                if (badge->isVisible())
                    count = badge->property("text").toString();
            bool number = false;
            (void)count.toInt(&number);
            return number;
        }, Journey::stepTimeoutMs);
        return count;
    }
    // "Search" among the open ways (`button`): the search preset from the garden says so, and
    // its back arrow leads to `page`, where the ways were opened. `found`: what it counted.
    static void searchLeadsBackTo(Journey &journey, const QString &page,
                                  const QString &button = u"addPlantsWay_search"_qs, QString *found = nullptr)
    {
        ASSERT_TRUE(journey.click(button));
        ASSERT_TRUE(journey.expectPage(u"searchPage"_qs, 90000));
        EXPECT_TRUE(journey.expectSnackBar(u"The search is set to the site of Demo-Waldgarten"_qs));
        if (found)
            *found = plantsFound(journey);
        // The garden's sections stay in the rail.
        EXPECT_TRUE(journey.expectVisible(u"Plant list"_qs));
        journey.screenshot(u"search-from-"_qs + page);
        ASSERT_TRUE(journey.expectVisible(u"searchBack"_qs));
        ASSERT_TRUE(journey.click(u"searchBack"_qs));
        ASSERT_TRUE(journey.expectPage(page));
    }
    // The garden's page once it counts `plants` plants, every award celebration the adds
    // earned closed by a tap as it shows.
    static void backOnTheGardenWith(Journey &journey, int plants)
    {
        ASSERT_TRUE(journey.expectPage(u"gardenDetailPage"_qs, 60000));
        QQuickItem *page = journey.ui().item(u"gardenDetailPage"_qs);
        QObject *detail = page ? page->property("pageState").value<QObject *>() : nullptr;
        ASSERT_NE(detail, nullptr);
        ASSERT_TRUE(hortana::test::UiHarness::waitFor([&] { return detail->property("plantCount").toInt() == plants; },
                                                      Journey::stepTimeoutMs))
            << "the garden page counts " << detail->property("plantCount").toInt() << " plants";
        closeCelebrations(journey);
    }
    // Every award celebration the adds earned, closed by a tap as it shows.
    static void closeCelebrations(Journey &journey)
    {
        QObject *celebrator = nullptr;
        for (QObject *object : journey.ui().window()->findChildren<QObject *>())
            if (QByteArray(object->metaObject()->className()).endsWith("GardenAwardCelebrator"))
                celebrator = object;
        ASSERT_NE(celebrator, nullptr);
        for (;;) {
            QObject *award = nullptr;
            ASSERT_TRUE(hortana::test::UiHarness::waitFor([&] {
                award = journey.ui().openPopup(u"awardCelebrationDialog"_qs);
                return award || !celebrator->property("inFlight").toBool();
            }, Journey::stepTimeoutMs));
            if (!award)
                break;
            ASSERT_TRUE(hortana::test::UiHarness::waitFor([&] { return award->property("dismissable").toBool(); },
                                                          Journey::stepTimeoutMs));
            ASSERT_TRUE(journey.click(u"awardCelebration"_qs));
            ASSERT_TRUE(hortana::test::UiHarness::waitFor([&] { return !award->property("visible").toBool(); }));
        }
    }
    [[nodiscard]] static int shownTiles(Journey &journey)
    {
        int shown = 0;
        for (QQuickItem *tile : journey.ui().items(u"slidablePlantTile"_qs))
            shown += tile->isVisible() ? 1 : 0;
        return shown;
    }
};

} // namespace

TEST_F(AddPlantsJourney, SearchTableAndVoiceGetTheGardenFromTheMenuThePlantsTabAndThePlantListsFan)
{
    Journey journey(env(), u"add-plants-ways"_qs);
    // Fewer Mossbits than a spoken list costs (150).
    const OwnAccount account = ownAccount(journey.name());
    sql(u"UPDATE users SET mossbits = 100 WHERE id = '%1'"_qs.arg(account.user.id));
    openGardensPage(journey, account.user.email, account.user.password);
    if (HasFatalFailure())
        return;
    openDemoGardenPage(journey);
    if (HasFatalFailure())
        return;
    const auto openFromMenu = [&] {
        ASSERT_TRUE(journey.click(u"gardenPopupMenu"_qs));
        ASSERT_TRUE(journey.expectPopup(u"gardenPopupMenuList"_qs));
        ASSERT_TRUE(journey.click(u"Add plants"_qs));
        ASSERT_TRUE(journey.expectPopup(u"addPlantsDialog"_qs));
    };
    openFromMenu();
    if (HasFatalFailure())
        return;
    journey.screenshot(u"dialog"_qs);
    QString foundForTheGarden;
    searchLeadsBackTo(journey, u"gardenDetailPage"_qs, u"addPlantsWay_search"_qs, &foundForTheGarden);
    if (HasFatalFailure())
        return;
    // The search keeps the garden's settings after it: opened again from the rail, it finds
    // as many plants.
    ASSERT_FALSE(foundForTheGarden.isEmpty()) << "the garden's search counted no plants";
    ASSERT_TRUE(journey.click(u"Search"_qs));
    ASSERT_TRUE(journey.expectPage(u"searchPage"_qs));
    EXPECT_EQ(plantsFound(journey), foundForTheGarden);
    ASSERT_TRUE(journey.click(u"Gardens"_qs));
    openDemoGardenPage(journey);
    if (HasFatalFailure())
        return;
    openFromMenu();
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(journey.click(u"addPlantsWay_table"_qs));
    ASSERT_TRUE(journey.expectPage(u"addPlantsFromTablePage"_qs));
    journey.screenshot(u"table"_qs);
    QQuickItem *tablePage = journey.ui().item(u"addPlantsFromTablePage"_qs);
    ASSERT_NE(tablePage, nullptr);
    const QVariantMap tableGarden = tablePage->property("routeArgs").toMap().value(u"garden"_qs).toMap();
    EXPECT_EQ(tableGarden.value(u"name"_qs).toString(), u"Demo-Waldgarten"_qs);
    EXPECT_GT(tableGarden.value(u"id"_qs).toLongLong(), 0);
    ASSERT_TRUE(journey.click(u"batchPageBack"_qs));
    ASSERT_TRUE(journey.expectPage(u"gardenDetailPage"_qs));
    openFromMenu();
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(journey.click(u"addPlantsWay_voice"_qs));
    ASSERT_TRUE(journey.expectPage(u"addPlantsByVoicePage"_qs));
    QQuickItem *voicePage = journey.ui().item(u"addPlantsByVoicePage"_qs);
    ASSERT_NE(voicePage, nullptr);
    const QVariantMap voiceGarden = voicePage->property("routeArgs").toMap().value(u"garden"_qs).toMap();
    EXPECT_EQ(voiceGarden.value(u"name"_qs).toString(), u"Demo-Waldgarten"_qs);
    EXPECT_GT(voiceGarden.value(u"id"_qs).toLongLong(), 0);
    ASSERT_TRUE(journey.click(u"batchPageBack"_qs));
    ASSERT_TRUE(journey.expectPage(u"gardenDetailPage"_qs));

    // The Plants tab's "Add plants" unfolds into the same ways; its table gets the garden too.
    ASSERT_TRUE(journey.click(u"Plants"_qs));
    ASSERT_TRUE(journey.expectVisible(u"plantsTab"_qs));
    ASSERT_TRUE(journey.click(u"addPlantsExpand"_qs));
    ASSERT_TRUE(journey.expectVisible(u"addPlantsWay_table"_qs));
    journey.screenshot(u"plants-tab-ways"_qs);
    ASSERT_TRUE(journey.click(u"addPlantsWay_table"_qs));
    ASSERT_TRUE(journey.expectPage(u"addPlantsFromTablePage"_qs));
    tablePage = journey.ui().item(u"addPlantsFromTablePage"_qs);
    ASSERT_NE(tablePage, nullptr);
    EXPECT_EQ(tablePage->property("routeArgs").toMap().value(u"garden"_qs).toMap().value(u"name"_qs).toString(),
              u"Demo-Waldgarten"_qs);
    journey.screenshot(u"plants-tab-table"_qs);
    ASSERT_TRUE(journey.click(u"batchPageBack"_qs));
    ASSERT_TRUE(journey.expectPage(u"gardenDetailPage"_qs));

    // Its "Photo" opens the identification screen, which knows no garden: it asks for one
    // when a plant is added.
    ASSERT_TRUE(journey.click(u"addPlantsExpand"_qs));
    ASSERT_TRUE(journey.expectVisible(u"addPlantsWay_photo"_qs));
    ASSERT_TRUE(journey.click(u"addPlantsWay_photo"_qs));
    ASSERT_TRUE(journey.expectPage(u"plantIdentifierScreen"_qs));
    EXPECT_TRUE(journey.expectVisible(u"Add photos"_qs));
    EXPECT_TRUE(journey.expectVisible(u"No photos selected"_qs));
    EXPECT_TRUE(journey.ui().item(u"plantIdentifierScreen"_qs)->property("routeArgs").toMap().isEmpty());
    journey.screenshot(u"plants-tab-photo"_qs);
    ASSERT_TRUE(journey.click(u"identifierBack"_qs));
    ASSERT_TRUE(journey.expectPage(u"gardenDetailPage"_qs));

    // Its voice way opens the page that takes a spoken list, priced and ready once the
    // catalogue is there.
    ASSERT_TRUE(journey.click(u"addPlantsExpand"_qs));
    ASSERT_TRUE(journey.expectVisible(u"addPlantsWay_voice"_qs));
    ASSERT_TRUE(journey.click(u"addPlantsWay_voice"_qs));
    ASSERT_TRUE(journey.expectPage(u"addPlantsByVoicePage"_qs));
    ASSERT_TRUE(journey.expectVisible(u"voiceStartRecording"_qs));
    EXPECT_TRUE(journey.expectVisible(u"150 ₥"_qs));
    voicePage = journey.ui().item(u"addPlantsByVoicePage"_qs);
    ASSERT_NE(voicePage, nullptr);
    EXPECT_EQ(voicePage->property("routeArgs").toMap().value(u"garden"_qs).toMap().value(u"name"_qs).toString(),
              u"Demo-Waldgarten"_qs);
    ASSERT_TRUE(hortana::test::UiHarness::waitFor(
        [&] { return journey.ui().item(u"voiceStartRecording"_qs)->isEnabled(); }, Journey::stepTimeoutMs));
    journey.screenshot(u"plants-tab-voice"_qs);
    // Too few Mossbits: the microphone asks to earn more, and the achievements are a tap away.
    ASSERT_TRUE(journey.click(u"voiceStartRecording"_qs));
    ASSERT_TRUE(journey.expectPopup(u"voiceNotEnoughDialog"_qs));
    journey.screenshot(u"voice-not-enough"_qs);
    ASSERT_TRUE(journey.click(u"voiceGoToAchievements"_qs));
    ASSERT_TRUE(journey.expectPage(u"achievementsPage"_qs));
    ASSERT_TRUE(journey.expectVisible(u"achievementsTabs"_qs));
    ASSERT_TRUE(journey.click(u"achievementsBack"_qs));
    ASSERT_TRUE(journey.expectPage(u"addPlantsByVoicePage"_qs));
    ASSERT_TRUE(journey.click(u"batchPageBack"_qs));
    ASSERT_TRUE(journey.expectPage(u"gardenDetailPage"_qs));

    // The plant list's floating button fans out the ways but the table.
    ASSERT_TRUE(journey.click(u"Plant list"_qs));
    ASSERT_TRUE(journey.expectPage(u"plantEditPage"_qs));
    ASSERT_TRUE(journey.click(u"addPlantFab"_qs));
    ASSERT_TRUE(journey.expectVisible(u"addPlantFabWay_search"_qs));
    journey.screenshot(u"plant-list-fan"_qs);
    searchLeadsBackTo(journey, u"plantEditPage"_qs, u"addPlantFabWay_search"_qs);
    EXPECT_TRUE(journey.ui().errors().isEmpty()) << journey.ui().errors().join(u'\n').toStdString();
}

// The planning guide's "Add existing plants" opens the list page: a typed list checked into
// tiles, the microphone saying it cannot listen here, "Add all" back on the garden with two
// plantings more; then the dialog's "Table": a typed table with an unknown name summed up,
// its one plant added.
TEST_F(AddPlantsJourney, ATypedListAndATypedTableBecomeTilesThatAddAllPutsIntoTheGarden)
{
    Journey journey(env(), u"add-plants-batch"_qs);
    openOwnDemoGarden(journey);
    if (HasFatalFailure())
        return;
    for (int step = 0; step < 5; ++step)
        ASSERT_TRUE(journey.click(u"guideNext"_qs));
    ASSERT_TRUE(journey.expectVisible(u"Record existing plants"_qs));
    ASSERT_TRUE(journey.click(u"Add existing plants"_qs));
    ASSERT_TRUE(journey.expectPage(u"addPlantsPage"_qs));
    journey.screenshot(u"list-page"_qs);

    ASSERT_TRUE(journey.click(u"dictateButton"_qs));
    EXPECT_TRUE(journey.expectSnackBar(u"Speech recognition cannot be used here"_qs));
    ASSERT_TRUE(journey.type(u"plantNamesField"_qs, u"2x Cydonia oblonga, Corylus avellana"_qs));
    ASSERT_TRUE(journey.click(u"checkPlants"_qs));
    ASSERT_TRUE(hortana::test::UiHarness::waitFor([&] { return shownTiles(journey) == 2; }, Journey::stepTimeoutMs))
        << shownTiles(journey) << " tiles";
    journey.screenshot(u"list-tiles"_qs);
    ASSERT_TRUE(journey.click(u"batchAddAll"_qs));
    backOnTheGardenWith(journey, 9);
    if (HasFatalFailure())
        return;
    journey.screenshot(u"list-added"_qs);

    ASSERT_TRUE(journey.click(u"gardenPopupMenu"_qs));
    ASSERT_TRUE(journey.expectPopup(u"gardenPopupMenuList"_qs));
    ASSERT_TRUE(journey.click(u"Add plants"_qs));
    ASSERT_TRUE(journey.expectPopup(u"addPlantsDialog"_qs));
    ASSERT_TRUE(journey.click(u"addPlantsWay_table"_qs));
    ASSERT_TRUE(journey.expectPage(u"addPlantsFromTablePage"_qs));
    ASSERT_TRUE(journey.type(u"tableField"_qs, u"Pyrus communis  3  5"_qs));
    journey.key(Qt::Key_Return);
    journey.type(u"Xyzzy  1"_qs);
    ASSERT_TRUE(journey.click(u"checkTable"_qs));
    EXPECT_TRUE(journey.expectSnackBar(u"✅ 1 recognised · ❌ 1 not found: Xyzzy"_qs));
    ASSERT_TRUE(hortana::test::UiHarness::waitFor([&] { return shownTiles(journey) == 1; }, Journey::stepTimeoutMs))
        << shownTiles(journey) << " tiles";
    journey.screenshot(u"table-tiles"_qs);
    ASSERT_TRUE(journey.click(u"batchAddAll"_qs));
    backOnTheGardenWith(journey, 10);
    if (HasFatalFailure())
        return;
    journey.screenshot(u"table-added"_qs);
    EXPECT_TRUE(journey.ui().errors().isEmpty()) << journey.ui().errors().join(u'\n').toStdString();
}

// The Plants tab's photo way: a photo chosen in the desktop's file dialog, identified, and the
// first species named added to the garden through the add-to-garden sheet; back on the garden
// page it counts one plant more.
TEST_F(AddPlantsJourney, APhotoChosenFromTheFilesIsIdentifiedAndItsSpeciesAddedToTheGarden)
{
    // A photo among the user's pictures, where the file picker opens.
    const QDir pictures(QStandardPaths::writableLocation(QStandardPaths::PicturesLocation));
    ASSERT_TRUE(pictures.mkpath(u"."_qs));
    QImage photo(1200, 900, QImage::Format_RGB32);
    photo.fill(QColor(0x689F38));
    ASSERT_TRUE(photo.save(pictures.filePath(u"hedge-flower.jpg"_qs)));

    Journey journey(env(), u"add-plants-photo"_qs);
    openOwnDemoGarden(journey);
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(journey.click(u"Plants"_qs));
    ASSERT_TRUE(journey.expectVisible(u"plantsTab"_qs));
    ASSERT_TRUE(journey.click(u"addPlantsExpand"_qs));
    ASSERT_TRUE(journey.click(u"addPlantsWay_photo"_qs));
    ASSERT_TRUE(journey.expectPage(u"plantIdentifierScreen"_qs));
    ASSERT_TRUE(journey.click(u"Add photos"_qs));
    ASSERT_TRUE(journey.expectPopup(u"photoSourceSheet"_qs));
    journey.screenshot(u"sources"_qs);
    ASSERT_TRUE(journey.click(u"Choose from files"_qs));
    ASSERT_TRUE(journey.expectVisible(u"hedge-flower.jpg"_qs));
    journey.screenshot(u"file-picker"_qs);
    ASSERT_TRUE(journey.click(u"hedge-flower.jpg"_qs));
    ASSERT_TRUE(journey.click(u"Open"_qs));
    ASSERT_TRUE(journey.expectVisible(u"plantImageCard0"_qs));
    EXPECT_TRUE(journey.expectVisible(u"Plant part"_qs));
    journey.screenshot(u"picked"_qs);
    ASSERT_TRUE(journey.click(u"Identify a plant"_qs));
    ASSERT_TRUE(journey.expectVisible(u"New identification"_qs));
    ASSERT_TRUE(journey.expectVisible(u"Add plant to garden"_qs));
    journey.screenshot(u"results"_qs);
    ASSERT_TRUE(journey.click(u"Add plant to garden"_qs));
    ASSERT_TRUE(journey.expectPopup(u"newAddGardenBottomSheet"_qs));
    ASSERT_TRUE(journey.click(u"Demo-Waldgarten"_qs));
    ASSERT_TRUE(journey.expectPopup(u"plantDetailsDialog"_qs));
    journey.screenshot(u"form"_qs);
    ASSERT_TRUE(journey.click(u"plantDetailsSave"_qs));
    closeCelebrations(journey);
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(journey.click(u"identifierBack"_qs));
    backOnTheGardenWith(journey, 8);
    if (HasFatalFailure())
        return;
    journey.screenshot(u"added"_qs);
    EXPECT_TRUE(journey.ui().errors().isEmpty()) << journey.ui().errors().join(u'\n').toStdString();
}
