// The last report configuration the user chose, kept in the preferences so the export
// options open with it.
#pragma once

#include "services/export/export_config.h"

namespace hortana::infrastructure {
class KeyValueStore;
}

namespace hortana::services {

class ExportPreferences final
{
public:
    static inline const QString lastProfileKey = QStringLiteral("pdf_export.v1.lastProfile");
    static inline const QString lastSectionsKey = QStringLiteral("pdf_export.v1.lastSections");
    static inline const QString includeNotesKey = QStringLiteral("pdf_export.v1.includeNotes");
    static inline const QString includePhotosKey = QStringLiteral("pdf_export.v1.includePhotos");
    static inline const QString skipEmptyUsageKey = QStringLiteral("pdf_export.v1.skipEmptyUsage");

    // The stored profile's configuration with the stored options; what is missing or
    // unknown falls back to the profile's values (for "custom": every option on and
    // header, overview, season calendar when no stored section is known).
    [[nodiscard]] static ExportConfig load(const infrastructure::KeyValueStore &store);
    // Writes the profile, the sections and the three stored options; false when the
    // store could not write one (the ones after it are not tried).
    [[nodiscard]] static bool save(infrastructure::KeyValueStore &store, const ExportConfig &config);
};

} // namespace hortana::services
