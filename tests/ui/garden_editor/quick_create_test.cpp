// The quick create dialog as a user meets it: the name filter on typing and pasting, the
// quick default garden it sends, and the online check that refuses cloud actions.
#include "garden_editor_fixture.h"

#include "app/navigation/snack_bar_helper.h"
#include "presentation/core/connectivity_guard.h"
#include "presentation/garden_editor/quick_create_garden.h"
#include "ui/statistics/statistics_ui_fixture.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QQuickItem>
#include <gtest/gtest.h>

#include <array>

using namespace hortana;
using test::UiHarness;
namespace statsui = test::statsui;

namespace {

// Loads the create dialog in a UI harness over a fake app and checks what reaches that app when a
// name is typed, pasted, submitted or cancelled. Before each fixture test the popup is loaded,
// opened and settled, so a test can look up its items by object name at once. Outcomes are read
// from two sides: the properties of the dialog and the requests the fake app has recorded. The
// connectivity test stands apart: it makes its own fake app, switches it offline and reads the
// snack bars without a dialog.
class QuickCreateTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(ui.loadPopup(u"Hortana.GardenEditor"_qs, u"CreateGardenModal"_qs, {}, {1280, 800}))
            << ui.errors().join(u'\n').toStdString();
        QMetaObject::invokeMethod(ui.object(u"createGardenModal"_qs), "open");
        ASSERT_TRUE(ui.settlePopups());
    }
    QQuickItem *item(const QString &name) const { return statsui::findItem(ui, name); }
    QString nameText() const { return item(u"quickCreateName"_qs)->property("text").toString(); }
    // A dialog object that no longer exists counts as closed, so the waits for closing hold
    // whether it is hidden or destroyed.
    bool dialogOpen() const { return ui.object(u"createGardenModal"_qs) && ui.object(u"createGardenModal"_qs)->property("opened").toBool(); }
    // Ctrl+V inserts at the cursor of the focused field and the text arrives in one edit, unlike
    // typing. It adds to what the field holds, so clear the field first when a case needs an exact
    // result.
    void paste(const QString &text)
    {
        QGuiApplication::clipboard()->setText(text);
        item(u"quickCreateName"_qs)->forceActiveFocus();
        ui.key(Qt::Key_V, Qt::ControlModifier);
    }

    // Declared before the harness, so it is built first and destroyed last: the loaded QML never
    // outlives the app behind it.
    test::editorui::FakeEditorApp app;
    UiHarness ui;
};

} // namespace

TEST(ConnectivityGuardTest, OnlinePassesAndOfflineRefusesWithTheGivenOrTheDefaultMessage)
{
    test::editorui::FakeEditorApp app;
    EXPECT_TRUE(presentation::requireOnlineOrShowSnackbar(u"Not now"_qs));
    EXPECT_FALSE(app.snackBars->current().has_value());

    app.setOnline(false);
    EXPECT_FALSE(presentation::requireOnlineOrShowSnackbar(u"Not now"_qs));
    ASSERT_TRUE(app.snackBars->current().has_value());
    EXPECT_EQ(app.snackBars->current()->text, u"Not now");
    EXPECT_TRUE(app.snackBars->current()->floating);

    // Clears the first refusal, so the text read below can only come from the guard's own call.
    app.snackBars->hideCurrent(true);
    presentation::ConnectivityGuard guard;
    EXPECT_FALSE(guard.requireOnlineOrShowSnackbar());
    EXPECT_EQ(app.snackBarText(), app::translated(u"tNO_INTERNET"_qs));
}

TEST_F(QuickCreateTest, ALeadingUnderscoreIsDroppedOnceWhetherTypedOrPasted)
{
    struct Case
    {
        const char *what;
        QString input;
        bool pasted;
        QString expected;
    };
    // Only one underscore goes: a pasted "__a" ends as "_a", where a filter that stripped them all
    // would give "a".
    const Case cases[] = {
        {"typed _a", u"_a"_qs, false, u"a"_qs},
        {"pasted _a", u"_a"_qs, true, u"a"_qs},
        {"pasted __a", u"__a"_qs, true, u"_a"_qs},
        {"an underscore inside stays", u"a_b"_qs, false, u"a_b"_qs},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        item(u"quickCreateName"_qs)->setProperty("text", QString());
        if (c.pasted)
            paste(c.input);
        else
            ASSERT_TRUE(ui.type(item(u"quickCreateName"_qs), c.input));
        EXPECT_EQ(nameText(), c.expected);
    }
}

TEST_F(QuickCreateTest, ANameStillBeginningWithAnUnderscoreCreatesNothingAndKeepsTheDialog)
{
    // Pasting two underscores leaves "_a" in the field, which is how a name with a leading
    // underscore gets as far as the create button.
    paste(u"__a"_qs);
    ASSERT_TRUE(ui.click(item(u"quickCreateCreate"_qs)));
    EXPECT_TRUE(app.created().isEmpty());
    EXPECT_TRUE(dialogOpen());
}

TEST_F(QuickCreateTest, CreateSendsTheQuickDefaultGardenWithTheNameAsTyped)
{
    struct Case
    {
        const char *what;
        QString typed;
        QString stored;
    };
    const Case cases[] = {
        {"an empty name gives the default name", QString(), app::translated(u"tMYGARDEN"_qs)},
        {"surrounding spaces are kept", u"  Hang  "_qs, u"  Hang  "_qs},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Empties the record, so the count of one below is this case's own garden.
        app.sent.clear();
        presentation::QuickCreateGarden rules;
        ASSERT_TRUE(rules.create(c.typed));
        ASSERT_EQ(app.created().size(), 1);
        EXPECT_EQ(app.created().first().name(), c.stored);
    }

    app.sent.clear();
    ASSERT_TRUE(ui.type(item(u"quickCreateName"_qs), u" Obstwiese "_qs));
    ASSERT_TRUE(ui.click(item(u"quickCreateCreate"_qs)));
    ASSERT_EQ(app.created().size(), 1);
    const domain::Garden::Fields f = app.created().first().fields();
    EXPECT_EQ(f.name, u" Obstwiese ");
    EXPECT_EQ(f.gardenType, domain::GardenType::open);
    EXPECT_EQ(f.hardinessZone, 6);
    EXPECT_EQ(f.isActive, true);
    EXPECT_EQ(f.size, 1000);
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ((std::array{f.winterStart0, f.springStart1, f.summerStart4, f.autumnStart7}),
              (std::array<qint64, 4>{0, 50, 140, 240}));
    EXPECT_EQ(f.countryCode, u"DE");
    EXPECT_EQ(f.publicVisibility, u"private");
    EXPECT_TRUE(f.showOwner);
    EXPECT_TRUE(f.tags.isEmpty());
    EXPECT_FALSE(f.id || f.soilType || f.soilFertility || f.soilConditions || f.landscapeType || f.phValue
                 || f.postalCode || f.publicDescription || f.geoData || f.location || f.creationDate);
    EXPECT_TRUE(UiHarness::waitFor([&] { return !dialogOpen(); }));
}

TEST_F(QuickCreateTest, CancelCreatesNothing)
{
    ASSERT_TRUE(ui.type(item(u"quickCreateName"_qs), u"Hang"_qs));
    ui.screenshot(u"quick_create_1280"_qs);
    ASSERT_TRUE(ui.click(item(u"quickCreateCancel"_qs)));
    EXPECT_TRUE(UiHarness::waitFor([&] { return !dialogOpen(); }));
    // Stricter than looking at created gardens: no request of any kind may have gone out.
    EXPECT_TRUE(app.sent.isEmpty());
}
