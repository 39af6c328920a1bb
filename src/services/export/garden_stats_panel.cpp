// The report's statistics panel.
#include "services/export/garden_stats_panel.h"

#include "domain/core/logger.h"
#include "services/export/garden_stats_figures.h"
#include "services/export/plant_profile_blocks.h"
#include "services/export/report_style.h"
#include "services/statistics/award_calculations.h"
#include "services/statistics/award_registry.h"
#include "services/statistics/planning_panel_figures.h"

#include <QImage>

#include <cmath>
#include <exception>

namespace hortana::services {

using namespace pdf;
using planning::fixed;

namespace {

// The fill is a share of the track in thousandths, so it spans whatever width the layout
// gives the track.
constexpr int fillSteps = 1000;

ElementPtr sectionTitle(const QString &title)
{
    return text(title, reportText(11, true));
}

// The value carries weight 1, so it takes the width the label and the gap leave. The label is
// printed as given; a caller that wants a colon adds it.
ElementPtr keyValue(const QString &label, const QString &value)
{
    return row({{text(label, reportText(10))}, {spacer(0, 4)}, {text(value, reportText(10, true)), 1}});
}

// None of the parts has a weight, so the pair keeps its natural width and several can stand side
// by side in a wrap. The colon is added here, unlike in keyValue.
ElementPtr keyValueInline(const QString &label, const QString &value)
{
    return row({{text(label + u':', reportText(10))}, {spacer(0, 3)}, {text(value, reportText(10, true))}});
}

} // namespace

// An empty reader is replaced by readResourceAsset, so awardsRow can call m_assets without
// checking it first.
GardenStatsPanel::GardenStatsPanel(domain::TextLookup texts, AssetReader assets)
    : m_texts(std::move(texts))
    , m_assets(assets ? std::move(assets) : AssetReader(readResourceAsset))
{
}

// Without a lookup the key itself comes back. awardsRow relies on this: a title equal to its key
// counts as having no text.
QString GardenStatsPanel::tr(const QString &key) const
{
    return m_texts ? m_texts(key, {}) : key;
}

ElementPtr GardenStatsPanel::coverageBar(const QString &label, double percent)
{
    // Asking for the fill of a track 1000 wide gives the share in thousandths: 42 % becomes 420
    // and leaves 580 for the empty part, while 250 % is held at 1000. The two weights add up to
    // fillSteps, whatever the real width is.
    const int filled = int(std::lround(GardenStatsFigures::coverageFillWidth(percent, fillSteps)));
    BoxStyle track;
    track.fill = QColor(0xEE, 0xEE, 0xEE);
    track.radius = 3;
    track.height = 7;
    track.expand = true;
    QList<RowItem> parts;
    // A share that rounds to nothing, such as 0.04 %, gets no filled part at all instead of one
    // with weight 0.
    if (filled > 0) {
        BoxStyle fill;
        fill.fill = QColor::fromRgba(GardenStatsFigures::coverageColour(percent));
        fill.radius = 3;
        fill.height = 7;
        fill.expand = true;
        parts.append({box(spacer(7), fill), filled});
    }
    // From 100 % the filled part is the whole track and no remainder is added.
    if (filled < fillSteps)
        parts.append({spacer(7), fillSteps - filled});
    BoxStyle labelSlot;
    labelSlot.width = 60;
    BoxStyle percentSlot;
    percentSlot.width = 40;
    percentSlot.alignment = Qt::AlignRight | Qt::AlignVCenter;
    TextStyle percentStyle = reportText(9);
    percentStyle.alignment = Qt::AlignRight;
    // The track is the one weighted item between two slots of fixed width, so the tracks of bars
    // set below each other start and end at the same place however long the labels are.
    return row({{box(text(label, reportText(9)), labelSlot)},
                {box(row(parts), track), 1},
                {spacer(0, 6)},
                {box(text(GardenStatsFigures::coverageText(percent), percentStyle), percentSlot)}},
               0, CrossAlign::center);
}

ElementPtr GardenStatsPanel::ratingChip(const std::optional<QByteArray> &icon, double value)
{
    constexpr double side = 30;
    // A missing icon and bytes that are no picture both end as a null image; the chip then shows
    // the number alone.
    const QImage picture = icon ? QImage::fromData(*icon) : QImage();
    QList<StackItem> layers;
    if (!picture.isNull())
        layers.append({image(forPrint(picture, side), {.width = side, .height = side, .fit = ImageFit::contain}),
                       Qt::AlignCenter});
    // Added after the picture, because later layers lie over earlier ones.
    layers.append({outlinedText(GardenStatsFigures::ratingChipText(value), 11, QSizeF(side, side)), Qt::AlignCenter});
    return stack(layers);
}

QList<ElementPtr> GardenStatsPanel::awardsRow(const domain::Garden &garden, const QList<domain::Note> &notes) const
{
    QList<ElementPtr> tiles;
    for (const AwardStatus &award : AwardCalculations::evaluateAwards(garden.gardenPlants(), garden, notes, m_texts)) {
        if (!award.achieved)
            continue;
        // The registry's path lacks the ":/" that the asset reader expects, so it is put in front
        // for the read.
        const QString path = AwardRegistry::icon(award.id);
        const std::optional<QByteArray> bytes = m_assets(u":/"_qs + path);
        // Unreadable and undecodable icons are dropped alike; only the log line below tells them
        // apart, by whether there were bytes.
        const QImage picture = bytes ? QImage::fromData(*bytes) : QImage();
        if (picture.isNull()) {
            qCDebug(domain::logExport).noquote()
                << u"Award icon missing: "_qs + path + u" ("_qs + (bytes ? u"not a picture"_qs : u"cannot be read"_qs) + u')';
            continue;
        }
        const QString key = AwardRegistry::titleKey(award.id);
        const QString title = tr(key);
        TextStyle titleStyle = reportText(7);
        titleStyle.alignment = Qt::AlignHCenter;
        BoxStyle tile;
        tile.width = 72;
        tile.alignment = Qt::AlignHCenter | Qt::AlignTop;
        tiles.append(box(column({image(forPrint(picture, 32), {.width = 32.0, .height = 32.0, .fit = ImageFit::contain}), spacer(2),
                                 text(title == key ? award.id : title, titleStyle)},
                                0, CrossAlign::center),
                         tile));
    }
    // An empty list instead of an empty wrap lets build leave out the awards title and its spacing
    // too.
    if (tiles.isEmpty())
        return {};
    return {wrap(tiles, 4, 4)};
}

QList<ElementPtr> GardenStatsPanel::build(const domain::Garden &garden, FeatureAssetCache &icons,
                                          const QList<domain::Note> &notes, int currentYear) const
{
    if (garden.gardenPlants().isEmpty())
        return {};
    // This comes before the loop below, which asks the same cache for the four rating icons.
    icons.warmupRatings();
    const GardenStatsFigures figures = GardenStatsFigures::of(garden, currentYear);

    QList<RowItem> chips;
    // The first value of each pair is the icon's name within the rating group, not a text key. The
    // braced list needs one common type, so a further entry must also pair a QString with a
    // double.
    for (const auto &[key, value] : {std::pair{u"edible"_qs, figures.edibility}, std::pair{u"medicinal"_qs, figures.medicine},
                                     std::pair{u"other"_qs, figures.otherUse},
                                     std::pair{u"overall"_qs, figures.overallRating}}) {
        if (!chips.isEmpty())
            chips.append({spacer(0, 6)});
        chips.append({ratingChip(icons.iconFor(IconGroup::rating, key), value)});
    }
    // The hint has weight 1 and fills what the chips leave of the row.
    chips.append({spacer(0, 10)});
    chips.append({text(tr(u"tEXPORT_STATS_RATINGS_HINT"_qs), reportText(9, false, reportGrey)), 1});

    QList<ElementPtr> bars;
    for (const CoverageFigure &bar : figures.coverage)
        bars.append(coverageBar(tr(QString::fromLatin1(bar.labelKey)), bar.percent));
    TextStyle hint = reportText(8, false, reportGrey);
    hint.italic = true;
    bars.append(text(tr(u"tEXPORT_STATS_COVERAGE_HINT"_qs), hint));

    const QList<ElementPtr> wildlife{
        keyValueInline(tr(u"tNECTAR"_qs), fixed(figures.nectar, 1)),
        keyValueInline(tr(u"tPOLLEN"_qs), fixed(figures.pollen, 1)),
        keyValueInline(tr(u"tHONEY"_qs), fixed(figures.honeyKg, 1) + u" kg"_qs),
        keyValueInline(tr(u"tFIREWOOD"_qs), u"~"_qs + fixed(figures.firewoodRmPerYear, 1) + u" rm/"_qs + tr(u"tYEAR"_qs))};

    // The harvest and the bars share the width in the ratio 5 to 7 after the gap of 8: a row 488
    // wide gives them 200 and 280.
    QList<ElementPtr> blocks{sectionTitle(tr(u"tEXPORT_STATS_RATINGS"_qs)),
                             spacer(4),
                             row(chips, 0, CrossAlign::center),
                             spacer(8),
                             sectionTitle(tr(u"tEXPORT_STATS_YIELD_SS"_qs)),
                             spacer(4),
                             row({{keyValue(tr(u"tTOTAL_HARVEST"_qs) + u':', GardenStatsFigures::harvestText(figures.harvestKg)), 5},
                                  {spacer(0, 8)},
                                  {column(bars, 3), 7}}),
                             spacer(8),
                             sectionTitle(tr(u"tEXPORT_STATS_WILDLIFE"_qs)),
                             spacer(4),
                             wrap(wildlife, 12, 4),
                             spacer(8)};
    // The awards are extra, so a failure here costs only their block. awardsRow has returned
    // before anything is appended, so no title is left behind without tiles. Errors from the
    // figures above are not caught here and reach the caller.
    try {
        const QList<ElementPtr> awards = awardsRow(garden, notes);
        if (!awards.isEmpty())
            blocks << sectionTitle(tr(u"tEXPORT_STATS_AWARDS"_qs)) << spacer(4) << awards << spacer(8);
    } catch (const std::exception &error) {
        qCDebug(domain::logExport).noquote() << u"Awards rendering failed (skipping): "_qs + QString::fromUtf8(error.what());
    }
    return blocks;
}

} // namespace hortana::services
