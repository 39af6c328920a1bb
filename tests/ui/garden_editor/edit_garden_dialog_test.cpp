// The edit dialog as a user meets it: the copies it opens with, what Save gives back and
// what Cancel leaves, the postal code and the public block, the country box, and the end of
// the dialog when the connection is gone; the quick create's way through it.
#include "garden_editor_fixture.h"

#include "app/navigation/snack_bar_helper.h"
#include "presentation/garden_editor/garden_form.h"
#include "presentation/statistics/garden_handle.h"
#include "ui/statistics/statistics_ui_fixture.h"

#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace hortana;
using presentation::GardenForm;
using presentation::GardenHandle;
using test::UiHarness;
namespace editorui = test::editorui;
namespace statsui = test::statsui;

namespace {

// Tests the edit dialog on a garden handle, and the quick create modal that can lead into it. In
// the dialog's own tests the result is its saved signal, which a spy collects and save() unpacks,
// while Cancel or a lost connection must leave the spy empty. In the quick create tests the result
// is read from the events the fake app recorded. open() sets the handle, the dialog and the spy,
// so it has to run before the other helpers.
class EditGardenDialogTest : public ::testing::Test
{
protected:
    // Opens the dialog for `garden` in a window of `size`.
    bool open(const domain::Garden &garden, QSize size = {1280, 800})
    {
        // The dialog receives a bare pointer, so the fixture keeps the handle; a local one would
        // be gone as soon as open() returned.
        handle = std::make_unique<GardenHandle>(garden);
        if (!ui.loadPopup(u"Hortana.GardenEditor"_qs, u"EditGardenDialog"_qs,
                          {{u"garden"_qs, QVariant::fromValue(handle.get())}}, size)) {
            ADD_FAILURE() << ui.errors().join(u'\n').toStdString();
            return false;
        }
        dialog = ui.object(u"editGardenDialog"_qs);
        // Attached before the dialog opens, so no signal is missed. The signal is named by a
        // string because the test knows the dialog only as a QObject.
        saved = std::make_unique<QSignalSpy>(dialog, SIGNAL(saved(QVariant)));
        QMetaObject::invokeMethod(dialog, "open");
        return ui.settlePopups();
    }
    GardenForm *form() const { return dialog->property("form").value<GardenForm *>(); }
    QQuickItem *item(const QString &name) const { return statsui::findItem(ui, name); }
    bool dialogOpen() const { return dialog && dialog->property("opened").toBool(); }
    // The garden Save gave back.
    domain::Garden save()
    {
        EXPECT_TRUE(ui.click(item(u"editGardenSave"_qs)));
        // Exactly one signal is expected, so a test that saves twice needs a fresh or cleared spy
        // in between.
        EXPECT_EQ(saved->count(), 1);
        auto *edited = saved->isEmpty() ? nullptr : saved->first().first().value<GardenHandle *>();
        // Without a result an empty garden is returned, so the test goes on to report its failed
        // checks instead of reading a null pointer.
        return edited ? edited->garden() : domain::Garden(domain::Garden::Fields{});
    }
    void scrollTo(const QString &name) { editorui::scrollIntoView(item(name)); }

    editorui::FakeEditorApp app;
    UiHarness ui;
    std::unique_ptr<GardenHandle> handle;
    QObject *dialog = nullptr;
    std::unique_ptr<QSignalSpy> saved;
};

} // namespace

// The garden has no zone, fertility, soil type or pH, so the dialog fills in values of its own.
// They are not the wizard's, which starts at zone 6 and fertility 4.
TEST_F(EditGardenDialogTest, AGardenWithoutSiteValuesOpensAtSevenFiveMAndSixAndSavesThem)
{
    ASSERT_TRUE(open(editorui::bareGarden()));
    EXPECT_EQ(item(u"hardinessSliderControl"_qs)->property("value").toDouble(), 7.0);
    EXPECT_EQ(item(u"soilFertilitySliderControl"_qs)->property("value").toDouble(), 5.0);
    // The selected tile is recognised by the colour of its bar.
    EXPECT_EQ(item(u"soilTypeSelectorTileMBar"_qs)->property("color").value<QColor>(), QColor(0xFF, 0xC1, 0x07));
    // Only the end of the title is compared, because the text before the number is translated.
    EXPECT_TRUE(item(u"phValueTitle"_qs)->property("text").toString().endsWith(u": 6.0"));
    ui.screenshot(u"edit_garden_dialog_1280"_qs);

    // Saved without touching a control: what the dialog merely showed is written into the garden,
    // and the unset lists become set, empty ones. The id and the size pass through unchanged.
    const domain::Garden::Fields f = save().fields();
    EXPECT_EQ(f.hardinessZone, 7);
    EXPECT_EQ(f.soilFertility, 5);
    EXPECT_EQ(f.soilType, domain::SoilType::M);
    EXPECT_EQ(f.phValue, 6.0);
    EXPECT_EQ(f.soilConditions, QList<domain::SoilConditions>{});
    EXPECT_EQ(f.landscapeType, QList<domain::Ecosystem>{});
    EXPECT_EQ(f.id, 32);
    EXPECT_EQ(f.size, 300);
    EXPECT_FALSE(dialogOpen());
}

TEST_F(EditGardenDialogTest, AnEmptiedNameIsSavedEmpty)
{
    ASSERT_TRUE(open(editorui::publicGarden()));
    QQuickItem *name = item(u"editGardenName"_qs);
    ui.click(name);
    // Selecting everything first lets a single Delete empty the field, whatever the length of the
    // name.
    QMetaObject::invokeMethod(name, "selectAll");
    ui.key(Qt::Key_Delete);
    // Neither the old name nor a default takes the place of the empty one.
    EXPECT_EQ(save().name(), QString());
}

TEST_F(EditGardenDialogTest, CancelGivesNothingAndLeavesTheGardenAndItsListsAlone)
{
    const domain::Garden original = editorui::publicGarden();
    ASSERT_TRUE(open(original));
    // Lists are edited as well as a plain number, because a list shared with the handle would
    // carry the edits into its garden even without Save. The comparison of the whole garden at the
    // end would show that.
    form()->setSoilConditions({u"S"_qs, u"K"_qs});
    form()->toggleLandscape(u"W"_qs);
    form()->addTag(u"Hecke"_qs);
    form()->setHardinessZone(3);
    ASSERT_TRUE(ui.click(item(u"editGardenCancel"_qs)));
    EXPECT_TRUE(UiHarness::waitFor([&] { return !dialogOpen(); }));
    EXPECT_EQ(saved->count(), 0);
    EXPECT_EQ(handle->garden(), original);
}

// The field opens empty although a code is stored, so the form must tell an untouched field from
// an emptied one. Untouched, 79102 is kept; after typing 79 and two Backspaces the field looks the
// same as at the start, but an empty code is saved.
TEST_F(EditGardenDialogTest, ThePostalCodeStaysUnlessTypedAndTypingThenDeletingStoresEmpty)
{
    ASSERT_TRUE(open(editorui::publicGarden()));
    EXPECT_EQ(item(u"postalCodeField"_qs)->property("text").toString(), QString());
    EXPECT_EQ(item(u"descriptionField"_qs)->property("text").toString(), QString());
    EXPECT_EQ(save().fields().postalCode, u"79102");

    saved->clear();
    ASSERT_TRUE(open(editorui::publicGarden()));
    scrollTo(u"postalCodeField"_qs);
    ASSERT_TRUE(ui.type(item(u"postalCodeField"_qs), u"79"_qs));
    ui.key(Qt::Key_Backspace);
    ui.key(Qt::Key_Backspace);
    // The code must be set and empty; an unset one would compare unequal.
    EXPECT_EQ(save().fields().postalCode, QString(u""_qs));
}

TEST_F(EditGardenDialogTest, ThePostalCodeTakesOnlyLettersDigitsSpacesAndHyphensUpToTen)
{
    ASSERT_TRUE(open(editorui::publicGarden()));
    scrollTo(u"postalCodeField"_qs);
    ASSERT_TRUE(ui.type(item(u"postalCodeField"_qs), u"AB-1 2;%_34567890"_qs));
    // The characters ; % and _ are dropped, which leaves AB-1 234567890. The first ten characters
    // of that are AB-1 23456, so 7890 no longer fits.
    EXPECT_EQ(item(u"postalCodeField"_qs)->property("text").toString(), u"AB-1 23456");
    EXPECT_EQ(form()->postalCode(), u"AB-1 23456");
}

// Hiding the block is a matter of display only: the postal code, description and tags are saved as
// they were.
TEST_F(EditGardenDialogTest, GoingPrivateHidesThePublicBlockAndKeepsItsValues)
{
    ASSERT_TRUE(open(editorui::publicGarden()));
    EXPECT_TRUE(item(u"publicGardenBlock"_qs)->isVisible());
    form()->setPublicVisibility(u"private"_qs);
    EXPECT_FALSE(item(u"publicGardenBlock"_qs)->isVisible());
    const domain::Garden::Fields f = save().fields();
    EXPECT_EQ(f.publicVisibility, u"private");
    EXPECT_EQ(f.postalCode, u"79102");
    EXPECT_EQ(f.publicDescription, u"Alte Hochstämme");
    EXPECT_EQ(f.tags, QStringList{u"Streuobst"_qs});
}

TEST_F(EditGardenDialogTest, TheCountryBoxShowsTheStoredCodeUntilACountryIsPicked)
{
    ASSERT_TRUE(open(editorui::publicGarden()));
    // A stored country appears as its bare code without a flag; only a picked one shows its name
    // and flag.
    EXPECT_EQ(item(u"countryBoxText"_qs)->property("text").toString(), u"DE");
    EXPECT_FALSE(item(u"countryBoxFlag"_qs)->isVisible());
    scrollTo(u"countryBox"_qs);
    ASSERT_TRUE(ui.click(item(u"countryBox"_qs)));
    ASSERT_TRUE(UiHarness::waitFor([&] { return ui.openPopup(u"countryPickerSheet"_qs) != nullptr; }));
    ASSERT_TRUE(ui.type(item(u"countrySearchField"_qs), u"Austria"_qs));
    // The row is looked up again until the search has brought it up, since clicking before that
    // would find no item.
    ASSERT_TRUE(UiHarness::waitFor([&] { return item(u"countryRow_AT"_qs) != nullptr; }));
    ASSERT_TRUE(ui.click(item(u"countryRow_AT"_qs)));
    ASSERT_TRUE(ui.settlePopups());
    EXPECT_EQ(item(u"countryBoxText"_qs)->property("text").toString(), u"Austria");
    EXPECT_TRUE(item(u"countryBoxFlag"_qs)->isVisible());
    EXPECT_EQ(item(u"countryBoxFlag"_qs)->property("code").toString(), u"AT");
    ui.screenshot(u"edit_garden_dialog_country_picked"_qs);
    // The box shows the name, but the code is what gets saved.
    EXPECT_EQ(save().fields().countryCode, u"AT");
}

TEST_F(EditGardenDialogTest, ADescriptionIsCutAtFiveHundredCharacters)
{
    ASSERT_TRUE(open(editorui::publicGarden()));
    // Set as a property and not typed, so the limit has to hold for text that arrives in one
    // piece. The field itself is cut, not just the saved value.
    item(u"descriptionField"_qs)->setProperty("text", QString(620, u'x'));
    EXPECT_EQ(item(u"descriptionField"_qs)->property("text").toString().size(), 500);
    EXPECT_EQ(save().fields().publicDescription->size(), 500);
}

TEST_F(EditGardenDialogTest, LosingTheConnectionThenMovingASliderClosesWithoutAResult)
{
    ASSERT_TRUE(open(editorui::publicGarden()));
    app.setOnline(false);
    // The key press changes the pH value, and this change is what makes the dialog notice that the
    // connection is gone. Focus is given directly, because a click would move the slider by
    // itself.
    item(u"phValueSliderControl"_qs)->forceActiveFocus();
    ui.key(Qt::Key_Right);
    EXPECT_TRUE(UiHarness::waitFor([&] { return !dialogOpen(); }));
    EXPECT_EQ(saved->count(), 0);
    EXPECT_EQ(app.snackBarText(), app::translated(u"tNO_INTERNET_CONNECTION_BY_EDIT"_qs));
}

TEST_F(EditGardenDialogTest, OfflineTheDialogShowsNothingAndClosesAtOnce)
{
    app.setOnline(false);
    // The connection was cut beforehand, so the dialog meets the offline state while opening.
    // open() must still return true, as the popup loads and then closes itself.
    ASSERT_TRUE(open(editorui::publicGarden()));
    EXPECT_TRUE(UiHarness::waitFor([&] { return !dialogOpen(); }));
    EXPECT_EQ(saved->count(), 0);
    EXPECT_EQ(app.snackBarText(), app::translated(u"tNO_INTERNET_CONNECTION_BY_EDIT"_qs));
}

TEST_F(EditGardenDialogTest, NarrowWindowShowsTheFormInOneColumn)
{
    ASSERT_TRUE(open(editorui::publicGarden(), {420, 800}));
    ui.screenshot(u"edit_garden_dialog_420"_qs);
    scrollTo(u"publicGardenBlock"_qs);
    ui.screenshot(u"edit_garden_dialog_420_public"_qs);
    // The field must not be wider than the window; the arrangement in one column is left to the
    // screenshots.
    EXPECT_LE(item(u"editGardenName"_qs)->width(), 420);
}

namespace {

// Opens the quick create modal for each test and reads results from the fake app, since the modal
// sends the garden itself. editDialog() looks the dialog up anew at each call and gives null while
// it is not open.
class QuickCreateAdvancedTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp() keeps the test body from running, so the tests can use modal
        // without checking it.
        ASSERT_TRUE(ui.loadPopup(u"Hortana.GardenEditor"_qs, u"CreateGardenModal"_qs, {}, {1280, 800}))
            << ui.errors().join(u'\n').toStdString();
        modal = ui.object(u"createGardenModal"_qs);
        QMetaObject::invokeMethod(modal, "open");
        ASSERT_TRUE(ui.settlePopups());
    }
    QQuickItem *item(const QString &name) const { return statsui::findItem(ui, name); }
    QObject *editDialog() const { return ui.openPopup(u"editGardenDialog"_qs); }

    editorui::FakeEditorApp app;
    UiHarness ui;
    QObject *modal = nullptr;
};

} // namespace

TEST_F(QuickCreateAdvancedTest, CancelInTheEditDialogKeepsTheModalAndCreateThenSendsTheQuickDefault)
{
    ASSERT_TRUE(ui.type(item(u"quickCreateName"_qs), u"Hang"_qs));
    ASSERT_TRUE(ui.click(item(u"quickCreateAdvanced"_qs)));
    ASSERT_TRUE(UiHarness::waitFor([&] { return editDialog() != nullptr; }));
    // The name typed in the modal travels into the dialog.
    EXPECT_EQ(item(u"editGardenName"_qs)->property("text").toString(), u"Hang");
    ASSERT_TRUE(ui.click(item(u"editGardenCancel"_qs)));
    ASSERT_TRUE(ui.settlePopups());
    EXPECT_TRUE(app.sent.isEmpty());
    EXPECT_TRUE(modal->property("opened").toBool());

    ASSERT_TRUE(ui.click(item(u"quickCreateCreate"_qs)));
    ASSERT_EQ(app.created().size(), 1);
    const domain::Garden::Fields f = app.created().first().fields();
    EXPECT_EQ(f.name, u"Hang");
    // The dialog showed a soil type, fertility and pH of its own. After Cancel none of them may
    // slip into the quick garden, where these fields stay unset.
    EXPECT_FALSE(f.soilType || f.soilFertility || f.phValue || f.soilConditions || f.landscapeType);
}

TEST_F(QuickCreateAdvancedTest, SaveInTheEditDialogCreatesTheEditedGardenAndClosesTheModal)
{
    ASSERT_TRUE(ui.click(item(u"quickCreateAdvanced"_qs)));
    ASSERT_TRUE(UiHarness::waitFor([&] { return editDialog() != nullptr; }));
    ASSERT_TRUE(ui.click(item(u"editGardenSave"_qs)));
    ASSERT_EQ(app.created().size(), 1);
    const domain::Garden::Fields f = app.created().first().fields();
    EXPECT_EQ(f.name, app::translated(u"tMYGARDEN"_qs));
    EXPECT_EQ(f.soilType, domain::SoilType::M);
    EXPECT_EQ(f.soilFertility, 5);
    // The zone comes from the modal's garden, as the dialog alone would have opened at 7. The
    // fertility of 5 is the dialog's own value for a garden that has none.
    EXPECT_EQ(f.hardinessZone, 6);
    EXPECT_EQ(f.phValue, 6.0);
    EXPECT_TRUE(UiHarness::waitFor([&] { return !modal || !modal->property("opened").toBool(); }));
}

TEST_F(QuickCreateAdvancedTest, AdvancedOfflineSaysSoAndCreatesNothing)
{
    app.setOnline(false);
    ASSERT_TRUE(ui.click(item(u"quickCreateAdvanced"_qs)));
    ASSERT_TRUE(ui.settlePopups());
    EXPECT_EQ(app.snackBarText(), app::translated(u"tNO_INTERNET_CONNECTION_BY_EDIT"_qs));
    // The dialog must not open at all here, and the modal stays open for another try.
    EXPECT_EQ(editDialog(), nullptr);
    EXPECT_TRUE(app.sent.isEmpty());
    EXPECT_TRUE(modal->property("opened").toBool());
}
