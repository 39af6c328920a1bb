// The report configuration's profiles, section kinds and their stored keys.
#include "services/export/export_config.h"

namespace hortana::services {

// Holds the choices behind a report and turns its profiles and section kinds into text keys and
// back. Each fromKey compares its input with what persistKey returns, so a key's text is written
// in one place only. titleKey derives the translation key from that same text. forProfile gives
// the starting values of a profile, and copyWith makes changed copies of a configuration, which
// has no setters.
QString ExportProfileX::persistKey(ExportProfile profile)
{
    switch (profile) {
    case ExportProfile::quickList:
        return QStringLiteral("quickList");
    case ExportProfile::seasonPlan:
        return QStringLiteral("seasonPlan");
    case ExportProfile::crisisPrep:
        return QStringLiteral("crisisPrep");
    // Leaves the switch for the shared return, which also answers for a value outside the
    // enumerators. With no default label, compilers can warn when a new profile is not handled
    // here.
    case ExportProfile::custom:
        break;
    }
    return QStringLiteral("custom");
}

ExportProfile ExportProfileX::fromKey(const std::optional<QString> &key)
{
    // A new profile has to be added to this list as well, or its own key would read back as
    // quickList.
    for (ExportProfile profile :
         {ExportProfile::quickList, ExportProfile::seasonPlan, ExportProfile::crisisPrep, ExportProfile::custom}) {
        if (key && *key == persistKey(profile))
            return profile;
    }
    return ExportProfile::quickList;
}

// fromKey searches this list, so a kind missing from it could be written as a key but not read
// back. The list is built at the first call and lives until the program ends, so the returned
// reference stays valid.
const QList<ExportSectionKind> &ExportSectionKindX::all()
{
    static const QList<ExportSectionKind> kinds{
        ExportSectionKind::header,          ExportSectionKind::mapSnapshot,   ExportSectionKind::dashboardSnapshot,
        ExportSectionKind::overview,        ExportSectionKind::seasonCalendar, ExportSectionKind::eventsTimeline,
        ExportSectionKind::plantCards,      ExportSectionKind::plantPortraits, ExportSectionKind::notePhotoGallery,
        ExportSectionKind::gardenVision,
    };
    return kinds;
}

// Changing a text here means that keys stored earlier are no longer recognised by fromKey, and it
// changes the title's translation key too.
QString ExportSectionKindX::persistKey(ExportSectionKind kind)
{
    switch (kind) {
    case ExportSectionKind::header:
        return QStringLiteral("header");
    case ExportSectionKind::mapSnapshot:
        return QStringLiteral("mapSnapshot");
    case ExportSectionKind::dashboardSnapshot:
        return QStringLiteral("dashboardSnapshot");
    case ExportSectionKind::overview:
        return QStringLiteral("overview");
    case ExportSectionKind::seasonCalendar:
        return QStringLiteral("seasonCalendar");
    case ExportSectionKind::eventsTimeline:
        return QStringLiteral("eventsTimeline");
    case ExportSectionKind::plantCards:
        return QStringLiteral("plantCards");
    case ExportSectionKind::plantPortraits:
        return QStringLiteral("plantPortraits");
    case ExportSectionKind::notePhotoGallery:
        return QStringLiteral("notePhotoGallery");
    case ExportSectionKind::gardenVision:
        break;
    }
    return QStringLiteral("gardenVision");
}

std::optional<ExportSectionKind> ExportSectionKindX::fromKey(const std::optional<QString> &key)
{
    if (!key)
        return std::nullopt;
    // An unknown key gives no kind rather than a default one, so the caller can tell it apart and
    // has to decide what to do with it.
    for (ExportSectionKind kind : all()) {
        if (*key == persistKey(kind))
            return kind;
    }
    return std::nullopt;
}

QString ExportSectionKindX::titleKey(ExportSectionKind kind)
{
    // "mapSnapshot" gives "tEXPORT_SECTION_MAP_SNAPSHOT".
    QString key = QStringLiteral("tEXPORT_SECTION_");
    for (QChar c : persistKey(kind)) {
        // An underscore goes before each capital, so "plantCards" becomes "PLANT_CARDS". A key
        // must therefore start with a small letter, or the prefix's own underscore would be
        // doubled.
        if (c.isUpper())
            key += QLatin1Char('_');
        key += c.toUpper();
    }
    return key;
}

// Takes the values as they are: neither repeated sections nor a list that differs from the
// profile's usual one is checked or corrected.
ExportConfig::ExportConfig(ExportProfile profile, QList<ExportSectionKind> sections, bool includeUserNotes,
                           bool includeUserPhotos, bool skipEmptyUsageBlocks, bool includeUsageBlocks,
                           bool includeCareBlocks, bool includeDescriptionText, bool includePlantQrCodes,
                           QStringList selectedSnapshotIds)
    : m_profile(profile)
    , m_sections(std::move(sections))
    , m_includeUserNotes(includeUserNotes)
    , m_includeUserPhotos(includeUserPhotos)
    , m_skipEmptyUsageBlocks(skipEmptyUsageBlocks)
    , m_includeUsageBlocks(includeUsageBlocks)
    , m_includeCareBlocks(includeCareBlocks)
    , m_includeDescriptionText(includeDescriptionText)
    , m_includePlantQrCodes(includePlantQrCodes)
    , m_selectedSnapshotIds(std::move(selectedSnapshotIds))
{
}

ExportConfig ExportConfig::forProfile(ExportProfile profile)
{
    using K = ExportSectionKind;
    QList<ExportSectionKind> sections;
    // One value for two options, the user's notes and the user's photos. Only quickList turns them
    // off.
    bool notesAndPhotos = true;
    switch (profile) {
    case ExportProfile::quickList:
        sections = {K::header, K::overview};
        notesAndPhotos = false;
        break;
    case ExportProfile::seasonPlan:
        sections = {K::header, K::mapSnapshot, K::seasonCalendar, K::dashboardSnapshot, K::overview, K::eventsTimeline};
        break;
    case ExportProfile::crisisPrep:
        sections = {K::header, K::mapSnapshot, K::overview, K::plantPortraits, K::notePhotoGallery, K::eventsTimeline};
        break;
    case ExportProfile::custom:
        sections = {K::header, K::overview, K::seasonCalendar};
        break;
    }
    // The flags are told apart by position alone, and swapping two would still compile. After
    // notes and photos come skipping empty usage blocks, usage, care and description, all on, then
    // the plant QR codes, off. No snapshot is selected at first.
    return ExportConfig(profile, std::move(sections), notesAndPhotos, notesAndPhotos, true, true, true, true, false, {});
}

// An unset field keeps the present value, while a set one wins even if it is false or an empty
// list. Setting selectedSnapshotIds to an empty list thus clears the selection, and leaving it
// unset keeps it. The changes come by value so that their lists can be moved out.
ExportConfig ExportConfig::copyWith(Changes changes) const
{
    // A QList shares its data until written; detaching makes each list the copy's own.
    QList<ExportSectionKind> sections = changes.sections ? std::move(*changes.sections) : m_sections;
    if (!changes.sections)
        sections.detach();
    QStringList snapshots = changes.selectedSnapshotIds ? std::move(*changes.selectedSnapshotIds) : m_selectedSnapshotIds;
    if (!changes.selectedSnapshotIds)
        snapshots.detach();
    return ExportConfig(m_profile, std::move(sections), changes.includeUserNotes.value_or(m_includeUserNotes),
                        changes.includeUserPhotos.value_or(m_includeUserPhotos),
                        changes.skipEmptyUsageBlocks.value_or(m_skipEmptyUsageBlocks),
                        changes.includeUsageBlocks.value_or(m_includeUsageBlocks),
                        changes.includeCareBlocks.value_or(m_includeCareBlocks),
                        changes.includeDescriptionText.value_or(m_includeDescriptionText),
                        changes.includePlantQrCodes.value_or(m_includePlantQrCodes), std::move(snapshots));
}

} // namespace hortana::services
