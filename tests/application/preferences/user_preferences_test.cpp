// The typed preferences: every key round-trips; nothing works before initialisation.
#include "application/preferences/user_preferences.h"

#include <gtest/gtest.h>

#include <QCoroTask>
#include <QTemporaryDir>

using hortana::application::PlantSort;
using hortana::application::UserPreferences;
using hortana::infrastructure::KeyValueStore;

namespace {

struct Fixture
{
    QTemporaryDir dir;
    std::shared_ptr<KeyValueStore> store = std::make_shared<KeyValueStore>(dir.filePath(u"p.json"_qs));
    UserPreferences prefs;
    Fixture() { prefs.initialize(store); }
};

} // namespace

TEST(UserPreferencesTest, EveryOperationFailsBeforeInitialisation)
{
    UserPreferences prefs;
    EXPECT_THROW((void)prefs.getMainGardenId(), hortana::application::UserPreferencesNotInitialized);
    EXPECT_THROW(QCoro::waitFor(prefs.setCountry(u"DE"_qs)), hortana::application::UserPreferencesNotInitialized);
    try {
        (void)prefs.getPreferLatinName();
        FAIL();
    } catch (const std::exception &e) {
        EXPECT_STREQ(e.what(), "UserPreferences not initialized");
    }
}

TEST(UserPreferencesTest, KeysRoundTripUnderTheirStoredNames)
{
    Fixture f;
    auto &p = f.prefs;
    QCoro::waitFor(p.setCachedPlantsLanguage(u"de"_qs));
    QCoro::waitFor(p.setMainGardenId(u"42"_qs));
    QCoro::waitFor(p.setPreferLatinName(true));
    QCoro::waitFor(p.setCountry(u"AT"_qs));
    QCoro::waitFor(p.setHasSeenNewTour(true));
    QCoro::waitFor(p.setPreferredLanguage(u"fr"_qs));
    QCoro::waitFor(p.setOnboardingStep(u"addPlant"_qs));
    QCoro::waitFor(p.setOnboardingDoneLocal(true));
    QCoro::waitFor(p.setBool(u"nav_rail_extended"_qs, true));

    const KeyValueStore reread(f.store->filePath());
    EXPECT_EQ(reread.getString(u"cached_plants_language"_qs), u"de"_qs);
    EXPECT_EQ(reread.getString(u"main_garden_id"_qs), u"42"_qs);
    EXPECT_EQ(reread.getBool(u"preferred_plant_name"_qs), true);
    EXPECT_EQ(reread.getString(u"preferred_country"_qs), u"AT"_qs);
    EXPECT_EQ(reread.getBool(u"has_seen_tour"_qs), true);
    EXPECT_EQ(reread.getString(u"preferred_language"_qs), u"fr"_qs);
    EXPECT_EQ(reread.getString(u"onboarding_step"_qs), u"addPlant"_qs);
    EXPECT_EQ(reread.getBool(u"onboarding_done_local"_qs), true);
    EXPECT_EQ(p.getBool(u"nav_rail_extended"_qs), true);
    EXPECT_EQ(p.getPushOptIn(), std::nullopt);
}

TEST(UserPreferencesTest, DefaultsAndClearing)
{
    Fixture f;
    auto &p = f.prefs;
    EXPECT_FALSE(p.getPreferLatinName());
    EXPECT_EQ(p.getCachedPlantsLanguage(), std::nullopt);
    EXPECT_EQ(p.getDatabaseResetMarker(), 0);

    QCoro::waitFor(p.setMainGardenId(u"7"_qs));
    QCoro::waitFor(p.setMainGardenId(QString()));
    EXPECT_EQ(p.getMainGardenId(), std::nullopt) << "an empty id clears the choice";

    f.store->setStringList(u"onboarding_demo_ids"_qs, {u"1"_qs});
    QCoro::waitFor(p.setOnboardingStep(u"x"_qs));
    QCoro::waitFor(p.clearOnboardingState());
    EXPECT_FALSE(f.store->contains(u"onboarding_step"_qs));
    EXPECT_FALSE(f.store->contains(u"onboarding_demo_ids"_qs));
    EXPECT_FALSE(f.store->contains(u"onboarding_done_local"_qs));
}

TEST(UserPreferencesTest, PlantSortWritesTheSecondaryKeyOnlyWhenGiven)
{
    Fixture f;
    EXPECT_EQ(f.prefs.getPlantSort(u"garden"_qs), PlantSort{});
    QCoro::waitFor(f.prefs.setPlantSort(u"garden"_qs, 3, false));
    EXPECT_EQ(f.prefs.getPlantSort(u"garden"_qs), (PlantSort{3, false, std::nullopt}));
    EXPECT_FALSE(f.store->contains(u"garden_sec"_qs));
    QCoro::waitFor(f.prefs.setPlantSort(u"garden"_qs, 1, true, 2));
    EXPECT_EQ(f.prefs.getPlantSort(u"garden"_qs), (PlantSort{1, true, 2}));
}
