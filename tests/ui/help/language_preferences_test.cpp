// The language dialog and the display preferences: twelve languages with their flags, the
// active one ticked; a pick stores the language, switches the interface and marks the plant
// catalogue for a new copy, fetched at once online and later offline, and says so; the active
// language picked again runs the whole switch; the preferences' save stores the choice (also
// unchanged) and starts again at home, their cancel stores nothing and stays.
#include "app/i18n/localization.h"
#include "app/navigation/snack_bar_queue.h"
#include "app/router/app_router.h"
#include "application/preferences/user_preferences.h"
#include "infrastructure/i18n/language_service.h"
#include "infrastructure/preferences/key_value_store.h"
#include "presentation/core/navigation_destinations.h"
#include "presentation/core/snack_bars.h"
#include "presentation/help/display_preferences.h"
#include "presentation/help/language_switch.h"
#include "support/fake_scheduler.h"
#include "support/ui_harness.h"

#include <gtest/gtest.h>

#include <QQuickItem>
#include <QTemporaryDir>

using hortana::application::UserPreferences;
using hortana::presentation::DisplayPreferences;
using hortana::presentation::LanguageSwitch;
using hortana::test::UiHarness;

namespace {

// Clicks through the language dialog and the display preferences, with a preferences file in a
// temporary directory behind both. A picked language goes through LanguageSwitch, which works on
// sources the fixture supplies: the preferences, a fixed answer to whether there is a connection,
// the harness's locale and a counted catalogue fetch. Tests then read the outcome from the
// preferences, the counter and the messages shown. The order in a test is harness, installSwitch,
// openDialog, since the switch refers to the harness and the dialog uses the switch.
class LanguagePreferencesTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Each test has its own directory, so it starts without stored preferences and leaves
        // nothing for the next.
        m_store = std::make_shared<hortana::infrastructure::KeyValueStore>(m_dir.filePath(u"preferences.json"_qs));
        m_preferences.initialize(m_store);
        m_scheduler = std::make_shared<hortana::test::FakeScheduler>();
        m_queue = std::make_shared<hortana::app::SnackBarQueue>(m_scheduler);
        // Notes text and duration when a message becomes current; one that waits behind another is
        // added only when its turn comes.
        QObject::connect(m_queue.get(), &hortana::app::SnackBarQueue::currentChanged, m_queue.get(), [this] {
            if (m_queue->current())
                m_shown.append({m_queue->current()->text, m_queue->current()->durationMs});
        });
        hortana::presentation::SnackBars::install(m_queue, nullptr, nullptr);
    }
    void TearDown() override
    {
        hortana::presentation::SnackBars::install(nullptr, nullptr, nullptr);
        // The switch's functions point to this fixture and to a test's harness, so they are taken
        // out before another test can reach them.
        LanguageSwitch::install(std::nullopt);
        DisplayPreferences::install(nullptr);
        hortana::presentation::NavigationDestinations::useRouter(nullptr);
        // The language code is held behind static functions and outlives the fixture. Without the
        // reset, the test that picks French would hand "fr" to the one after it.
        hortana::infrastructure::LanguageService::updateLangCode(u"en"_qs);
    }

    // The switch over this test's preferences, `online` or not, switching `ui`'s language.
    void installSwitch(UiHarness &ui, bool online)
    {
        LanguageSwitch::Sources sources;
        // Only a pointer is handed over; the preferences stay with the fixture.
        sources.preferences = &m_preferences;
        // Copied into the lambda, so the answer stays the same for the whole test. The harness on
        // the next line is held by reference and has to live as long as the switch is used.
        sources.online = [online] { return online; };
        sources.setLocale = [&ui](const QString &code) { ui.localization().setLocale(code); };
        // Counts the call and finishes without waiting for anything. It does not write the
        // catalogue's language, which is why the mark for a new copy can still be read after a
        // pick.
        sources.refreshCatalogue = [this]() -> QCoro::Task<hortana::domain::UnitResult> {
            ++m_refreshes;
            co_return hortana::domain::UnitResult{};
        };
        LanguageSwitch::install(sources);
    }

    // Loads the dialog by its QML type, finds it by its object name and opens it. Returns nullptr
    // when any of these steps fails, but reports only a failed load itself, so callers assert on
    // the result.
    QObject *openDialog(UiHarness &ui, const QString &type, const QString &name, QSize size = {420, 800})
    {
        if (!ui.loadPopup(u"Hortana.Help"_qs, type, {}, size)) {
            ADD_FAILURE() << ui.errors().join(u'\n').toStdString();
            return nullptr;
        }
        QObject *dialog = ui.object(name);
        if (!dialog)
            return nullptr;
        QMetaObject::invokeMethod(dialog, "open");
        // A popup counts as opened only after its enter transition, so callers get a dialog that
        // has finished opening.
        if (!UiHarness::waitFor([&] { return dialog->property("opened").toBool(); }))
            return nullptr;
        return dialog;
    }

    // Declared before the store and so destroyed after it: the directory is removed only when the
    // fixture has let go of the store's file.
    QTemporaryDir m_dir;
    std::shared_ptr<hortana::infrastructure::KeyValueStore> m_store;
    UserPreferences m_preferences;
    std::shared_ptr<hortana::test::FakeScheduler> m_scheduler;
    std::shared_ptr<hortana::app::SnackBarQueue> m_queue;
    QList<QPair<QString, int>> m_shown;
    int m_refreshes = 0;
};

} // namespace

// Compares the list of codes first, without a window, then opens the dialog at both widths to
// check the flags and the tick.
TEST_F(LanguagePreferencesTest, TwelveLanguagesWithTheirFlagsAndTheActiveOneTicked)
{
    QStringList codes;
    for (const QVariant &language : LanguageSwitch::languages())
        codes << language.toMap().value(u"code"_qs).toString();
    // The order counts as well as the content, since two lists are compared.
    EXPECT_EQ(codes, (QStringList{u"de"_qs, u"en"_qs, u"es"_qs, u"fr"_qs, u"it"_qs, u"nl"_qs, u"pl"_qs, u"pt"_qs,
                                  u"da"_qs, u"ru"_qs, u"ja"_qs, u"ko"_qs}));
    for (const QSize size : {QSize(420, 800), QSize(1280, 800)}) {
        UiHarness ui(u"de"_qs);
        installSwitch(ui, true);
        ASSERT_NE(openDialog(ui, u"LanguagePickerDialog"_qs, u"languagePickerDialog"_qs, size), nullptr);
        ASSERT_TRUE(ui.settlePopups());
        struct Case
        {
            const char *code;
            const char *flag;
        };
        // A flag goes by country, not by language: "en" shows GB, "da" DK, "ja" JP and "ko" KR,
        // while "de" and "fr" are the same letters in capitals.
        for (const Case c : {Case{"en", "GB"}, Case{"da", "DK"}, Case{"de", "DE"}, Case{"ja", "JP"}, Case{"ko", "KR"},
                             Case{"fr", "FR"}}) {
            const QQuickItem *flag = ui.item(u"languageFlag_"_qs + QString::fromLatin1(c.code));
            ASSERT_NE(flag, nullptr) << c.code;
            EXPECT_EQ(flag->property("code").toString(), QString::fromLatin1(c.flag)) << c.code;
        }
        // The harness runs in German. Both rows have a tick item, and only its visibility tells
        // them apart.
        EXPECT_TRUE(ui.item(u"languageTick_de"_qs)->isVisible());
        EXPECT_FALSE(ui.item(u"languageTick_en"_qs)->isVisible());
        // A code outside the twelve has no row at all, not just a hidden one.
        EXPECT_EQ(ui.item(u"languageRow_tr"_qs), nullptr);
        ui.screenshot(u"language-dialog-%1"_qs.arg(size.width()));
        EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
    }
}

// Picks French without a connection and checks every place that holds the language: the stored
// preference, the language service and the interface. The catalogue is marked but not fetched.
TEST_F(LanguagePreferencesTest, OfflineAPickStoresTheLanguageMarksTheCatalogueAndSaysItComesLater)
{
    UiHarness ui;
    installSwitch(ui, false);
    QObject *dialog = openDialog(ui, u"LanguagePickerDialog"_qs, u"languagePickerDialog"_qs);
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(ui.settlePopups());
    ASSERT_TRUE(ui.click(u"languageRow_fr"_qs));
    // A popup turns invisible only when its exit transition is over; the outcome is read after
    // that.
    ASSERT_TRUE(UiHarness::waitFor([&] { return !dialog->property("visible").toBool(); }));
    EXPECT_EQ(m_preferences.getPreferredLanguage(), std::optional<QString>(u"fr"_qs));
    // The mark is not a language code, so it equals none of the twelve and the copy stays due
    // whichever language is picked.
    EXPECT_EQ(m_preferences.getCachedPlantsLanguage(), std::optional<QString>(u"__stale__"_qs));
    EXPECT_EQ(hortana::infrastructure::LanguageService::currentLangCode(), u"fr");
    EXPECT_EQ(ui.localization().locale(), u"fr");
    EXPECT_EQ(m_refreshes, 0) << "offline, the copy waits for the next read online";
    // The offline note for five seconds, then the restart note.
    // (French has no texts of its own for them yet: English stands in.)
    ASSERT_EQ(m_shown.size(), 1);
    EXPECT_EQ(m_shown.at(0).first,
              u"Offline: the plant catalogue is downloaded in the new language once you are online."_qs);
    EXPECT_EQ(m_shown.at(0).second, 5000);
    // Both notes are queued by the one pick, but only the first is current, so m_shown has one
    // entry and the other waits.
    EXPECT_EQ(m_queue->waiting(), 1);
    // Nothing moves the fake scheduler on in this test, so the five seconds are ended by hand to
    // bring up the second note.
    m_queue->hideCurrent();
    ASSERT_EQ(m_shown.size(), 2);
    EXPECT_EQ(m_shown.at(1).first, u"Language changed. Restart the app to change every text."_qs);
    ui.localization().setLocale(u"en"_qs);
}

// The interface and the stored catalogue are both English already, and English is picked. The pick
// must still store, mark and fetch as if the language were new.
TEST_F(LanguagePreferencesTest, OnlineTheActiveLanguagePickedAgainFetchesTheCatalogueAgain)
{
    UiHarness ui;
    installSwitch(ui, true);
    (void)m_preferences.setCachedPlantsLanguage(u"en"_qs);
    QObject *dialog = openDialog(ui, u"LanguagePickerDialog"_qs, u"languagePickerDialog"_qs);
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(ui.settlePopups());
    ASSERT_TRUE(ui.click(u"languageRow_en"_qs));
    ASSERT_TRUE(UiHarness::waitFor([&] { return !dialog->property("visible").toBool(); }));
    // Exactly one fetch for one pick, although the catalogue's language already matched.
    EXPECT_EQ(m_refreshes, 1);
    EXPECT_EQ(m_preferences.getPreferredLanguage(), std::optional<QString>(u"en"_qs));
    // The catalogue's replacement writes its language once it has the new copy; until then it is due.
    EXPECT_EQ(m_preferences.getCachedPlantsLanguage(), std::optional<QString>(u"__stale__"_qs));
    // Online there is no note about a later download, so the restart note is the first to show.
    ASSERT_EQ(m_shown.size(), 1);
    EXPECT_EQ(m_shown.at(0).first, u"Language changed. Restart the app to change every text.");
}

// Runs cancel and save from the same starting point and compares what is stored and where the
// router stands. The switch in the dialog is never touched, so save has an unchanged choice to
// store.
TEST_F(LanguagePreferencesTest, SavingStoresTheChoiceAlsoUnchangedAndGoesHomeCancellingStoresNothing)
{
    DisplayPreferences::install(&m_preferences);
    // The guard lets every route through, so a sign-in check cannot change where the router ends
    // up.
    hortana::app::AppRouter router{hortana::app::AuthGuard([] { return true; })};
    hortana::presentation::NavigationDestinations::useRouter(&router);
    struct Case
    {
        const char *button;
        bool stored;
        const char *top;
    };
    for (const Case c : {Case{"preferencesCancel", false, "HelpRoute"}, Case{"preferencesSave", true, "HomeRoute"}}) {
        SCOPED_TRACE(c.button);
        // Both cases share one store. With the key removed first, its presence afterwards shows
        // whether this case wrote it.
        m_store->remove(QString::fromLatin1(UserPreferences::preferLatinNameKey));
        // Home lies below and help on top, so staying and going home give different top routes.
        router.replaceAll({{u"HomeRoute"_qs, {}}, {u"HelpRoute"_qs, {}}});
        UiHarness ui;
        QObject *dialog = openDialog(ui, u"UserPreferencesPopup"_qs, u"userPreferencesPopup"_qs);
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(ui.settlePopups());
        ui.screenshot(u"user-preferences"_qs);
        ASSERT_TRUE(ui.click(QString::fromLatin1(c.button)));
        ASSERT_TRUE(UiHarness::waitFor([&] { return !dialog->property("visible").toBool(); }));
        // Asks for the key and not for its value: an unchanged choice looks the same whether it
        // was stored or not.
        EXPECT_EQ(m_store->contains(QString::fromLatin1(UserPreferences::preferLatinNameKey)), c.stored);
        EXPECT_EQ(router.topRouteName(), QString::fromLatin1(c.top));
        if (c.stored) {
            // Home pushed on top of the two routes would also be the top route, but at depth 3; a
            // depth of 1 rules that out.
            EXPECT_EQ(router.depth(), 1);
            EXPECT_EQ(m_store->getBool(QString::fromLatin1(UserPreferences::preferLatinNameKey)), std::optional<bool>(false));
        }
    }
}
