// The garden report's sections by kind.
#include "services/export/section_factory.h"

#include "services/export/dashboard_snapshot_section.h"
#include "services/export/events_timeline_section.h"
#include "services/export/header_section.h"
#include "services/export/map_snapshot_section.h"
#include "services/export/note_photo_gallery_section.h"
#include "services/export/overview_section.h"
#include "services/export/plant_cards_section.h"
#include "services/export/plant_portraits_section.h"
#include "services/export/season_calendar_section.h"

namespace hortana::services {

namespace {

// A kind of no known value (read from a newer preference): it has nothing to show, so a
// report that lists it is written without it.
class NothingToShowSection final : public pdf::PdfSection
{
public:
    QCoro::Task<pdf::SectionOutput> build(const pdf::ExportContext &) override { co_return pdf::SectionOutput{}; }
};

} // namespace

std::unique_ptr<pdf::PdfSection> SectionFactory::build(ExportSectionKind kind, const SectionServices &services)
{
    // The year is taken in local time: 23:30 UTC on 31 December is already the next year an hour
    // further east. It is fixed when the section is made, not when it is built.
    const int currentYear = (services.now ? services.now() : QDateTime::currentDateTime()).toLocalTime().date().year();
    // No default case, so a compiler can warn when a newly added kind is not handled here. Values
    // that match no case leave the switch and reach the last return.
    switch (kind) {
    case ExportSectionKind::header: {
        // Stays empty when no clock is given, which leaves the choice of the day to the header
        // section. Otherwise it holds its own copy of `now`, so it doesn't depend on `services`
        // living on.
        std::function<QDate()> today;
        if (services.now)
            today = [now = services.now] { return now().toLocalTime().date(); };
        return std::make_unique<HeaderSection>(services.texts, services.assets, std::move(today), services.notePhotos);
    }
    case ExportSectionKind::dashboardSnapshot:
        return std::make_unique<DashboardSnapshotSection>();
    case ExportSectionKind::eventsTimeline:
        // Gets the clock itself, possibly empty, rather than the year worked out above.
        return std::make_unique<EventsTimelineSection>(services.texts, services.assets, services.now);
    case ExportSectionKind::gardenVision:
        return std::make_unique<GardenVisionSection>(services.texts, services.visionRows);
    case ExportSectionKind::overview:
        return std::make_unique<OverviewSection>(services.texts, currentYear);
    case ExportSectionKind::plantCards:
        return std::make_unique<PlantCardsSection>(PlantCardTexts{services.texts, currentYear, services.webBase},
                                                   services.assets);
    case ExportSectionKind::mapSnapshot:
        return std::make_unique<MapSnapshotSection>(services.texts);
    case ExportSectionKind::seasonCalendar:
        return std::make_unique<SeasonCalendarSection>(services.texts);
    case ExportSectionKind::notePhotoGallery:
        return std::make_unique<NotePhotoGallerySection>(services.texts, services.assets, services.notePhotos);
    case ExportSectionKind::plantPortraits:
        // The same texts, year and web address as the plant cards, so both sections count ages
        // from one year.
        return std::make_unique<PlantPortraitsSection>(PlantCardTexts{services.texts, currentYear, services.webBase},
                                                       services.assets);
    }
    // Keeps the result from ever being null, so callers need no check for an unknown kind.
    return std::make_unique<NothingToShowSection>();
}

} // namespace hortana::services
