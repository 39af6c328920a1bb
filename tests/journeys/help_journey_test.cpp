// The settings-and-help page as a gardener reaches it: from the avatar menu of the home page,
// with the active language on its language row; the about dialog and the contact choice open
// from its rows, the permissions dialog lists its four settings pages, a legal row opens its
// document, whose back arrow returns to the page, a language picked shows on its row, and the
// display preferences lead home. The storage settings open from the same menu.
#include "journeys/journey_fixture.h"

#include <QQuickItem>

using hortana::test::Journey;

namespace {

class HelpJourney : public hortana::test::JourneyTest
{
protected:
    // Turns the mouse wheel over the help list, a notch at a time once it rests, until `row`
    // takes a click.
    static ::testing::AssertionResult scrollTo(Journey &journey, const QString &row)
    {
        const bool reached = hortana::test::UiHarness::waitFor([&] {
            auto *list = qobject_cast<QQuickItem *>(journey.ui().object(u"helpList"_qs));
            if (!list || list->property("moving").toBool())
                return false;
            if (journey.reachable(row))
                return true;
            const QQuickItem *target = journey.ui().item(row);
            const bool below = !target || target->mapToItem(list, QPointF(0, 0)).y() > list->height() / 2;
            (void)journey.wheel(u"helpList"_qs, below ? -1 : 1, QPointF(4, list->height() / 2));
            return false;
        }, Journey::stepTimeoutMs);
        if (reached)
            return ::testing::AssertionSuccess();
        QString why;
        (void)journey.reachable(row, &why);
        return ::testing::AssertionFailure() << row.toStdString() << " never came into view: " << why.toStdString();
    }

    // Signed in with the demo account, the home page's tour skipped: the avatar menu's `entry`,
    // done when `page` shows.
    static void openFromMenu(Journey &journey, const QString &entry, const QString &page)
    {
        ASSERT_TRUE(journey.signIn(env().demoEmail, env().demoPassword));
        ASSERT_TRUE(journey.click(u"helpTourSkip"_qs));
        ASSERT_TRUE(journey.click(u"dropMenuButton"_qs));
        ASSERT_TRUE(journey.expectPopup(u"dropMenu"_qs));
        ASSERT_TRUE(journey.click(entry));
        ASSERT_TRUE(journey.expectPage(page));
    }
    static void openHelpPage(Journey &journey) { openFromMenu(journey, u"menuHelp"_qs, u"helpPage"_qs); }
};

} // namespace

TEST_F(HelpJourney, TheHelpPageOpensFromTheMenuAndItsRowsOpenTheAboutContactPermissionsAndADocument)
{
    Journey journey(env(), u"help"_qs);
    openHelpPage(journey);
    ASSERT_TRUE(journey.expectVisible(u"Settings and help"_qs));
    ASSERT_TRUE(journey.expectVisible(u"helpLanguageSubtitle"_qs));
    EXPECT_EQ(journey.ui().item(u"helpLanguageSubtitle"_qs)->property("text").toString(), u"EN");
    journey.screenshot(u"help-page"_qs);

    ASSERT_TRUE(journey.click(u"helpPermissions"_qs));
    ASSERT_TRUE(journey.expectPopup(u"permissionsDialog"_qs));
    for (const char *kind : {"notifications", "appSettings", "location", "storage"})
        EXPECT_TRUE(journey.expectVisible(u"permissionTile_"_qs + QString::fromLatin1(kind))) << kind;
    journey.screenshot(u"permissions"_qs);
    ASSERT_TRUE(journey.click(u"permissionsClose"_qs));

    ASSERT_TRUE(scrollTo(journey, u"helpAbout"_qs));
    ASSERT_TRUE(journey.click(u"helpAbout"_qs));
    ASSERT_TRUE(journey.expectPopup(u"aboutHortanaDialog"_qs));
    // The version is drawn through its gradient, so its label is the effect's source, not shown itself.
    ASSERT_TRUE(journey.expectVisible(u"aboutBuild"_qs));
    EXPECT_TRUE(journey.ui().item(u"aboutVersion"_qs)->property("text").toString().startsWith(u'v'));
    journey.screenshot(u"about"_qs);
    ASSERT_TRUE(journey.click(u"aboutOk"_qs));

    ASSERT_TRUE(journey.click(u"helpContact"_qs));
    ASSERT_TRUE(journey.expectPopup(u"contactChoiceDialog"_qs));
    ASSERT_TRUE(journey.expectVisible(u"contactViaMail"_qs));
    ASSERT_TRUE(journey.expectVisible(u"contactViaMessage"_qs));
    journey.screenshot(u"contact"_qs);
    ASSERT_TRUE(journey.click(u"contactCancel"_qs));

    ASSERT_TRUE(scrollTo(journey, u"helpPrivacy"_qs));
    ASSERT_TRUE(journey.click(u"helpPrivacy"_qs));
    ASSERT_TRUE(journey.expectPage(u"legalMarkdownScreen"_qs));
    EXPECT_EQ(journey.ui().item(u"legalTitle"_qs)->property("text").toString(), u"Privacy statement");
    ASSERT_TRUE(journey.expectVisible(u"legalText"_qs));
    EXPECT_TRUE(journey.ui().item(u"legalText"_qs)->property("text").toString().contains(u"This statement says which data"));
    journey.screenshot(u"privacy"_qs);
    ASSERT_TRUE(journey.click(u"legalBack"_qs));
    ASSERT_TRUE(journey.expectPage(u"helpPage"_qs));
    EXPECT_TRUE(journey.ui().errors().isEmpty()) << journey.ui().errors().join(u'\n').toStdString();
}

TEST_F(HelpJourney, ALanguagePickedInItsDialogShowsOnTheLanguageRowAndThePreferencesSaveLeadsHome)
{
    Journey journey(env(), u"help-language"_qs);
    openHelpPage(journey);
    ASSERT_TRUE(journey.click(u"helpLanguage"_qs));
    ASSERT_TRUE(journey.expectPopup(u"languagePickerDialog"_qs));
    ASSERT_TRUE(journey.expectVisible(u"languageTick_en"_qs));
    journey.screenshot(u"language-dialog"_qs);
    ASSERT_TRUE(journey.click(u"languageRow_fr"_qs));
    ASSERT_TRUE(journey.expectSnackBar(u"Language changed. Restart the app to change every text."_qs));
    ASSERT_TRUE(hortana::test::UiHarness::waitFor([&] {
        const QQuickItem *subtitle = journey.ui().item(u"helpLanguageSubtitle"_qs);
        return subtitle && subtitle->property("text").toString() == u"FR";
    }, Journey::stepTimeoutMs));
    journey.screenshot(u"language-fr"_qs);

    // Cancel stays on the page; save, also without a change, starts again at home.
    ASSERT_TRUE(journey.click(u"helpPreferences"_qs));
    ASSERT_TRUE(journey.expectPopup(u"userPreferencesPopup"_qs));
    journey.screenshot(u"preferences"_qs);
    ASSERT_TRUE(journey.click(u"preferencesCancel"_qs));
    ASSERT_TRUE(journey.expectPage(u"helpPage"_qs));
    ASSERT_TRUE(journey.click(u"helpPreferences"_qs));
    ASSERT_TRUE(journey.expectPopup(u"userPreferencesPopup"_qs));
    ASSERT_TRUE(journey.click(u"preferencesSave"_qs));
    ASSERT_TRUE(journey.expectPage(u"homePage"_qs));
    EXPECT_TRUE(journey.ui().errors().isEmpty()) << journey.ui().errors().join(u'\n').toStdString();
}

TEST_F(HelpJourney, TheStorageSettingsOpenFromTheMenuWithTheirFiguresAndACancelledClearingKeepsThem)
{
    Journey journey(env(), u"storage"_qs);
    openFromMenu(journey, u"menuStorage"_qs, u"storageSettingsPage"_qs);
    // A new installation has no note photos and nothing queued.
    ASSERT_TRUE(journey.expectVisible(u"Files: 0 · 0 B"_qs));
    ASSERT_TRUE(journey.expectVisible(u"Changes waiting: 0"_qs));
    EXPECT_FALSE(journey.ui().item(u"clearPhotoCache"_qs)->isEnabled());
    journey.screenshot(u"storage"_qs);
    ASSERT_TRUE(journey.click(u"storageRefresh"_qs));
    ASSERT_TRUE(journey.expectVisible(u"Files: 0 · 0 B"_qs));
    ASSERT_TRUE(journey.click(u"clearOutbox"_qs));
    ASSERT_TRUE(journey.expectPopup(u"storageClearDialog"_qs));
    journey.screenshot(u"clear-outbox"_qs);
    ASSERT_TRUE(journey.click(u"storageClearCancel"_qs));
    ASSERT_TRUE(journey.expectVisible(u"Changes waiting: 0"_qs));
    ASSERT_TRUE(journey.click(u"storageBack"_qs));
    ASSERT_TRUE(journey.expectPage(u"homePage"_qs));
    EXPECT_TRUE(journey.ui().errors().isEmpty()) << journey.ui().errors().join(u'\n').toStdString();
}

TEST_F(HelpJourney, TheHelpIndexReplaysATourAndTheZoneMapOpensFromTheHelpPage)
{
    Journey journey(env(), u"help-index"_qs);
    openHelpPage(journey);
    ASSERT_TRUE(journey.click(u"helpIndex"_qs));
    ASSERT_TRUE(journey.expectPage(u"helpIndexPage"_qs));
    ASSERT_TRUE(journey.expectVisible(u"helpIndexSteps_gardenMap"_qs));
    EXPECT_EQ(journey.ui().item(u"helpIndexSteps_gardenMap"_qs)->property("text").toString(), u"19 steps");
    journey.screenshot(u"help-index"_qs);
    ASSERT_TRUE(journey.click(u"helpIndexRow_start"_qs));
    ASSERT_TRUE(journey.expectPopup(u"helpTourReplay"_qs));
    journey.screenshot(u"replay"_qs);
    ASSERT_TRUE(journey.click(u"helpTourSkip"_qs));
    ASSERT_TRUE(journey.expectVisible(u"helpIndexBack"_qs));
    ASSERT_TRUE(journey.click(u"helpIndexBack"_qs));
    ASSERT_TRUE(journey.expectPage(u"helpPage"_qs));

    ASSERT_TRUE(journey.click(u"helpInstructions"_qs));
    ASSERT_TRUE(journey.expectPage(u"instructionsPage"_qs));
    ASSERT_TRUE(journey.expectVisible(u"zoneMap"_qs));
    journey.screenshot(u"zone-map"_qs);
    ASSERT_TRUE(journey.click(u"instructionsBack"_qs));
    ASSERT_TRUE(journey.expectPage(u"helpPage"_qs));
    EXPECT_TRUE(journey.ui().errors().isEmpty()) << journey.ui().errors().join(u'\n').toStdString();
}
