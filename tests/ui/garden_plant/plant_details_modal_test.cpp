// The add-plant modal as a user sees it: adding, changing a plant in future mode, the
// additional details with custom categories, errors under the buttons, and the guarded
// entry refusing to open offline.
#include "garden_plant_fixture.h"
#include "app/connectivity/connectivity_cubit.h"
#include "app/connectivity/network_status_source.h"
#include "presentation/core/connectivity_guard.h"
#include "presentation/garden_plant/garden_plant_handle.h"
#include "presentation/garden_plant/plant_details_form.h"
#include "support/ui_harness.h"
#include "ui/statistics/statistics_ui_fixture.h"

#include <QQmlEngine>
#include <gtest/gtest.h>

using hortana::presentation::GardenPlantBackend;
using hortana::presentation::GardenPlantHandle;
using hortana::presentation::PlantDetailsForm;
using hortana::test::UiHarness;
namespace fx = hortana::test::gardenplantui;
namespace statsui = hortana::test::statsui;
namespace domain = hortana::domain;

namespace {

// The tests drive the real dialog in a loaded page and read the outcome from three places: the
// events collected by `fake`, the form behind the dialog, and the `result` property of `opener`.
// `opener` is null until `open` has placed its item.
class PlantDetailsModalTest : public ::testing::Test
{
protected:
    void SetUp() override { fake.install(); }
    void TearDown() override { GardenPlantBackend::install(std::nullopt); }

    // Opens the modal through its entry point from a page of `size`.
    QObject *open(const QString &entry, GardenPlantHandle *plant, bool edit, QSize size = {1000, 900})
    {
        // `open` returns null if the page fails to load, if the item cannot be placed, or if the
        // dialog does not appear. The offline test relies on the last case.
        if (!ui.loadPage(u"QtQuick"_qs, u"Item"_qs, {}, size))
            return nullptr;
        QString error;
        // The placed item turns the arguments into the options of the modal. The one handle serves
        // as plant and garden, and as existing plant only for an edit. `result` starts as the text
        // 'none' and is overwritten when the modal calls back, so a test can tell whether that has
        // happened.
        opener = statsui::place(ui,
                                "import QtQuick\nimport Hortana.GardenPlant\n"
                                "Item { id: root; anchors.fill: parent; property var result: 'none'\n"
                                " function open(entry, plant, edit) {\n"
                                "   const options = {alterExistingPlant: edit, plant: plant, garden: plant,"
                                " existingPlant: edit ? plant : null, showQuestionText: true}\n"
                                "   if (entry === 'guarded') PlantDetailsModal.openAddPlantDetailsModalGuarded(root, options, r => result = r)\n"
                                "   else PlantDetailsModal.openAddPlantDetailsModal(root, options, r => result = r) } }\n",
                                &error);
        EXPECT_NE(opener, nullptr) << error.toStdString();
        if (!opener)
            return nullptr;
        // Untyped parameters of a QML function are QVariants, so each argument is wrapped in one;
        // the handle goes in as a plain QObject pointer.
        EXPECT_TRUE(QMetaObject::invokeMethod(opener, "open", Q_ARG(QVariant, entry),
                                  Q_ARG(QVariant, QVariant::fromValue(static_cast<QObject *>(plant))),
                                  Q_ARG(QVariant, edit)));
        return ui.waitForPopup(u"plantDetailsDialog"_qs);
    }
    // Gives null if the dialog's `form` property holds no `PlantDetailsForm`, so callers check it
    // before use.
    PlantDetailsForm *formOf(QObject *dialog) const
    {
        return qobject_cast<PlantDetailsForm *>(dialog->property("form").value<QObject *>());
    }
    // An item that does not exist and one that is invisible both count as not shown, so the tests
    // need not know which of the two ways the dialog uses.
    bool shown(const QString &name) const
    {
        QQuickItem *item = statsui::findItem(ui, name);
        return item && item->isVisible();
    }

    fx::FakeApp fake;
    UiHarness ui;
    QQuickItem *opener = nullptr;
};

TEST_F(PlantDetailsModalTest, AddingAPlant)
{
    const domain::GardenPlant gp = fx::gardenPlant(1, fx::tree());
    GardenPlantHandle plant(fx::garden({gp}), gp);
    // Not an edit, so the modal gets a plant and a garden but no existing plant: the duplicates
    // counter shows and the note about a plant already in the garden does not.
    QObject *dialog = open(u"direct"_qs, &plant, false);
    ASSERT_NE(dialog, nullptr) << ui.errors().join(u'\n').toStdString();
    PlantDetailsForm *form = formOf(dialog);
    ASSERT_NE(form, nullptr);
    EXPECT_FALSE(form->editMode());
    EXPECT_FALSE(shown(u"plantAlreadyInGarden"_qs));
    EXPECT_TRUE(shown(u"duplicatesCounter"_qs));
    EXPECT_FALSE(shown(u"futureEditWarning"_qs));
    ui.screenshot(u"plant_details_modal_add"_qs);
    EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();

    ASSERT_TRUE(ui.click(statsui::findItem(ui, u"plantDetailsSave"_qs)));
    // The starting text 'none' converts to a null object pointer, so this waits until the callback
    // has delivered a real object.
    ASSERT_TRUE(UiHarness::waitFor([&] { return opener->property("result").value<QObject *>() != nullptr; }));
    ASSERT_EQ(fake.sent.size(), 1);
    EXPECT_TRUE(std::holds_alternative<hortana::application::AddGardenPlantEvent>(fake.sent.first()));
}

// The dialog is opened directly, not through `open`, because the options built there carry no
// `futureModeActive`.
TEST_F(PlantDetailsModalTest, ChangingAPlantInFutureModeWarnsAndShowsTheQuestion)
{
    const domain::GardenPlant gp = fx::gardenPlant(1, fx::tree());
    GardenPlantHandle plant(fx::garden({gp}), gp);
    ASSERT_TRUE(ui.loadPage(u"QtQuick"_qs, u"Item"_qs, {}, {1000, 900}));
    // The future mode as the modal reads it once at opening.
    QObject *dialog = nullptr;
    {
        QString error;
        QQuickItem *host = statsui::place(ui,
                                          "import QtQuick\nimport Hortana.Core\nimport Hortana.GardenPlant\n"
                                          "Item { id: root; anchors.fill: parent\n"
                                          " Component { id: c; PlantDetailsDialog {} }\n"
                                          " function open(plant) { return Dialogs.open(c, root, {options: {alterExistingPlant: true,"
                                          " plant: plant, existingPlant: plant, showQuestionText: true, futureModeActive: true}}) } }\n",
                                          &error);
        ASSERT_NE(host, nullptr) << error.toStdString();
        QVariant result;
        // The return value is only received; the dialog itself is fetched through `waitForPopup`,
        // which also gives it time to appear.
        QMetaObject::invokeMethod(host, "open", Q_RETURN_ARG(QVariant, result),
                                  Q_ARG(QVariant, QVariant::fromValue(static_cast<QObject *>(&plant))));
        dialog = ui.waitForPopup(u"plantDetailsDialog"_qs);
    }
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(shown(u"futureEditWarning"_qs));
    EXPECT_TRUE(shown(u"plantAlreadyInGarden"_qs));
    // Duplicates belong to adding, so an edit hides their counter, and the save button reads
    // "Update".
    EXPECT_FALSE(shown(u"duplicatesCounter"_qs));
    EXPECT_EQ(statsui::findItem(ui, u"plantDetailsSave"_qs)->property("text").toString(), u"Update");
    ui.screenshot(u"plant_details_modal_edit_future"_qs);
}

TEST_F(PlantDetailsModalTest, AdditionalDetailsWithTwoCustomCategoriesAndErrorsUnderTheButtons)
{
    domain::GardenPlant::Fields f = fx::gardenPlant(1, fx::tree()).fields();
    // Two entries in the extra information must become two rows in the dialog.
    f.moreInfo = domain::Json::parse(R"({"Pate":"Oma","Herkunft":"Baumschule"})");
    const domain::GardenPlant gp(f);
    GardenPlantHandle plant(fx::garden({gp}), gp);
    QObject *dialog = open(u"direct"_qs, &plant, true);
    ASSERT_NE(dialog, nullptr);
    statsui::findItem(ui, u"additionalDetails"_qs)->setProperty("expanded", true);
    // The rows may appear only some time after the section is expanded, so the test waits for
    // them.
    EXPECT_TRUE(UiHarness::waitFor([&] { return ui.items(u"moreInfoRow"_qs).size() == 2; })) << ui.items(u"moreInfoRow"_qs).size();
    ui.screenshot(u"plant_details_modal_custom_categories"_qs);

    PlantDetailsForm *form = formOf(dialog);
    // The zeros are written into the form, not typed. The click on save then has to validate them,
    // show both errors, send nothing and keep the dialog open.
    form->set_copiesText(u"0"_qs);
    form->set_widthText(u"0"_qs);
    ASSERT_TRUE(ui.click(statsui::findItem(ui, u"plantDetailsSave"_qs)));
    EXPECT_TRUE(shown(u"copiesErrorBelow"_qs));
    EXPECT_TRUE(shown(u"widthErrorBelow"_qs));
    EXPECT_TRUE(fake.sent.isEmpty());
    EXPECT_NE(ui.openPopup(u"plantDetailsDialog"_qs), nullptr) << "the dialog stays open with everything typed";
    EXPECT_EQ(form->copiesText(), u"0");
    ui.screenshot(u"plant_details_modal_errors"_qs);
}

TEST_F(PlantDetailsModalTest, OfflineTheGuardedEntryOpensNothing)
{
    // No connection at all.
    hortana::app::ManualNetworkStatusSource network(QList<hortana::app::ConnectivityResult>{});
    auto cubit = std::make_shared<hortana::app::ConnectivityCubit>(&network);
    // The cubit needs a moment to take over the state of its source. Opening before that would not
    // test the offline case.
    ASSERT_TRUE(UiHarness::waitFor([&] { return cubit->isOffline(); }, 2000));
    hortana::presentation::ConnectivityGuard::install(cubit);
    const domain::GardenPlant gp = fx::gardenPlant(1, fx::tree());
    GardenPlantHandle plant(fx::garden({gp}), gp);
    QObject *dialog = open(u"guarded"_qs, &plant, false);
    // The guard is installed for the whole process, so it is taken out before the checks and
    // cannot refuse entries in later tests.
    hortana::presentation::ConnectivityGuard::install(nullptr);
    EXPECT_EQ(dialog, nullptr);
    // The callback may report nothing or stay silent. A null result passes, and so does the
    // untouched 'none', which holds no object; only a delivered plant would fail.
    EXPECT_TRUE(opener->property("result").isNull() || !opener->property("result").value<QObject *>());
}

} // namespace
