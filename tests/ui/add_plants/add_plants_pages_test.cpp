// The pages that add many plants at once, as a user works them: a typed or dictated list
// and a pasted table checked into tiles, the messages of what was not recognised, a tile's
// actions, the prompt copied for an AI chat, adding all of them in one write (or none on a
// failure), and both pages drawn wide and narrow.
#include "presentation/add_plants/add_plants_from_table_page_model.h"
#include "presentation/add_plants/add_plants_page_model.h"
#include "presentation/add_plants/plant_batch_backend.h"
#include "presentation/add_plants/plant_batch_page.h"

#include "app/connectivity/connectivity_cubit.h"
#include "app/connectivity/network_status_source.h"
#include "app/i18n/localization.h"
#include "app/theme/app_theme.h"
#include "domain/core/db_failure.h"
#include "support/ui_harness.h"
#include "ui/add_plants/plant_batch_scene.h"
#include "ui/garden_plant/garden_plant_fixture.h"
#include "ui/statistics/statistics_ui_fixture.h"
#include "presentation/core/connectivity_guard.h"
#include "presentation/garden_plant/plant_details_form.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QObject>
#include <QQuickItem>
#include <QScopeGuard>
#include <QTest>

#include <QCoroSignal>

#include <gtest/gtest.h>

namespace hortana::test {
namespace {

using application::AddGardenPlantEvent;
using domain::GardenPlant;
using presentation::AddPlantsFromTablePageModel;
using presentation::AddPlantsPageModel;
using presentation::PlantBatchBackend;
using presentation::PlantBatchPage;

class AddPlantsPagesTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        ui.reset();
        scene.reset();
    }

    void open(const QString &page, BatchScene::Catalogue catalogue = BatchScene::Catalogue::ready, QSize size = {1280, 800})
    {
        // The old scene goes first: its end takes its backend away.
        ui.reset();
        scene.reset();
        ui = std::make_unique<UiHarness>(u"de"_qs);
        scene = std::make_unique<BatchScene>(ui->localization(), catalogue);
        ASSERT_TRUE(ui->loadPage(u"Hortana.AddPlants"_qs, page, {{u"routeArgs"_qs, gardenArgs}}, size))
            << ui->errors().join(u'\n').toStdString();
        model = ui->window()->findChild<PlantBatchPage *>();
        ASSERT_NE(model, nullptr);
        if (catalogue != BatchScene::Catalogue::heldBack) {
            ASSERT_TRUE(UiHarness::waitFor([this] { return !model->loading(); }));
        }
    }
    [[nodiscard]] QString tr(const char *key) const
    {
        return ui->localization().translations().text(QString::fromUtf8(key));
    }
    // Types into the page's field, each line ended by the Return key (it replaces what the
    // field held).
    void enter(const char *field, const QString &text)
    {
        QQuickItem *input = ui->item(QString::fromLatin1(field));
        ASSERT_NE(input, nullptr);
        input->setProperty("text", QString());
        const QStringList lines = text.split(u'\n');
        ASSERT_TRUE(ui->type(input, lines.first()));
        // The field keeps the focus and its cursor at the end: the rest goes as keys.
        for (qsizetype i = 1; i < lines.size(); ++i) {
            ui->key(Qt::Key_Return);
            for (const QChar ch : lines[i])
                QTest::sendKeyEvent(QTest::Click, ui->window(), Qt::Key_unknown, QString(ch), Qt::NoModifier);
        }
        ASSERT_EQ(input->property("text").toString(), text);
    }
    [[nodiscard]] QList<QQuickItem *> tiles() const
    {
        QList<QQuickItem *> shown;
        for (QQuickItem *tile : ui->items(u"slidablePlantTile"_qs))
            if (tile->isVisible())
                shown.append(tile);
        return shown;
    }
    [[nodiscard]] QStringList tileTitles() const
    {
        QStringList titles;
        for (QQuickItem *tile : tiles())
            titles.append(UiHarness::visualChild(tile, u"tileTitle"_qs)->property("text").toString());
        return titles;
    }
    // A hand's slide of the row towards its end, which uncovers the actions at its start.
    void swipeFromStart(QQuickItem *tile)
    {
        QQuickWindow *window = ui->window();
        const QPointF from = tile->mapToScene(QPointF(tile->width() * 0.1, tile->height() / 2));
        const QPointF distance(tile->width() * 0.8, 0);
        QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, from.toPoint());
        constexpr int steps = 10;
        for (int i = 1; i <= steps; ++i)
            QTest::mouseMove(window, (from + distance * i / steps).toPoint());
        QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, (from + distance).toPoint());
        ASSERT_TRUE(swipeOpens(tile));
    }
    // Whether the row's actions are uncovered and still.
    [[nodiscard]] static bool swipeOpens(QQuickItem *tile)
    {
        QObject *swipe = tile->property("swipe").value<QObject *>();
        return UiHarness::waitFor([swipe] {
            return swipe->property("complete").toBool() && std::abs(swipe->property("position").toDouble()) == 1.0;
        });
    }
    [[nodiscard]] bool waitForTiles(int count) const
    {
        return UiHarness::waitFor([this, count] { return tiles().size() == count; });
    }

    std::unique_ptr<UiHarness> ui;
    std::unique_ptr<BatchScene> scene;
    PlantBatchPage *model = nullptr;
};

TEST_F(AddPlantsPagesTest, ACheckedListBecomesTilesAndEachUnknownNameIsReportedOnce)
{
    open(u"AddPlantsPage"_qs);
    enter("plantNamesField", u"2*Apfel, Haselnuss, Xyz"_qs);
    ASSERT_TRUE(ui->click(u"checkPlants"_qs));
    ASSERT_TRUE(waitForTiles(3));
    EXPECT_EQ(tileTitles(), (QStringList{u"Apfel 1 x "_qs, u"Apfel 1 x "_qs, u"Haselnuss 1 x "_qs}));
    EXPECT_EQ(scene->texts(), QStringList{u"❌ "_qs + tr("tNOT_FOUND") + u": Xyz"_qs});
    EXPECT_TRUE(ui->item(u"batchAddAll"_qs)->isVisible());
    ui->screenshot(u"add_plants/add_plants_page_wide"_qs);
}

TEST_F(AddPlantsPagesTest, ACheckThatFindsNothingSaysSoAndKeepsTheEarlierPreview)
{
    open(u"AddPlantsPage"_qs);
    enter("plantNamesField", u"Birne"_qs);
    ASSERT_TRUE(ui->click(u"checkPlants"_qs));
    ASSERT_TRUE(waitForTiles(1));

    for (const QString &text : {QString(), u"Xyz, Abc"_qs}) {
        SCOPED_TRACE(text.toStdString());
        scene->shown->clear();
        enter("plantNamesField", text);
        ASSERT_TRUE(ui->click(u"checkPlants"_qs));
        ASSERT_TRUE(UiHarness::waitFor([this] { return scene->texts().contains(tr("tNO_VALID_PLANTS_FOUND")); }));
        EXPECT_EQ(scene->texts().last(), tr("tNO_VALID_PLANTS_FOUND"));
        EXPECT_EQ(scene->texts().size(), text.isEmpty() ? 1 : 3) << "one message per unknown name first";
        EXPECT_EQ(tileTitles(), QStringList{u"Birne 1 x "_qs});
    }
    EXPECT_TRUE(ui->item(u"batchAddAll"_qs)->isVisible());
}

TEST_F(AddPlantsPagesTest, DictatedPhrasesAreAppendedAsEntriesAndTheMicrophoneFollowsTheRecognizer)
{
    open(u"AddPlantsPage"_qs);
    auto *page = qobject_cast<AddPlantsPageModel *>(model);
    ASSERT_TRUE(ui->click(u"dictateButton"_qs));
    ASSERT_TRUE(page->listening());
    EXPECT_EQ(scene->speech->listenedLocales, QStringList{u"de_AT"_qs});
    EXPECT_EQ(ui->item(u"dictateButton"_qs)->property("text").toString(), u"stop"_qs);

    scene->speech->hear(u"Apf"_qs, false);
    scene->speech->hear(u"  Apfel "_qs);
    scene->speech->hear(u"   "_qs);
    scene->speech->hear(u"Haselnuss"_qs);
    EXPECT_EQ(ui->item(u"plantNamesField"_qs)->property("text").toString(), u"Apfel, Haselnuss, "_qs);

    ASSERT_TRUE(ui->click(u"dictateButton"_qs));
    EXPECT_FALSE(page->listening());
    EXPECT_EQ(scene->speech->stopCalls, 1);
    EXPECT_EQ(ui->item(u"dictateButton"_qs)->property("text").toString(), u"mic"_qs);

    ASSERT_TRUE(ui->click(u"checkPlants"_qs));
    ASSERT_TRUE(waitForTiles(2)) << "the empty last entry is no plant";
    EXPECT_TRUE(scene->texts().isEmpty()) << scene->texts().join(u" | "_qs).toStdString();

    // A recogniser error ends the dictation and says so.
    ASSERT_TRUE(ui->click(u"dictateButton"_qs));
    scene->speech->fail(u"network"_qs);
    EXPECT_FALSE(page->listening());
    EXPECT_EQ(scene->texts(), QStringList{tr("tSPEECH_RECOGNITION_ERROR")});
}

TEST_F(AddPlantsPagesTest, WithoutSpeechTheMicrophoneSaysItCannotListenHere)
{
    ui = std::make_unique<UiHarness>(u"de"_qs);
    scene = std::make_unique<BatchScene>(ui->localization());
    scene->speech->available = false;
    ASSERT_TRUE(ui->loadPage(u"Hortana.AddPlants"_qs, u"AddPlantsPage"_qs, {{u"routeArgs"_qs, gardenArgs}}));
    ASSERT_TRUE(ui->click(u"dictateButton"_qs));
    EXPECT_EQ(scene->texts(), QStringList{tr("tSPEECH_RECOGNITION_NOT_STARTED")});
    EXPECT_TRUE(scene->speech->listenedLocales.isEmpty());
    EXPECT_EQ(ui->item(u"dictateButton"_qs)->property("text").toString(), u"mic"_qs);
}

TEST_F(AddPlantsPagesTest, ThePromptIsCopiedAloneOrWithTheEntryAndTheFieldItself)
{
    open(u"AddPlantsPage"_qs);
    const QString prompt = tr("ADDPLANTS_EXAMPLE_TEXT");
    ASSERT_NE(prompt, u"ADDPLANTS_EXAMPLE_TEXT"_qs);
    QClipboard *clipboard = QGuiApplication::clipboard();

    ASSERT_TRUE(ui->click(u"copyPromptWithEntry"_qs));
    EXPECT_EQ(clipboard->text(), prompt + u' ') << "an empty field adds one space";
    ASSERT_TRUE(ui->click(u"copyPrompt"_qs));
    EXPECT_EQ(clipboard->text(), prompt);
    enter("plantNamesField", u"3x Apfel"_qs);
    ASSERT_TRUE(ui->click(u"copyPromptWithEntry"_qs));
    EXPECT_EQ(clipboard->text(), prompt + u" 3x Apfel"_qs);
    ASSERT_TRUE(ui->click(u"copyPlantNames"_qs));
    EXPECT_EQ(clipboard->text(), u"3x Apfel"_qs);
    EXPECT_EQ(scene->texts(), QStringList(4, tr("tCOPIED_TO_CLIPBOARD")));

    // The prompt shows as selectable text after its explanation.
    QQuickItem *section = ui->item(u"addWithChatSection"_qs);
    ASSERT_TRUE(ui->click(ui->visualChild(section, u"expansionTileHeader"_qs)));
    QQuickItem *shownPrompt = ui->item(u"addPlantsPrompt"_qs);
    QQuickItem *body = UiHarness::visualChild(section, u"expansionTileBody"_qs);
    ASSERT_NE(body, nullptr);
    ASSERT_TRUE(UiHarness::waitFor([section, body, shownPrompt] {
        return shownPrompt->isVisible() && body->opacity() == 1.0 && section->property("arrowTurns").toDouble() == 0.5;
    })) << "open and at rest";
    EXPECT_TRUE(shownPrompt->property("readOnly").toBool());
    EXPECT_TRUE(shownPrompt->property("selectByMouse").toBool());
    EXPECT_EQ(shownPrompt->property("text").toString(), tr("ADDPLANTS_EXPLANATION_TEXT") + prompt);
    ui->screenshot(u"add_plants/add_plants_prompt"_qs);
}

TEST_F(AddPlantsPagesTest, UntilTheCatalogueIsThereACheckSaysThePlantsAreStillLoading)
{
    for (const auto catalogue : {BatchScene::Catalogue::heldBack, BatchScene::Catalogue::failing}) {
        for (const QString &page : {u"AddPlantsPage"_qs, u"AddPlantsFromTablePage"_qs}) {
            SCOPED_TRACE(page.toStdString());
            open(page, catalogue);
            model->setProperty("text", u"Apfel"_qs);
            QMetaObject::invokeMethod(model, "check");
            EXPECT_EQ(scene->texts(), QStringList{tr("tPLANTS_STILL_LOADING")});
            EXPECT_EQ(model->count(), 0);
            if (page == u"AddPlantsFromTablePage"_qs) {
                EXPECT_EQ(ui->item(u"checkTable"_qs)->isEnabled(), catalogue != BatchScene::Catalogue::heldBack)
                    << "the table's check waits for the load, and is enabled again after a failed one";
                EXPECT_EQ(ui->item(u"tableLoading"_qs)->isVisible(), catalogue == BatchScene::Catalogue::heldBack);
            }
        }
    }
    // Released, the held-back catalogue makes the check work.
    open(u"AddPlantsFromTablePage"_qs, BatchScene::Catalogue::heldBack);
    EXPECT_FALSE(ui->item(u"checkTable"_qs)->isEnabled());
    scene->release->setObjectName(u"go"_qs);
    ASSERT_TRUE(UiHarness::waitFor([this] { return ui->item(u"checkTable"_qs)->isEnabled(); }));
    enter("tableField", u"Apfel  3"_qs);
    ASSERT_TRUE(ui->click(u"checkTable"_qs));
    ASSERT_TRUE(waitForTiles(1));
}

TEST_F(AddPlantsPagesTest, ATilesActionsDuplicateDeleteAndAddItsEntry)
{
    open(u"AddPlantsPage"_qs);
    enter("plantNamesField", u"3x Apfel (Sorte: Boskoop), Birne"_qs);
    ASSERT_TRUE(ui->click(u"checkPlants"_qs));
    ASSERT_TRUE(waitForTiles(2));
    EXPECT_EQ(tileTitles(), (QStringList{u"Apfel 3 x \"Boskoop\""_qs, u"Birne 1 x "_qs}));

    // Duplicate, from the row's start: an equal entry right after it.
    QQuickItem *first = tiles().first();
    swipeFromStart(first);
    ui->screenshot(u"add_plants/tile_start_actions"_qs);
    ASSERT_TRUE(ui->click(UiHarness::visualChild(first, u"tileDuplicateAction"_qs)));
    ASSERT_TRUE(waitForTiles(3));
    EXPECT_EQ(model->preview().at(0), model->preview().at(1));
    EXPECT_EQ(tileTitles().at(1), u"Apfel 3 x \"Boskoop\""_qs);

    // Add, through the row's arrow: one event with the entry, the message, the row gone at once.
    const GardenPlant added = model->preview().at(1);
    ASSERT_TRUE(ui->click(UiHarness::visualChild(tiles().at(1), u"tileOpenActions"_qs)));
    ASSERT_TRUE(swipeOpens(tiles().at(1)));
    ui->screenshot(u"add_plants/tile_end_actions"_qs);
    ASSERT_TRUE(ui->click(UiHarness::visualChild(tiles().at(1), u"tileAddAction"_qs)));
    ASSERT_TRUE(waitForTiles(2));
    ASSERT_EQ(scene->sent->size(), 1);
    const auto *event = std::get_if<AddGardenPlantEvent>(&scene->sent->first());
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(event->gardenPlant, added);
    ASSERT_EQ(scene->shown->size(), 1);
    EXPECT_EQ(scene->shown->first().text, u"Apfel 3 x \"Boskoop\" "_qs + tr("tADDED"));
    EXPECT_EQ(QColor(scene->shown->first().background), app::AppTheme::instance().strongAccent());

    // Delete, from the row's start.
    QQuickItem *pear = tiles().at(1);
    swipeFromStart(pear);
    ASSERT_TRUE(ui->click(UiHarness::visualChild(pear, u"tileDeleteAction"_qs)));
    ASSERT_TRUE(waitForTiles(1));
    EXPECT_EQ(tileTitles(), QStringList{u"Apfel 3 x \"Boskoop\""_qs});
    EXPECT_EQ(scene->sent->size(), 1) << "deleting sends nothing";
}

TEST_F(AddPlantsPagesTest, AdjustOpensTheAddPlantModalPresetFromTheEntryAndItsSaveTakesTheEntryOut)
{
    // The modal's side: the same garden in its garden state, and a connection.
    gardenplantui::FakeApp modal;
    modal.setState(application::GardenListLoaded{{pageGarden()}, {}, std::nullopt, {}});
    modal.install();
    app::ManualNetworkStatusSource network(QList{app::ConnectivityResult::ethernet});
    auto connectivity = std::make_shared<app::ConnectivityCubit>(&network);
    ASSERT_TRUE(UiHarness::waitFor([&] { return !connectivity->isOffline(); }));
    presentation::ConnectivityGuard::install(connectivity);
    const auto uninstall = qScopeGuard([] {
        presentation::ConnectivityGuard::install(nullptr);
        presentation::GardenPlantBackend::install(std::nullopt);
    });

    open(u"AddPlantsPage"_qs);
    enter("plantNamesField", u"3x Apfel? (Alter: 5, Breite: 2,5, Sorte: Boskoop), Birne-"_qs);
    ASSERT_TRUE(ui->click(u"checkPlants"_qs));
    ASSERT_TRUE(waitForTiles(2));
    const auto adjust = [this](int row) -> QObject * {
        QQuickItem *tile = tiles().at(row);
        if (!ui->click(UiHarness::visualChild(tile, u"tileOpenActions"_qs)) || !swipeOpens(tile))
            return nullptr;
        if (!ui->click(UiHarness::visualChild(tile, u"tileAdjustAction"_qs)))
            return nullptr;
        return ui->waitForPopup(u"plantDetailsDialog"_qs);
    };

    // Closed without saving: nothing changes.
    QObject *dialog = adjust(1);
    ASSERT_NE(dialog, nullptr) << ui->errors().join(u'\n').toStdString();
    auto *form = qobject_cast<presentation::PlantDetailsForm *>(dialog->property("form").value<QObject *>());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->selectedStatus(), u"idea_of_removal"_qs);
    ui->key(Qt::Key_Escape);
    ASSERT_TRUE(UiHarness::waitFor([this] { return ui->openPopup(u"plantDetailsDialog"_qs) == nullptr; }));
    EXPECT_EQ(model->count(), 2);
    EXPECT_TRUE(scene->texts().isEmpty());

    dialog = adjust(0);
    ASSERT_NE(dialog, nullptr);
    form = qobject_cast<presentation::PlantDetailsForm *>(dialog->property("form").value<QObject *>());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->plantName(), u"Apfel"_qs);
    EXPECT_EQ(form->copiesText(), u"3"_qs);
    EXPECT_EQ(form->ageText(), u"5"_qs);
    EXPECT_EQ(form->widthText(), u"2.5"_qs);
    EXPECT_EQ(form->variantText(), u"Boskoop"_qs);
    EXPECT_TRUE(form->plantationOptional()) << "not planted yet";
    ui->screenshot(u"add_plants/adjust_modal"_qs);
    ASSERT_TRUE(ui->click(statsui::findItem(*ui, u"plantDetailsSave"_qs)));
    ASSERT_TRUE(waitForTiles(1));
    EXPECT_EQ(tileTitles(), QStringList{u"Birne 1 x "_qs});
    EXPECT_EQ(scene->texts(), QStringList{u"Apfel 3 x \"Boskoop\" "_qs + tr("tADDED")});
    ASSERT_EQ(modal.sent.size(), 1) << "the modal adds what it saved";
    const auto *added = std::get_if<AddGardenPlantEvent>(&modal.sent.first());
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->gardenPlant.gardenId(), 7);
    EXPECT_EQ(added->gardenPlant.fields().copies, 3);
    EXPECT_EQ(added->gardenPlant.fields().variant, u"Boskoop"_qs);
    EXPECT_TRUE(scene->sent->isEmpty()) << "the page sends nothing of its own";
}

TEST_F(AddPlantsPagesTest, AddAllStoresThePreviewInOneWriteAndOpensTheGarden)
{
    open(u"AddPlantsPage"_qs);
    enter("plantNamesField", u"Birne, 2x Apfel, Haselnuss"_qs);
    ASSERT_TRUE(ui->click(u"checkPlants"_qs));
    ASSERT_TRUE(waitForTiles(3));
    const QList<GardenPlant> preview = model->preview();

    // A failed write stores none of them, says so and stays.
    *scene->storeFails = true;
    ASSERT_TRUE(ui->click(u"batchAddAll"_qs));
    ASSERT_TRUE(UiHarness::waitFor([this] { return !scene->shown->isEmpty(); }));
    EXPECT_TRUE(scene->texts().first().startsWith(tr("tPLANTS_NOT_ADDED") + u": "_qs)) << scene->texts().first().toStdString();
    EXPECT_EQ(scene->shown->first().tone, app::SnackBar::Tone::error);
    EXPECT_TRUE(scene->navigated->isEmpty());
    EXPECT_TRUE(scene->sent->isEmpty());
    EXPECT_EQ(model->preview(), preview);
    ASSERT_TRUE(UiHarness::waitFor([this] { return ui->item(u"batchAddAll"_qs)->isEnabled(); }));

    *scene->storeFails = false;
    ASSERT_TRUE(ui->click(u"batchAddAll"_qs));
    ASSERT_TRUE(UiHarness::waitFor([this] { return !scene->navigated->isEmpty(); }));
    ASSERT_EQ(scene->stored->size(), 1) << "one write for the whole preview";
    EXPECT_EQ(scene->stored->first(), preview) << "in preview order";
    for (const GardenPlant &entry : scene->stored->first()) {
        EXPECT_EQ(entry.gardenId(), 7);
        EXPECT_FALSE(entry.id().has_value());
    }
    EXPECT_EQ(scene->navigated->first(),
              (QVariantMap{{u"verb"_qs, u"push"_qs},
                           {u"route"_qs, u"GardenDetailRoute"_qs},
                           {u"args"_qs, QVariantMap{{u"gardenId"_qs, 7}}}}));
    EXPECT_EQ(model->preview(), preview) << "the preview stays";
}

TEST_F(AddPlantsPagesTest, ATableCheckSumsUpWhatItRecognisedAndShowsTheEntries)
{
    open(u"AddPlantsFromTablePage"_qs);
    enter("tableField", u"Pflanze  Anzahl  Alter  Farbe\nApfel  3  5  rot\nBirne  1  2\nXyz  1\n"_qs);
    ASSERT_TRUE(ui->click(u"checkTable"_qs));
    ASSERT_TRUE(waitForTiles(2));
    EXPECT_EQ(tileTitles(), (QStringList{u"Apfel 3 x "_qs, u"Birne 1 x "_qs}));
    ASSERT_EQ(scene->shown->size(), 1);
    EXPECT_EQ(scene->shown->first().text, u"✅ 2 "_qs + tr("tRECOGNIZED") + u" · ❌ 1 "_qs + tr("tNOT_FOUND_PLURAL")
                                               + u": Xyz"_qs);
    EXPECT_EQ(scene->shown->first().durationMs, 5000);

    // Extra columns as chips; an empty one is left out.
    QList<QQuickItem *> chips = ui->items(u"tileChip"_qs);
    QStringList chipTexts;
    for (QQuickItem *chip : chips)
        if (chip->isVisible())
            chipTexts.append(chip->property("text").toString());
    EXPECT_EQ(chipTexts, QStringList{u"Farbe: rot"_qs});
    ui->screenshot(u"add_plants/add_from_table_page_wide"_qs);
}

TEST_F(AddPlantsPagesTest, TableSummariesListFiveUnknownNamesAndTheCut)
{
    struct Case
    {
        const char *what;
        int unknown;
        int known;
        bool listsMore;
    };
    const Case cases[] = {
        {"seven unknown names: five and …", 7, 1, true},
        {"exactly five: no …", 5, 1, false},
        {"forty rows: cut to thirty", 0, 40, false},
    };
    open(u"AddPlantsFromTablePage"_qs);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        scene->shown->clear();
        QStringList rows;
        for (int i = 1; i <= c.unknown; ++i)
            rows.append(u"Unbekannt%1  2"_qs.arg(i));
        for (int i = 0; i < c.known; ++i)
            rows.append(u"Apfel  2"_qs);
        model->setProperty("text", rows.join(u'\n'));
        QMetaObject::invokeMethod(model, "check");
        ASSERT_EQ(scene->shown->size(), 1);
        const QString summary = scene->shown->first().text;
        const int recognised = std::min(c.unknown + c.known, 30) - c.unknown;
        EXPECT_TRUE(summary.startsWith(u"✅ %1 "_qs.arg(recognised))) << summary.toStdString();
        if (c.unknown > 0) {
            QStringList listed;
            for (int i = 1; i <= std::min(c.unknown, 5); ++i)
                listed.append(u"Unbekannt%1"_qs.arg(i));
            EXPECT_TRUE(summary.contains(u" · ❌ %1 "_qs.arg(c.unknown) + tr("tNOT_FOUND_PLURAL") + u": "_qs
                                         + listed.join(u", "_qs) + (c.listsMore ? u"…"_qs : QString())))
                << summary.toStdString();
            EXPECT_EQ(summary.endsWith(u"…"_qs), c.listsMore);
        }
        const bool cut = c.unknown + c.known > 30;
        EXPECT_EQ(summary.contains(u" · ⚠️ "_qs + QString(tr("tTRUNCATED_TO_MAX")).replace(u"{max}"_qs, u"30"_qs)), cut)
            << summary.toStdString();
        EXPECT_EQ(model->count(), recognised);
    }
    ASSERT_TRUE(waitForTiles(30));
    ui->screenshot(u"add_plants/add_from_table_thirty"_qs);
}

TEST_F(AddPlantsPagesTest, ATableOfUnknownNamesEmptiesThePreviewAndBadInputKeepsIt)
{
    open(u"AddPlantsFromTablePage"_qs);
    enter("tableField", u"Apfel  3"_qs);
    ASSERT_TRUE(ui->click(u"checkTable"_qs));
    ASSERT_TRUE(waitForTiles(1));

    struct Case
    {
        const char *what;
        QString table;
        const char *message;
    };
    const Case keeps[] = {
        {"spaces and line breaks", u"   \n \n  "_qs, "tNO_INPUT"},
        {"a header and a row without a name", u"Pflanze\tAnzahl\n\t3"_qs, "tNO_VALID_PLANTS_FOUND"},
    };
    for (const Case &c : keeps) {
        SCOPED_TRACE(c.what);
        scene->shown->clear();
        model->setProperty("text", c.table);
        ASSERT_TRUE(ui->click(u"checkTable"_qs));
        EXPECT_EQ(scene->texts(), QStringList{tr(c.message)});
        EXPECT_EQ(model->count(), 1);
        EXPECT_EQ(ui->item(u"tableField"_qs)->property("text").toString(), c.table) << "nothing typed is lost";
    }

    scene->shown->clear();
    enter("tableField", u"Xyz  3\nAbc  1"_qs);
    ASSERT_TRUE(ui->click(u"checkTable"_qs));
    ASSERT_TRUE(waitForTiles(0));
    EXPECT_EQ(scene->texts(), QStringList{u"✅ 0 "_qs + tr("tRECOGNIZED") + u" · ❌ 2 "_qs + tr("tNOT_FOUND_PLURAL")
                                          + u": Xyz, Abc"_qs});
    EXPECT_FALSE(ui->item(u"batchAddAll"_qs)->isVisible());
}

TEST_F(AddPlantsPagesTest, PastingReplacesTheFieldAndAnEmptyClipboardChangesNothing)
{
    open(u"AddPlantsFromTablePage"_qs);
    QClipboard *clipboard = QGuiApplication::clipboard();
    enter("tableField", u"Birne  1"_qs);
    clipboard->setText(u"Pflanze\tAnzahl\nApfel\t2"_qs);
    ASSERT_TRUE(ui->click(u"pasteTable"_qs));
    EXPECT_EQ(ui->item(u"tableField"_qs)->property("text").toString(), u"Pflanze\tAnzahl\nApfel\t2"_qs);
    ASSERT_TRUE(ui->click(u"checkTable"_qs));
    ASSERT_TRUE(waitForTiles(1));
    EXPECT_EQ(tileTitles(), QStringList{u"Apfel 2 x "_qs});

    scene->shown->clear();
    clipboard->clear();
    ASSERT_TRUE(ui->click(u"pasteTable"_qs));
    EXPECT_EQ(scene->texts(), QStringList{tr("tCLIPBOARD_EMPTY")});
    EXPECT_EQ(ui->item(u"tableField"_qs)->property("text").toString(), u"Pflanze\tAnzahl\nApfel\t2"_qs);
}

TEST_F(AddPlantsPagesTest, BothPagesFitANarrowWindow)
{
    for (const QString &page : {u"AddPlantsPage"_qs, u"AddPlantsFromTablePage"_qs}) {
        SCOPED_TRACE(page.toStdString());
        open(page, BatchScene::Catalogue::ready, {420, 800});
        model->setProperty("text", page == u"AddPlantsPage"_qs ? u"3x Apfel (Sorte: Boskoop), Haselnuss (Hecke: 12)"_qs
                                                                : u"Pflanze  Anzahl  Farbe  Standort\nApfel  3  rot  Südhang"_qs);
        QMetaObject::invokeMethod(model, "check");
        ASSERT_TRUE(waitForTiles(page == u"AddPlantsPage"_qs ? 2 : 1));
        for (QQuickItem *tile : tiles())
            EXPECT_LE(tile->width(), 420 - 32 + 0.5);
        ui->screenshot(u"add_plants/"_qs + page + u"_narrow"_qs);
        QQuickItem *first = tiles().first();
        ASSERT_TRUE(ui->click(UiHarness::visualChild(first, u"tileOpenActions"_qs)));
        ASSERT_TRUE(swipeOpens(first));
        ui->screenshot(u"add_plants/"_qs + page + u"_narrow_actions"_qs);
    }
}

// The row texts of an entry, as the tile draws them.
TEST(PlantTileTextsTest, TitleDetailsAndChips)
{
    const domain::TextLookup texts = lookupOf({{u"tAGE"_qs, u"Alter"_qs}, {u"tHEDGE_LENGTH"_qs, u"Heckenlänge"_qs},
                                               {u"tADDED"_qs, u"hinzugefügt"_qs}});
    GardenPlant::Fields f;
    f.gardenId = 7;
    f.plant = cataloguePlant(1, u"Apfel"_qs, u"Malus domestica"_qs, u"B"_qs);
    f.copies = 3;
    f.germYear = 2021;
    f.diameter = 2.5;
    struct Case
    {
        const char *what;
        std::function<void(GardenPlant::Fields &)> change;
        QString title;
        QString latinLine;
        QString detailLine;
        QStringList chips;
        QString added;
    };
    const Case cases[] = {
        {"planted, no variety", [](GardenPlant::Fields &) {}, u"Apfel 3 x "_qs, u"Malus domestica 🌱🌳"_qs,
         u"Alter: 5 / 101 • Ø: 2.5 / 8.0 "_qs, {}, u"Apfel 3 x hinzugefügt"_qs},
        {"a variety, an idea not planted", [](GardenPlant::Fields &g) { g.variant = u"Boskoop"_qs; g.isPlanted = false; g.plantStatus = domain::PlantStatus::idea; },
         u"Apfel 3 x \"Boskoop\""_qs, u"Malus domestica 📝❓"_qs, u"Alter: 5 / 101 • Ø: 2.5 / 8.0 "_qs, {},
         u"Apfel 3 x \"Boskoop\" hinzugefügt"_qs},
        {"a variety of spaces counts as none", [](GardenPlant::Fields &g) { g.variant = u"   "_qs; },
         u"Apfel 3 x "_qs, u"Malus domestica 🌱🌳"_qs, u"Alter: 5 / 101 • Ø: 2.5 / 8.0 "_qs, {},
         u"Apfel 3 x hinzugefügt"_qs},
        {"a hedge", [](GardenPlant::Fields &g) { g.isHedge = true; g.hedgeLength = 12.5; },
         u"Apfel 3 x "_qs, u"Malus domestica 🌱🌳"_qs, u"Alter: 5 / 101 • Ø: 2.5 / 8.0  • Heckenlänge: 12.5 m"_qs, {},
         u"Apfel 3 x hinzugefügt"_qs},
        {"further columns, the blank ones left out",
         [](GardenPlant::Fields &g) {
             g.moreInfo = domain::Json{{"Farbe", "rot"}, {"Notiz", "  "}, {"col_5", ""}, {"Lage", "Südhang"}};
         },
         u"Apfel 3 x "_qs, u"Malus domestica 🌱🌳"_qs, u"Alter: 5 / 101 • Ø: 2.5 / 8.0 "_qs,
         {u"Farbe: rot"_qs, u"Lage: Südhang"_qs}, u"Apfel 3 x hinzugefügt"_qs},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        GardenPlant::Fields changed = f;
        c.change(changed);
        const GardenPlant entry(changed);
        const presentation::PlantTileTexts tile = presentation::plantTileTexts(entry, 2026, texts);
        EXPECT_EQ(tile.title, c.title);
        EXPECT_EQ(tile.latinLine, c.latinLine);
        EXPECT_EQ(tile.detailLine, c.detailLine);
        EXPECT_EQ(tile.chips, c.chips);
        EXPECT_EQ(presentation::plantAddedText(entry, texts), c.added);
    }
}

} // namespace
} // namespace hortana::test
