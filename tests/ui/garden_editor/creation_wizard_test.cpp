// The creation wizard on a fake garden bloc and a fake clock: the garden it sends from any
// step, one event however often Create is pressed, the offline refusal, the way back after a
// failure and the end after success or 25 s, the back key, the values its steps keep, and a
// screenshot of every step.
#include "garden_editor_fixture.h"

#include "app/navigation/snack_bar_helper.h"
#include "domain/core/db_failure.h"
#include "domain/map/country_map_view.h"
#include "presentation/garden_editor/garden_creation_wizard_state.h"
#include "presentation/garden_editor/garden_form.h"
#include "ui/statistics/statistics_ui_fixture.h"

#include <QQuickItem>
#include <QTest>
#include <gtest/gtest.h>

#include <array>
#include <cmath>

using namespace hortana;
using presentation::GardenCreationWizardState;
using presentation::GardenForm;
using test::UiHarness;
namespace editorui = test::editorui;
namespace statsui = test::statsui;

namespace {

// Drives the wizard popup through clicks, typed text and keys, or directly through its state
// object, and checks which garden reached the fake bloc. A test calls open() first, because
// wizard(), form() and sheetOpen() read the popup that it stores in sheet. Create puts an event
// into app.sent, but no answer follows until the test pushes a state into app.states. Time in the
// wizard passes only when the test advances app.scheduler.
class CreationWizardTest : public ::testing::Test
{
protected:
    bool open(QSize size = {1280, 800})
    {
        if (!ui.loadPopup(u"Hortana.GardenEditor"_qs, u"GardenCreationWizard"_qs, {}, size)) {
            // An ASSERT_ macro cannot be used in a function that returns bool, so the load errors
            // are recorded here and the false return lets the caller's ASSERT_TRUE end the test.
            ADD_FAILURE() << ui.errors().join(u'\n').toStdString();
            return false;
        }
        sheet = ui.object(u"gardenCreationWizard"_qs);
        QMetaObject::invokeMethod(sheet, "open");
        return ui.settlePopups();
    }
    GardenCreationWizardState *wizard() const
    {
        // Read from the sheet at each call instead of being kept, so it follows the new popup when
        // a test calls open() again. It needs a loaded sheet.
        return sheet->property("wizard").value<GardenCreationWizardState *>();
    }
    GardenForm *form() const { return wizard()->form(); }
    QQuickItem *item(const QString &name) const { return statsui::findItem(ui, name); }
    bool sheetOpen() const { return sheet && sheet->property("opened").toBool(); }
    // Moves forward only: from a later step the loop does nothing and the wait below fails. Steps
    // count from 0 to 6. A failed ASSERT_ leaves just this helper, so the calling test runs on
    // with the failure recorded.
    void goToStep(int step)
    {
        while (wizard()->currentStep() < step)
            ASSERT_TRUE(ui.click(item(u"wizardNext"_qs)));
        // The pages slide: wait until the step's page lies in view.
        QQuickItem *pages = item(u"wizardPages"_qs);
        // The step number changes before the pages stop sliding, and a click during the slide
        // could miss its target. For pages 600 wide, step 3 is in view when contentX reaches 1800,
        // give or take half a pixel.
        auto *list = pages->property("contentItem").value<QQuickItem *>();
        ASSERT_TRUE(UiHarness::waitFor([&] {
            return std::abs(list->property("contentX").toDouble() - step * pages->width()) < 0.5;
        }));
    }
    // On step 6 the Next button creates the garden, so this walks there from any earlier step and
    // presses it once more.
    void createFromLastStep()
    {
        goToStep(6);
        ASSERT_TRUE(ui.click(item(u"wizardNext"_qs)));
    }

    // Members are built in this order and destroyed in reverse: app installs its backends before
    // ui exists and removes them after ui is gone.
    editorui::FakeEditorApp app;
    UiHarness ui;
    QObject *sheet = nullptr;
};

} // namespace

// Skip only opens a question; the button inside it sends the garden, built from the form's
// starting values with no step visited. No answer is pushed, so the wizard stays in its creating
// state for the last checks and the screenshot.
TEST_F(CreationWizardTest, SkipOnTheFirstStepCreatesTheDefaultGarden)
{
    ASSERT_TRUE(open());
    ASSERT_TRUE(ui.click(item(u"wizardSkip"_qs)));
    ASSERT_TRUE(UiHarness::waitFor([&] { return ui.openPopup(u"wizardSkipDialog"_qs) != nullptr; }));
    ASSERT_TRUE(ui.click(item(u"wizardSkipCreate"_qs)));
    ASSERT_EQ(app.created().size(), 1);
    const domain::Garden::Fields f = app.created().first().fields();
    EXPECT_EQ(f.name, app::translated(u"tMYGARDEN"_qs));
    EXPECT_EQ(f.size, 1000);
    EXPECT_EQ(f.hardinessZone, 6);
    EXPECT_EQ(f.soilType, domain::SoilType::M);
    EXPECT_EQ(f.soilFertility, 4);
    EXPECT_EQ(f.phValue, 6.0);
    EXPECT_EQ(f.gardenType, domain::GardenType::open);
    EXPECT_EQ(f.isActive, true);
    EXPECT_EQ(f.publicVisibility, u"private");
    EXPECT_EQ(f.countryCode, u"DE");
    EXPECT_TRUE(f.showOwner);
    EXPECT_TRUE(f.tags.isEmpty());
    // The lists and the description must be set and empty: an unset optional compares unequal to
    // an empty value, so leaving them out would fail here.
    EXPECT_EQ(f.soilConditions, QList<domain::SoilConditions>{});
    EXPECT_EQ(f.landscapeType, QList<domain::Ecosystem>{});
    EXPECT_EQ(f.publicDescription, QString(u""_qs));
    EXPECT_FALSE(f.postalCode || f.id || f.geoData || f.isPublic);
    // The comparison compiles only while all four fields are plain qint64 values, since the left
    // array takes its element type from them.
    EXPECT_EQ((std::array{f.winterStart0, f.springStart1, f.summerStart4, f.autumnStart7}),
              (std::array<qint64, 4>{0, 50, 140, 240}));
    EXPECT_TRUE(wizard()->creating());
    EXPECT_TRUE(item(u"wizardCreating"_qs)->isVisible());
    ui.screenshot(u"wizard_creating_1280"_qs);
}

// No answer is pushed after the first Create, so the wizard is still creating when the two further
// calls arrive. They go to the state object directly, which shows that the guard lies there and
// not just in a button that is out of reach.
TEST_F(CreationWizardTest, PressingCreateTwiceSendsOneEvent)
{
    ASSERT_TRUE(open());
    createFromLastStep();
    wizard()->createGarden();
    wizard()->next();
    EXPECT_EQ(app.created().size(), 1);
}

TEST_F(CreationWizardTest, OfflineCreateSaysSoAndStaysOnItsStep)
{
    ASSERT_TRUE(open());
    goToStep(6);
    // Cut only on the last step, so the refusal comes from Create itself. setOnline() waits for
    // the connectivity state to follow, so the click already meets the offline state.
    app.setOnline(false);
    ASSERT_TRUE(ui.click(item(u"wizardNext"_qs)));
    EXPECT_EQ(app.snackBarText(), app::translated(u"tNO_INTERNET_CONNECTION_GARDEN"_qs));
    // Checks sent and not created(), so an event of another kind would fail as well.
    EXPECT_TRUE(app.sent.isEmpty());
    EXPECT_FALSE(wizard()->creating());
    EXPECT_EQ(wizard()->currentStep(), 6);
    EXPECT_TRUE(sheetOpen());
}

// Creates from step 3 and not from the first step, so that coming back to the same step can be
// told from starting over at 0.
TEST_F(CreationWizardTest, AFailureBringsBackTheStepWithEveryValue)
{
    ASSERT_TRUE(open());
    ASSERT_TRUE(ui.type(item(u"wizardName"_qs), u"Waldgarten"_qs));
    form()->setHardinessZone(8);
    goToStep(3);
    form()->setSoilType(u"T"_qs);
    ASSERT_TRUE(ui.click(item(u"wizardSkip"_qs)));
    ASSERT_TRUE(UiHarness::waitFor([&] { return ui.openPopup(u"wizardSkipDialog"_qs) != nullptr; }));
    ASSERT_TRUE(ui.click(item(u"wizardSkipCreate"_qs)));
    ASSERT_TRUE(wizard()->creating());

    app.states.push(application::GardenFailure{domain::DBFailure::unexpected()});
    // There is no wait between the push and these checks, so the wizard has to leave its creating
    // state within the push itself.
    EXPECT_FALSE(wizard()->creating());
    EXPECT_TRUE(sheetOpen());
    EXPECT_EQ(wizard()->currentStep(), 3);
    EXPECT_TRUE(item(u"wizardPages"_qs)->isVisible());
    EXPECT_EQ(form()->name(), u"Waldgarten");
    EXPECT_EQ(form()->hardinessZone(), 8);
    EXPECT_EQ(form()->soilType(), u"T");
    // The field is checked besides the form, because the form could hold the name while the page
    // shows an empty field.
    EXPECT_EQ(item(u"wizardName"_qs)->property("text").toString(), u"Waldgarten");
    // The 25 s no longer run: the wizard stays.
    app.scheduler->advance(30'000);
    EXPECT_TRUE(sheetOpen());

    // Created again, it closes on success.
    wizard()->createGarden();
    // The list still holds the failed attempt, so two gardens mean that the second attempt sent
    // exactly one.
    EXPECT_EQ(app.created().size(), 2);
    app.states.push(application::GardenCreatedSuccessfully{app.created().last()});
    EXPECT_TRUE(UiHarness::waitFor([&] { return !sheetOpen(); }));
}

// The wizard hears states that do not answer a create of its own, so it may act on a failure or a
// success only while it is creating. Here nothing was sent, and neither state may close it or move
// it from step 2.
TEST_F(CreationWizardTest, AFailureWhileNotCreatingChangesNothing)
{
    ASSERT_TRUE(open());
    goToStep(2);
    app.states.push(application::GardenFailure{domain::DBFailure::unexpected()});
    app.states.push(application::GardenCreatedSuccessfully{editorui::publicGarden()});
    EXPECT_TRUE(sheetOpen());
    EXPECT_EQ(wizard()->currentStep(), 2);
    EXPECT_FALSE(wizard()->creating());
}

TEST_F(CreationWizardTest, WithoutAnAnswerTheWizardClosesAfterTwentyFiveSeconds)
{
    ASSERT_TRUE(open());
    createFromLastStep();
    ASSERT_TRUE(wizard()->creating());
    // One millisecond short of the limit the wizard must still be open; the next millisecond makes
    // it 25'000. The clock is the fake one, so the test does not really wait that long.
    app.scheduler->advance(24'999);
    EXPECT_TRUE(sheetOpen());
    app.scheduler->advance(1);
    EXPECT_TRUE(UiHarness::waitFor([&] { return !sheetOpen(); }));
}

TEST_F(CreationWizardTest, EscapeGoesOneStepBackAndOnTheFirstStepAsks)
{
    ASSERT_TRUE(open());
    goToStep(3);
    ui.key(Qt::Key_Escape);
    EXPECT_EQ(wizard()->currentStep(), 2);
    EXPECT_TRUE(sheetOpen());

    // Called on the state object to get from step 2 to step 0, where Escape has no step to go back
    // to and must ask instead.
    wizard()->back();
    wizard()->back();
    ASSERT_EQ(wizard()->currentStep(), 0);
    ui.key(Qt::Key_Escape);
    ASSERT_TRUE(UiHarness::waitFor([&] { return ui.openPopup(u"wizardExitWarning"_qs) != nullptr; }));
    ui.screenshot(u"wizard_exit_warning_1280"_qs);
    // Closing the question without an answer counts as no.
    ui.key(Qt::Key_Escape);
    // Lets the question finish closing, so that the next Escape is meant for the wizard again.
    ASSERT_TRUE(ui.settlePopups());
    EXPECT_TRUE(sheetOpen());

    ui.key(Qt::Key_Escape);
    ASSERT_TRUE(UiHarness::waitFor([&] { return ui.openPopup(u"wizardExitWarning"_qs) != nullptr; }));
    ASSERT_TRUE(ui.click(item(u"wizardDiscard"_qs)));
    EXPECT_TRUE(UiHarness::waitFor([&] { return !sheetOpen(); }));
    // Discarding closes the wizard without sending an event of any kind.
    EXPECT_TRUE(app.sent.isEmpty());
}

TEST_F(CreationWizardTest, EscapeWhileCreatingIsRefused)
{
    ASSERT_TRUE(open());
    createFromLastStep();
    ui.key(Qt::Key_Escape);
    // Gives a warning time to open or the sheet time to close; without this the two checks could
    // pass merely by coming too early.
    ASSERT_TRUE(ui.settlePopups());
    EXPECT_TRUE(sheetOpen());
    EXPECT_EQ(ui.openPopup(u"wizardExitWarning"_qs), nullptr);
}

TEST_F(CreationWizardTest, TagsAreTrimmedKeptOnceAndCaseSensitive)
{
    ASSERT_TRUE(open());
    // A new wizard starts at private, which hides the public block, so it is made public before
    // the tag controls are used.
    form()->setPublicVisibility(u"public1_view"_qs);
    goToStep(6);
    QQuickItem *field = item(u"tagField"_qs);
    struct Case
    {
        const char *what;
        QString typed;
        QStringList tags;
        QString fieldAfter;
    };
    // The rows build on each other, and tags is the whole list expected after a row. Row one is
    // stored without its outer spaces, row two finds the tag present, row three adds nothing and
    // leaves its spaces in the field, and row four adds a second tag because upper and lower case
    // differ.
    const Case cases[] = {
        {"a new tag", u" Waldgarten "_qs, {u"Waldgarten"_qs}, QString()},
        {"the same tag again", u"Waldgarten"_qs, {u"Waldgarten"_qs}, QString()},
        {"only spaces", u"   "_qs, {u"Waldgarten"_qs}, u"   "_qs},
        {"another case", u"waldgarten"_qs, {u"Waldgarten"_qs, u"waldgarten"_qs}, QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The row with only spaces leaves them in the field, so each row starts by emptying it.
        field->setProperty("text", QString());
        editorui::scrollIntoView(field);
        ASSERT_TRUE(ui.type(field, c.typed));
        ASSERT_TRUE(ui.click(item(u"addTagButton"_qs)));
        EXPECT_EQ(form()->tags(), c.tags);
        EXPECT_EQ(field->property("text").toString(), c.fieldAfter);
    }
    // The chip is found by the exact tag, so only the lower-case one goes and the other stays.
    editorui::scrollIntoView(item(u"tagChipDelete_waldgarten"_qs));
    ASSERT_TRUE(ui.click(item(u"tagChipDelete_waldgarten"_qs)));
    EXPECT_EQ(form()->tags(), QStringList{u"Waldgarten"_qs});
}

TEST_F(CreationWizardTest, BiomesKeepTheOrderChosenAndASecondTapRemoves)
{
    ASSERT_TRUE(open());
    goToStep(5);
    ASSERT_TRUE(ui.click(item(u"biomeTileF"_qs)));
    ASSERT_TRUE(ui.click(item(u"biomeTileW"_qs)));
    // The codes stand in the order of the taps. The second tap on F below takes out F alone and
    // leaves W.
    EXPECT_EQ(form()->landscapeTypes(), (QStringList{u"F"_qs, u"W"_qs}));
    ui.screenshot(u"wizard_biomes_chosen"_qs);
    ASSERT_TRUE(ui.click(item(u"biomeTileF"_qs)));
    EXPECT_EQ(form()->landscapeTypes(), QStringList{u"W"_qs});
    createFromLastStep();
    ASSERT_EQ(app.created().size(), 1);
    // The form holds codes as strings; the garden that is sent holds the matching enum values.
    EXPECT_EQ(app.created().first().fields().landscapeType, QList{domain::Ecosystem::W});
}

TEST_F(CreationWizardTest, APrivateGardenStillStoresWhatThePublicBlockHeld)
{
    ASSERT_TRUE(open());
    goToStep(6);
    // No country was picked, so the box shows its prompt, yet the garden sent at the end carries
    // DE.
    EXPECT_EQ(item(u"countryBoxText"_qs)->property("text").toString(), app::translated(u"select_country"_qs));
    form()->setPublicVisibility(u"public2_vision"_qs);
    ASSERT_TRUE(item(u"publicGardenBlock"_qs)->isVisible());
    ASSERT_TRUE(ui.type(item(u"descriptionField"_qs), u"Ein Hang mit Obst"_qs));
    // Going back to private hides the block but must not clear the form, so the description typed
    // above is still sent.
    form()->setPublicVisibility(u"private"_qs);
    EXPECT_FALSE(item(u"publicGardenBlock"_qs)->isVisible());
    ASSERT_TRUE(ui.click(item(u"wizardNext"_qs)));
    ASSERT_EQ(app.created().size(), 1);
    const domain::Garden::Fields f = app.created().first().fields();
    EXPECT_EQ(f.publicVisibility, u"private");
    EXPECT_EQ(f.publicDescription, u"Ein Hang mit Obst");
    EXPECT_EQ(f.countryCode, u"DE");
}

// Unlike a tag, a name is not trimmed: three spaces are sent as three spaces.
TEST_F(CreationWizardTest, ABoundaryReplacesSizeAndGeoDataAndANameOfSpacesIsKept)
{
    ASSERT_TRUE(open());
    ASSERT_TRUE(ui.type(item(u"wizardName"_qs), u"   "_qs));
    goToStep(1);
    QQuickItem *tile = item(u"gardenPositionTile"_qs);
    ASSERT_NE(tile, nullptr);
    // A ring drawn in the boundary editor: three corners, closed, saved.
    QObject *editor = qvariant_cast<QObject *>(tile->property("editor"));
    ASSERT_NE(editor, nullptr);
    // The same button starts and closes the ring, so it is pressed before the first corner and
    // after the last. The corners are given as coordinates, which spares the test from clicking on
    // a map.
    QMetaObject::invokeMethod(editor, "pressRingButton");
    for (const auto &[lat, lng] : {std::pair{47.99, 7.85}, std::pair{47.99, 7.86}, std::pair{47.991, 7.86}})
        QMetaObject::invokeMethod(editor, "setPoint", Q_ARG(double, lat), Q_ARG(double, lng));
    QMetaObject::invokeMethod(editor, "pressRingButton");
    QQuickItem *save = item(u"finalSave"_qs);
    ASSERT_TRUE(save && save->isVisible());
    QMetaObject::invokeMethod(save, "clicked");
    EXPECT_EQ(app.snackBarText(), app::translated(u"tPOSITION_SAVED"_qs));
    EXPECT_EQ(app.snackBars->current()->durationMs, 2000);
    const qint64 size = form()->size();
    // The corners form a right triangle of about 111 m (0.001° of latitude) by 745 m (0.01° of
    // longitude at this latitude), which is roughly 41,400 m².
    EXPECT_GT(size, 40000);
    EXPECT_EQ(item(u"gardenSizeField"_qs)->property("text").toString(), QString::number(size));
    ui.screenshot(u"wizard_step2_boundary"_qs);
    createFromLastStep();
    ASSERT_EQ(app.created().size(), 1);
    const domain::Garden::Fields f = app.created().first().fields();
    EXPECT_EQ(f.name, u"   ");
    EXPECT_EQ(f.size, size);
    ASSERT_TRUE(f.geoData.has_value());
    // Three corners give four entries, because the closed ring has one more point than was set.
    EXPECT_EQ((*f.geoData)["paths"][0].size(), 4u);
    // The second corner was set as latitude 47.99, longitude 7.86, so the stored coordinates begin
    // with the longitude.
    EXPECT_EQ((*f.geoData)["paths"][0][1]["coordinates"][0].get<double>(), 7.86);
    EXPECT_EQ(f.geoData->size(), 1u);
}

TEST_F(CreationWizardTest, TheMapStartsOnTheUsersCountryCloseEnoughToDrawAGarden)
{
    // Given in lower case, while the expected view is looked up with FR: the case of the code must
    // not matter.
    app.country = u"fr"_qs;
    ASSERT_TRUE(open());
    const domain::CountryMapView france = domain::CountryMapView::forCountry(u"FR"_qs);
    EXPECT_EQ(wizard()->startLatitude(), france.center.latitude);
    // Only the position comes from the country; the zoom is the wizard's own constant.
    EXPECT_EQ(wizard()->startZoom(), hortana::presentation::GardenCreationWizardState::gardenZoom);
}

TEST_F(CreationWizardTest, EveryStepAtAWideAndANarrowWidth)
{
    // Each round loads a fresh popup, so the visibility and the tag have to be set again for the
    // last step to show a filled public block.
    for (const QSize size : {QSize(1280, 800), QSize(420, 800)}) {
        ASSERT_TRUE(open(size));
        form()->setPublicVisibility(u"public1_view"_qs);
        form()->addTag(u"Waldgarten"_qs);
        for (int step = 0; step < 7; ++step) {
            goToStep(step);
            // Steps count from 0 but the pictures from 1: step 6 at the narrow width becomes
            // wizard_step7_420.
            ui.screenshot(u"wizard_step%1_%2"_qs.arg(step + 1).arg(size.width()));
            QQuickItem *title = item(u"wizardTitle"_qs);
            EXPECT_FALSE(title->property("truncated").toBool()) << step;
        }
    }
}
