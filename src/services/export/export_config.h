// What goes into one garden report: a profile, the sections in report order and the
// options the sections read. Four ready-made profiles give the starting values.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace hortana::services {

enum class ExportProfile { quickList, seasonPlan, crisisPrep, custom };

enum class ExportSectionKind {
    header,
    mapSnapshot,
    dashboardSnapshot,
    overview,
    seasonCalendar,
    eventsTimeline,
    plantCards,
    plantPortraits,
    notePhotoGallery,
    gardenVision,
};

struct ExportProfileX final
{
    [[nodiscard]] static QString persistKey(ExportProfile profile);
    // The profile of exactly that key; anything else (none included): quickList.
    [[nodiscard]] static ExportProfile fromKey(const std::optional<QString> &key);
};

struct ExportSectionKindX final
{
    [[nodiscard]] static const QList<ExportSectionKind> &all();
    [[nodiscard]] static QString persistKey(ExportSectionKind kind);
    // The kind of exactly that key, else none.
    [[nodiscard]] static std::optional<ExportSectionKind> fromKey(const std::optional<QString> &key);
    // The translation key of the section's title in the report.
    [[nodiscard]] static QString titleKey(ExportSectionKind kind);
};

class ExportConfig final
{
public:
    struct Changes
    {
        std::optional<QList<ExportSectionKind>> sections;
        std::optional<bool> includeUserNotes;
        std::optional<bool> includeUserPhotos;
        std::optional<bool> skipEmptyUsageBlocks;
        std::optional<bool> includeUsageBlocks;
        std::optional<bool> includeCareBlocks;
        std::optional<bool> includeDescriptionText;
        std::optional<bool> includePlantQrCodes;
        std::optional<QStringList> selectedSnapshotIds;
    };

    [[nodiscard]] static ExportConfig forProfile(ExportProfile profile);
    ExportConfig(ExportProfile profile, QList<ExportSectionKind> sections, bool includeUserNotes, bool includeUserPhotos,
                 bool skipEmptyUsageBlocks, bool includeUsageBlocks, bool includeCareBlocks,
                 bool includeDescriptionText, bool includePlantQrCodes, QStringList selectedSnapshotIds);

    // The profile stays; a list left out is copied anew, so the copy never shares one.
    [[nodiscard]] ExportConfig copyWith(Changes changes = {}) const;

    [[nodiscard]] ExportProfile profile() const { return m_profile; }
    // In report order; a kind may be listed twice.
    [[nodiscard]] const QList<ExportSectionKind> &sections() const { return m_sections; }
    [[nodiscard]] bool includeUserNotes() const { return m_includeUserNotes; }
    [[nodiscard]] bool includeUserPhotos() const { return m_includeUserPhotos; }
    [[nodiscard]] bool skipEmptyUsageBlocks() const { return m_skipEmptyUsageBlocks; }
    [[nodiscard]] bool includeUsageBlocks() const { return m_includeUsageBlocks; }
    [[nodiscard]] bool includeCareBlocks() const { return m_includeCareBlocks; }
    [[nodiscard]] bool includeDescriptionText() const { return m_includeDescriptionText; }
    [[nodiscard]] bool includePlantQrCodes() const { return m_includePlantQrCodes; }
    [[nodiscard]] const QStringList &selectedSnapshotIds() const { return m_selectedSnapshotIds; }

    bool operator==(const ExportConfig &) const = default;

private:
    ExportProfile m_profile;
    QList<ExportSectionKind> m_sections;
    bool m_includeUserNotes;
    bool m_includeUserPhotos;
    bool m_skipEmptyUsageBlocks;
    bool m_includeUsageBlocks;
    bool m_includeCareBlocks;
    bool m_includeDescriptionText;
    bool m_includePlantQrCodes;
    QStringList m_selectedSnapshotIds;
};

} // namespace hortana::services
