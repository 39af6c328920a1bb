// The report configuration: the profiles' starting values, the stored keys and how a
// stored choice reads back, unknown and missing values falling back.
#include "infrastructure/preferences/key_value_store.h"
#include "services/export/export_config.h"
#include "services/export/export_preferences.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

namespace {

using hortana::infrastructure::KeyValueStore;
using hortana::services::ExportConfig;
using hortana::services::ExportPreferences;
using hortana::services::ExportProfile;
using hortana::services::ExportProfileX;
using hortana::services::ExportSectionKind;
using hortana::services::ExportSectionKindX;
using K = ExportSectionKind;

// Each test gets a fresh folder and so starts with nothing stored. The folder is declared first
// because the store's path is built from it, and it also outlives the store.
class ExportPreferencesTest : public ::testing::Test
{
protected:
    QTemporaryDir m_dir;
    KeyValueStore m_store{QDir(m_dir.path()).filePath(u"prefs.json"_qs)};
};

TEST(ExportConfigTest, KeysReadBackExactlyAndAnythingElseFallsBack)
{
    // A profile key that is not known gives the quick list, so loading always yields a usable
    // profile. A section key that is not known gives nullopt instead, which lets the loader drop
    // it.
    for (ExportProfile profile :
         {ExportProfile::quickList, ExportProfile::seasonPlan, ExportProfile::crisisPrep, ExportProfile::custom})
        EXPECT_EQ(ExportProfileX::fromKey(ExportProfileX::persistKey(profile)), profile);
    // Keys are compared with their case: "custom" is a profile, "Custom" is not.
    EXPECT_EQ(ExportProfileX::fromKey(u"Custom"_qs), ExportProfile::quickList);
    EXPECT_EQ(ExportProfileX::fromKey(std::nullopt), ExportProfile::quickList);
    for (ExportSectionKind kind : ExportSectionKindX::all())
        EXPECT_EQ(ExportSectionKindX::fromKey(ExportSectionKindX::persistKey(kind)), kind);
    EXPECT_EQ(ExportSectionKindX::fromKey(u"Overview"_qs), std::nullopt);
    EXPECT_EQ(ExportSectionKindX::fromKey(std::nullopt), std::nullopt);
    EXPECT_EQ(ExportSectionKindX::persistKey(K::notePhotoGallery), u"notePhotoGallery"_qs);
    // The title key is the stored key split at its capitals, in upper case and behind a fixed
    // prefix: notePhotoGallery becomes NOTE_PHOTO_GALLERY.
    EXPECT_EQ(ExportSectionKindX::titleKey(K::notePhotoGallery), u"tEXPORT_SECTION_NOTE_PHOTO_GALLERY"_qs);
    EXPECT_EQ(ExportSectionKindX::titleKey(K::header), u"tEXPORT_SECTION_HEADER"_qs);
}

TEST(ExportConfigTest, EachProfileStartsWithItsSectionsAndOptions)
{
    struct Case
    {
        ExportProfile profile;
        QList<ExportSectionKind> sections;
        bool notesAndPhotos;
    };
    // Sections are compared as lists, so their order counts as well. The quick list is the one
    // profile that starts without the user's notes and photos.
    const Case cases[] = {
        {ExportProfile::quickList, {K::header, K::overview}, false},
        {ExportProfile::seasonPlan,
         {K::header, K::mapSnapshot, K::seasonCalendar, K::dashboardSnapshot, K::overview, K::eventsTimeline},
         true},
        {ExportProfile::crisisPrep,
         {K::header, K::mapSnapshot, K::overview, K::plantPortraits, K::notePhotoGallery, K::eventsTimeline},
         true},
        {ExportProfile::custom, {K::header, K::overview, K::seasonCalendar}, true},
    };
    for (const Case &c : cases) {
        const ExportConfig config = ExportConfig::forProfile(c.profile);
        EXPECT_EQ(config.profile(), c.profile);
        EXPECT_EQ(config.sections(), c.sections);
        EXPECT_EQ(config.includeUserNotes(), c.notesAndPhotos);
        EXPECT_EQ(config.includeUserPhotos(), c.notesAndPhotos);
        // These options start the same for each profile, so they are checked outside the table.
        EXPECT_TRUE(config.skipEmptyUsageBlocks() && config.includeUsageBlocks() && config.includeCareBlocks()
                    && config.includeDescriptionText());
        EXPECT_FALSE(config.includePlantQrCodes());
        EXPECT_TRUE(config.selectedSnapshotIds().isEmpty());
    }
}

TEST(ExportConfigTest, ACopyKeepsTheProfileAndOwnsItsLists)
{
    // Members left out of the braces keep the source's value, so this changes the snapshot ids and
    // nothing else.
    const ExportConfig source =
        ExportConfig::forProfile(ExportProfile::seasonPlan).copyWith({.selectedSnapshotIds = QStringList{u"snap_1_2"_qs}});
    const ExportConfig copy = source.copyWith();
    EXPECT_EQ(copy, source);
    // Qt lists normally share one buffer until one of them is written to. Different addresses show
    // that the copy has buffers of its own, which equality alone would not reveal.
    EXPECT_NE(copy.sections().constData(), source.sections().constData());
    EXPECT_NE(copy.selectedSnapshotIds().constData(), source.selectedSnapshotIds().constData());
    // The same section twice is kept as given; copyWith does not remove duplicates. The snapshot
    // ids are not named here and must carry over.
    const ExportConfig changed = source.copyWith({.sections = QList<K>{K::gardenVision, K::gardenVision},
                                                  .includePlantQrCodes = true});
    EXPECT_EQ(changed.profile(), ExportProfile::seasonPlan);
    EXPECT_EQ(changed.sections(), (QList<K>{K::gardenVision, K::gardenVision}));
    EXPECT_TRUE(changed.includePlantQrCodes());
    EXPECT_EQ(changed.selectedSnapshotIds(), QStringList{u"snap_1_2"_qs});
}

TEST_F(ExportPreferencesTest, AnEmptyStoreGivesTheQuickList)
{
    EXPECT_EQ(ExportPreferences::load(m_store), ExportConfig::forProfile(ExportProfile::quickList));
}

TEST_F(ExportPreferencesTest, AReadyMadeProfileKeepsItsSectionsAndTakesTheStoredOptions)
{
    // The stored sections differ from the profile's own, and the stored notes option is the
    // opposite of its starting value, so the test can tell which source won: the profile for the
    // sections, the store for the option.
    m_store.setString(ExportPreferences::lastProfileKey, u"seasonPlan"_qs);
    m_store.setStringList(ExportPreferences::lastSectionsKey, {u"overview"_qs});
    m_store.setBool(ExportPreferences::includeNotesKey, false);
    const ExportConfig config = ExportPreferences::load(m_store);
    EXPECT_EQ(config.sections(), ExportConfig::forProfile(ExportProfile::seasonPlan).sections());
    EXPECT_FALSE(config.includeUserNotes());
    // Missing: the profile's.
    EXPECT_TRUE(config.includeUserPhotos());
    EXPECT_TRUE(config.skipEmptyUsageBlocks());
}

TEST_F(ExportPreferencesTest, CustomTakesTheKnownStoredSectionsInOrder)
{
    struct Case
    {
        QStringList stored;
        QList<ExportSectionKind> sections;
    };
    // Unknown keys are skipped while order and repeats stay. If no known section is left, as with
    // "Header" or an empty list, the custom profile's own three sections come back, so a report is
    // never left without sections.
    const Case cases[] = {
        {{u"overview"_qs, u"junk"_qs, u"header"_qs}, {K::overview, K::header}},
        {{u"overview"_qs, u"overview"_qs}, {K::overview, K::overview}},
        {{u"Header"_qs}, {K::header, K::overview, K::seasonCalendar}},
        {{}, {K::header, K::overview, K::seasonCalendar}},
    };
    m_store.setString(ExportPreferences::lastProfileKey, u"custom"_qs);
    for (const Case &c : cases) {
        // Overwrites the previous case's list. The last case leaves an empty one, which the checks
        // after the loop then load.
        m_store.setStringList(ExportPreferences::lastSectionsKey, c.stored);
        EXPECT_EQ(ExportPreferences::load(m_store).sections(), c.sections) << c.stored.join(u',').toStdString();
    }
    // No stored options: all on; the five never stored start as always.
    const ExportConfig config = ExportPreferences::load(m_store);
    EXPECT_EQ(config.profile(), ExportProfile::custom);
    EXPECT_TRUE(config.includeUserNotes() && config.includeUserPhotos() && config.skipEmptyUsageBlocks());
    EXPECT_TRUE(config.includeUsageBlocks() && config.includeCareBlocks() && config.includeDescriptionText());
    EXPECT_FALSE(config.includePlantQrCodes());
    // A stored profile in the wrong case is no profile.
    m_store.setString(ExportPreferences::lastProfileKey, u"Custom"_qs);
    EXPECT_EQ(ExportPreferences::load(m_store).profile(), ExportProfile::quickList);
}

TEST_F(ExportPreferencesTest, ASavedChoiceReadsBackInANewStore)
{
    // Each value differs from what the custom profile starts with, so a value that was not saved
    // would show up as the starting one. The photos option is left alone and must stay on.
    const ExportConfig chosen = ExportConfig::forProfile(ExportProfile::custom)
                                    .copyWith({.sections = QList<K>{K::plantCards, K::header},
                                               .includeUserNotes = false,
                                               .skipEmptyUsageBlocks = false,
                                               .includePlantQrCodes = true,
                                               .selectedSnapshotIds = QStringList{u"snap_1_2"_qs}});
    ASSERT_TRUE(ExportPreferences::save(m_store, chosen));
    // A second store on the same path has to read the file, so this shows that save reached the
    // disk and not just the first store's memory.
    const KeyValueStore reread(m_store.filePath());
    EXPECT_EQ(reread.getStringList(ExportPreferences::lastSectionsKey), (QStringList{u"plantCards"_qs, u"header"_qs}));
    const ExportConfig loaded = ExportPreferences::load(reread);
    EXPECT_EQ(loaded.sections(), chosen.sections());
    EXPECT_FALSE(loaded.includeUserNotes());
    EXPECT_TRUE(loaded.includeUserPhotos());
    EXPECT_FALSE(loaded.skipEmptyUsageBlocks());
    // Never stored.
    EXPECT_FALSE(loaded.includePlantQrCodes());
    // The chosen snapshot is gone after loading: snapshot ids and the QR code option last for the
    // current choice and are not written.
    EXPECT_TRUE(loaded.selectedSnapshotIds().isEmpty());
}

} // namespace
