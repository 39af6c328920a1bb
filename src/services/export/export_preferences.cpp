// Reading and writing the last report configuration.
#include "services/export/export_preferences.h"

#include "infrastructure/preferences/key_value_store.h"

namespace hortana::services {

// Stores a report configuration as separate preference entries and rebuilds it from them. Loading
// resolves the profile first, as it decides how the rest is used: a preset profile brings its own
// sections, while the custom one takes them from the stored list. Saving writes the section list
// for either kind of profile, though loading reads it for the custom one alone.
ExportConfig ExportPreferences::load(const infrastructure::KeyValueStore &store)
{
    const ExportProfile profile = ExportProfileX::fromKey(store.getString(lastProfileKey));
    const std::optional<bool> notes = store.getBool(includeNotesKey);
    const std::optional<bool> photos = store.getBool(includePhotosKey);
    const std::optional<bool> skipEmpty = store.getBool(skipEmptyUsageKey);
    if (profile != ExportProfile::custom) {
        // The options go in still as optionals, so an entry that was never stored stays distinct
        // from a stored false.
        return ExportConfig::forProfile(profile).copyWith(
            {.includeUserNotes = notes, .includeUserPhotos = photos, .skipEmptyUsageBlocks = skipEmpty});
    }
    QList<ExportSectionKind> sections;
    for (const QString &key : store.getStringList(lastSectionsKey).value_or(QStringList())) {
        if (const std::optional<ExportSectionKind> kind = ExportSectionKindX::fromKey(key))
            sections.append(*kind);
    }
    // Reached for a missing list, an empty one, and one in which no key is known; a single known
    // key is enough to keep the stored choice.
    if (sections.isEmpty())
        sections = ExportConfig::forProfile(ExportProfile::custom).sections();
    return ExportConfig(ExportProfile::custom, std::move(sections), notes.value_or(true), photos.value_or(true),
                        skipEmpty.value_or(true), true, true, true, false, {});
}

bool ExportPreferences::save(infrastructure::KeyValueStore &store, const ExportConfig &config)
{
    QStringList sections;
    for (ExportSectionKind kind : config.sections())
        sections.append(ExportSectionKindX::persistKey(kind));
    return store.setString(lastProfileKey, ExportProfileX::persistKey(config.profile()))
           && store.setStringList(lastSectionsKey, sections) && store.setBool(includeNotesKey, config.includeUserNotes())
           && store.setBool(includePhotosKey, config.includeUserPhotos())
           && store.setBool(skipEmptyUsageKey, config.skipEmptyUsageBlocks());
}

} // namespace hortana::services
