// The language switch and the plant catalogue on the local cloud: online, the old copy stays
// whole until the copy in the new language replaces it in one step, which then marks the copy's
// language; a download that fails leaves the old copy and the copy marked as due.
#include "infrastructure/i18n/language_service.h"
#include "infrastructure/preferences/key_value_store.h"
#include "integration/cloud_client/cloud_client_fixture.h"
#include "integration/plant_catalogue/catalogue_app.h"
#include "presentation/help/language_switch.h"
#include "support/ui_harness.h"

#include <QSignalSpy>

using namespace hortana;
using presentation::LanguageSwitch;
using test::Catalogue;
using test::UiHarness;

namespace {

// Counts the whole catalogue, which only this process's own cloud holds.
class LanguageSwitchCatalogueTest : public test::OwnCloudTest
{
protected:
    void TearDown() override
    {
        LanguageSwitch::install(std::nullopt);
        infrastructure::LanguageService::updateLangCode(u"en"_qs);
        test::OwnCloudTest::TearDown();
    }
};

QString commonName(Catalogue &app, const QString &latin)
{
    const auto plant = test::awaitTask(app.local.getLatinName(latin));
    return plant ? plant->name_common() : QString();
}

} // namespace

TEST_F(LanguageSwitchCatalogueTest, TheOldCopyStaysUntilTheNewOneReplacesItAndAFailedDownloadKeepsIt)
{
    const auto cloud = client();
    (void)signedInUser(*cloud, u"lang-switch"_qs);
    QTemporaryDir dir;
    application::UserPreferences preferences;
    preferences.initialize(std::make_shared<infrastructure::KeyValueStore>(dir.filePath(u"preferences.json"_qs)));
    Catalogue app(*cloud, u"de"_qs, &preferences);
    ASSERT_TRUE(test::awaitTask(app.repository.updateLocalFromRemote()).has_value());
    const qint64 plants = app.localCount();
    ASSERT_GT(plants, 0);
    ASSERT_EQ(commonName(app, u"Malus domestica"_qs), u"Kultur-Apfel");
    ASSERT_EQ(preferences.getCachedPlantsLanguage(), std::optional<QString>(u"de"_qs));

    bool refreshed = false;
    LanguageSwitch::Sources sources;
    sources.preferences = &preferences;
    sources.online = [] { return true; };
    sources.refreshCatalogue = [&]() -> QCoro::Task<domain::UnitResult> {
        // The cloud side asks in the request language, as the app's does.
        app.langCode = infrastructure::LanguageService::currentLangCode();
        domain::UnitResult result = co_await app.repository.updateLocalFromRemote();
        refreshed = true;
        co_return result;
    };
    LanguageSwitch::install(sources);

    LanguageSwitch languageSwitch;
    QSignalSpy switched(&languageSwitch, &LanguageSwitch::switched);
    languageSwitch.pick(u"en"_qs);
    ASSERT_TRUE(UiHarness::waitFor([&] { return switched.size() == 1; }));
    if (!refreshed) {
        EXPECT_EQ(app.localCount(), plants) << "the old copy stays while the new one comes";
        EXPECT_EQ(commonName(app, u"Malus domestica"_qs), u"Kultur-Apfel");
        EXPECT_EQ(preferences.getCachedPlantsLanguage(), std::optional<QString>(u"__stale__"_qs));
    }
    ASSERT_TRUE(UiHarness::waitFor([&] { return refreshed; }, 60000));
    EXPECT_EQ(app.localCount(), plants);
    EXPECT_EQ(commonName(app, u"Malus domestica"_qs), u"Apple");
    EXPECT_EQ(preferences.getCachedPlantsLanguage(), std::optional<QString>(u"en"_qs));
    EXPECT_EQ(preferences.getPreferredLanguage(), std::optional<QString>(u"en"_qs));

    // The next download fails part-way: the English copy stays, marked as due for the next read.
    test::awaitTask(app.database.run([](test::db::DbSession &session) {
        session.execute(u"CREATE TRIGGER fail_insert BEFORE INSERT ON plants WHEN NEW.name_latin = 'Malus domestica' "
                        "BEGIN SELECT RAISE(ABORT, 'forced'); END"_qs);
    }));
    refreshed = false;
    languageSwitch.pick(u"de"_qs);
    ASSERT_TRUE(UiHarness::waitFor([&] { return switched.size() == 2 && refreshed; }, 60000));
    EXPECT_EQ(app.localCount(), plants);
    EXPECT_EQ(commonName(app, u"Malus domestica"_qs), u"Apple");
    EXPECT_EQ(preferences.getCachedPlantsLanguage(), std::optional<QString>(u"__stale__"_qs));
    EXPECT_EQ(preferences.getPreferredLanguage(), std::optional<QString>(u"de"_qs));
}
