// The report's season calendar.
#include "services/export/season_calendar_section.h"

#include "domain/core/logger.h"
#include "domain/search/blossom_color_list.h"
#include "services/export/report_style.h"
#include "services/export/snapshot_picture.h"
#include "services/pdf/pdf_fonts.h"
#include "services/pdf/pdf_layout_p.h"
#include "services/text/locale_format.h"

#include <QLocale>
#include <QSet>

#include <algorithm>
#include <exception>
#include <stdexcept>

namespace hortana::services {

using namespace pdf;

namespace {

constexpr double kCalendarWide = 482;
constexpr double kCalendarSnapshotHigh = 320;
// Bounds both the numbers `seasonPhasesOf` accepts and the loop in `phaseBlocks`, so the two can't
// drift apart.
constexpr int kSeasonPhases = 10;

// Compares parsed numbers, not text: "10,12" does not name phase 1, though it contains the digit.
bool phaseNamed(const std::optional<QString> &text, int phase)
{
    return seasonPhasesOf(text).contains(phase);
}

// The name over a 2 point line of its blossom colour (black without one), as wide as the name.
ElementPtr underlinedPlantName(const domain::Plant &species, const Theme &theme)
{
    const ElementPtr name = text(species.name_common(), reportText(10));
    const LayoutContext context{theme};
    // The line needs a width of its own, so the name is laid out once just to measure it, then
    // capped at the page's content width.
    const double width = std::min(name->layout(context, kCalendarWide)->size().width(), kCalendarWide);
    BoxStyle line;
    line.width = width;
    line.height = 2;
    line.fill = species.blossom_color() ? pdfColorFromName(*species.blossom_color()) : QColor(Qt::black);
    return column({name, box(spacer(0), line)});
}

} // namespace

QColor pdfColorFromName(const QString &word)
{
    // `fromRgba` keeps the alpha; building a QColor straight from the number would make it opaque.
    return QColor::fromRgba(domain::colorFromName(word));
}

// "3, 4,x,12" gives 3 and 4: blanks around a number are trimmed, "x" fails to parse and 12 is out
// of range. A number named twice is returned twice, and no text gives an empty list.
QList<int> seasonPhasesOf(const std::optional<QString> &text)
{
    QList<int> phases;
    if (!text)
        return phases;
    for (const QString &part : text->split(u',')) {
        bool whole = false;
        const int phase = part.trimmed().toInt(&whole);
        if (whole && phase >= 0 && phase < kSeasonPhases)
            phases.append(phase);
    }
    return phases;
}

// The two lists are filled independently, so a plant may stand in both for the same phase.
SeasonPhasePlants SeasonPhasePlants::of(const domain::Garden &garden, int phase)
{
    SeasonPhasePlants plants;
    QSet<QString> namedSpecies;
    for (const domain::GardenPlant &plant : garden.gardenPlants()) {
        const domain::Plant &species = plant.plant();
        if (phaseNamed(species.blossom_months(), phase)) {
            const QString latin = species.name_latin();
            if (!namedSpecies.contains(latin)) {
                namedSpecies.insert(latin);
                plants.flowering.append(plant);
            }
        }
        // Only the exact text "TRUE" counts; any other value keeps the plant out of the fruiting
        // list.
        if (phaseNamed(species.harvestmonth_fruit(), phase) && species.edible_raw() == u"TRUE"_qs)
            plants.fruiting.append(plant);
    }
    return plants;
}

SeasonCalendarSection::SeasonCalendarSection(domain::TextLookup texts)
    : m_texts(std::move(texts))
{
}

QString SeasonCalendarSection::tr(const QString &key) const
{
    // Without a lookup the key itself is printed.
    return m_texts ? m_texts(key, {}) : key;
}

bool SeasonCalendarSection::isAvailable(const ExportContext &context) const
{
    return !context.garden.gardenPlants().isEmpty();
}

// 1600 × 900 is drawn 482 × 271.1. 1000 × 1000 would be 482 high, over the 320 limit, so it
// becomes 320 × 320. A side of zero or less is replaced by 482 or 320 before dividing, so an empty
// size gives the full 482 × 320 box.
QSizeF SeasonCalendarSection::snapshotBox(QSize pixels)
{
    const double w = pixels.width() > 0 ? pixels.width() : kCalendarWide;
    const double h = pixels.height() > 0 ? pixels.height() : kCalendarSnapshotHigh;
    const double height = kCalendarWide / w * h;
    if (height > kCalendarSnapshotHigh)
        return {w * kCalendarSnapshotHigh / h, kCalendarSnapshotHigh};
    return {kCalendarWide, height};
}

ElementPtr SeasonCalendarSection::plantList(const QString &key, const QList<domain::GardenPlant> &plants,
                                            const Theme &theme) const
{
    // The label is the first item of the wrap, so the names follow it on the same line while there
    // is room.
    QList<ElementPtr> items{text(tr(key) + u": "_qs, reportText(10))};
    for (const domain::GardenPlant &plant : plants)
        items.append(underlinedPlantName(plant.plant(), theme));
    return wrap(items, 6, 4);
}

QList<ElementPtr> SeasonCalendarSection::phaseBlocks(const domain::Garden &garden) const
{
    // Built once for all phases; `underlinedPlantName` needs it to measure each name.
    const Theme theme = buildPdfTheme();
    QList<ElementPtr> blocks;
    for (int phase = 0; phase < kSeasonPhases; ++phase) {
        const SeasonPhasePlants plants = SeasonPhasePlants::of(garden, phase);
        // The heading is written even for a phase without plants, so all ten appear. The keys run
        // from "tSEASON0" to "tSEASON9".
        blocks << spacer(4) << text(tr(u"tSEASON"_qs + QString::number(phase)), reportText(14, true)) << spacer(4);
        if (!plants.flowering.isEmpty())
            blocks << plantList(u"tFLOWERING"_qs, plants.flowering, theme);
        if (!plants.fruiting.isEmpty())
            blocks << spacer(2) << plantList(u"tFRUITING"_qs, plants.fruiting, theme);
        blocks << spacer(8);
    }
    return blocks;
}

// Nothing in here awaits, so the snapshots and the phases are put together in one go.
QCoro::Task<SectionOutput> SeasonCalendarSection::build(const ExportContext &context)
{
    if (!isAvailable(context))
        co_return SectionOutput{};
    SectionOutput output;
    for (GardenMapSnapshot snapshot : context.snapshots) {
        if (snapshot.source != SnapshotSource::calendar)
            continue;
        const std::optional<QByteArray> bytes = snapshot.loadBytes();
        // A snapshot without bytes is passed over silently, while one that can't be read as a
        // picture is logged below.
        if (!bytes)
            continue;
        // Caught inside the loop, so a bad picture costs only its own entry and the other
        // snapshots and the phases still print.
        try {
            const QSize pixels = displayedPixels(*bytes);
            if (!pixels.isValid() || pixels.isEmpty())
                throw std::runtime_error("the bytes are no picture");
            // The stored time is turned to local time first, as the printed day may differ around
            // midnight.
            const QString taken = LocaleFormat::format(snapshot.takenAt.toLocalTime(), u"yMd"_qs, QLocale().name());
            output.elements << column({text(snapshot.name, reportText(12, true)), spacer(4),
                                       snapshotPicture(*bytes, snapshotBox(pixels)), spacer(2),
                                       text(taken, reportText(8, false, reportGrey))})
                            << spacer(10);
        } catch (const std::exception &error) {
            domain::logger.debug(u"Calendar snap "_qs + snapshot.id + u" failed: "_qs + QString::fromUtf8(error.what()));
        }
    }
    // Comes after the loop, so the title stands below the snapshots and is there even when there
    // are none.
    output.elements << text(tr(u"tSEASON_CALENDAR"_qs), reportText(14, true)) << spacer(6) << phaseBlocks(context.garden)
                    << spacer(10);
    co_return output;
}

} // namespace hortana::services
