// The report's map pictures.
#include "services/export/map_snapshot_section.h"

#include "domain/core/logger.h"
#include "services/export/report_style.h"
#include "services/export/snapshot_picture.h"
#include "services/text/locale_format.h"

#include <QLocale>

#include <algorithm>
#include <exception>
#include <stdexcept>

namespace hortana::services {

using namespace pdf;

namespace {

// Lays out the map snapshots chosen for the report. The build step keeps those whose source is the
// map, loads each one's bytes and has them rendered as a column of name, picture and meta line,
// with a page break between shown pictures. Size and quarter turn follow from the displayed pixel
// size, fitted into the two limits here. A snapshot that cannot be read or rendered is logged and
// passed over, so the others still appear.
constexpr double kSnapshotPageWide = 482;
constexpr double kSnapshotPageHigh = 660;

} // namespace

// Scales to the tighter of the two limits, keeping the proportions. 2000 by 1000 pixels give s =
// min(0.33, 0.482) = 0.33: drawn 660 by 330 and turned, so 330 by 660 on the page.
SnapshotPlacement SnapshotPlacement::of(QSize pixels)
{
    // A side of zero or less counts as 1, which keeps the divisions below defined.
    const double w = pixels.width() > 0 ? pixels.width() : 1;
    const double h = pixels.height() > 0 ? pixels.height() : 1;
    // Nearly square pictures stay upright: 1040 by 1000 is not above 1050, so it is not turned.
    if (w > 1.05 * h) {
        // The limits swap roles because after the turn the picture's width runs along the page's
        // height.
        const double s = std::min(kSnapshotPageHigh / w, kSnapshotPageWide / h);
        return {QSizeF(w * s, h * s), true};
    }
    const double s = std::min(kSnapshotPageWide / w, kSnapshotPageHigh / h);
    return {QSizeF(w * s, h * s), false};
}

MapSnapshotSection::MapSnapshotSection(domain::TextLookup texts)
    : m_texts(std::move(texts))
{
}

QString MapSnapshotSection::metaLine(const GardenMapSnapshot &snapshot) const
{
    QStringList parts;
    if (snapshot.widthMeters && snapshot.heightMeters) {
        const QString extent = m_texts ? m_texts(u"tEXTENT"_qs, {}) : u"tEXTENT"_qs;
        parts << extent + u": "_qs + QString::number(*snapshot.widthMeters, 'f', 1) + u"m × "_qs
                     + QString::number(*snapshot.heightMeters, 'f', 1) + u"m"_qs;
    }
    // The store keeps UTC; the reader expects the time on their own clock.
    const QDateTime taken = snapshot.takenAt.toLocalTime();
    const QString locale = QLocale().name();
    parts << LocaleFormat::format(taken, u"yMd"_qs, locale) + u' ' + LocaleFormat::format(taken, u"Hm"_qs, locale);
    return parts.join(u" · "_qs);
}

QList<ElementPtr> MapSnapshotSection::renderOne(const GardenMapSnapshot &snapshot, const QByteArray &bytes) const
{
    // An unreadable picture has no usable size; the exception ends this snapshot alone, as the
    // caller catches it.
    const QSize pixels = displayedPixels(bytes);
    if (!pixels.isValid() || pixels.isEmpty())
        throw std::runtime_error("the bytes are no picture");
    const SnapshotPlacement placement = SnapshotPlacement::of(pixels);
    ElementPtr picture = snapshotPicture(bytes, placement.drawn, placement.turned);
    if (placement.turned) {
        BoxStyle centred;
        centred.expand = true;
        centred.alignment = Qt::AlignHCenter | Qt::AlignTop;
        picture = box(picture, centred);
    }
    return {column({text(snapshot.name, reportText(16, true)), spacer(6), picture, spacer(4),
                    text(metaLine(snapshot), reportText(9, false, reportGrey))})};
}

QCoro::Task<SectionOutput> MapSnapshotSection::build(const ExportContext &context)
{
    QList<GardenMapSnapshot> chosen;
    for (const GardenMapSnapshot &snapshot : context.snapshots)
        if (snapshot.source == SnapshotSource::map)
            chosen.append(snapshot);
    SectionOutput output;
    if (chosen.isEmpty()) {
        const QString title = m_texts ? m_texts(u"tEXPORT_SECTION_MAP_SNAPSHOT"_qs, {}) : u"tEXPORT_SECTION_MAP_SNAPSHOT"_qs;
        const QString hint = m_texts ? m_texts(u"tMAP_SNAPSHOT_MISSING_HINT"_qs, {}) : u"tMAP_SNAPSHOT_MISSING_HINT"_qs;
        output.elements << text(title, reportText(14, true)) << spacer(6) << amberHintBox(hint) << spacer(10);
        co_return output;
    }
    // These are copies of the context's snapshots, since loading stores the bytes in the snapshot
    // and the context is const.
    for (GardenMapSnapshot &snapshot : chosen) {
        const std::optional<QByteArray> bytes = snapshot.loadBytes();
        if (!bytes) {
            domain::logger.debug(u"Skipping snapshot "_qs + snapshot.id + u" — bytes unavailable"_qs);
            continue;
        }
        try {
            // Rendered before the page break is added, so a picture that throws leaves no stray
            // break behind.
            const QList<ElementPtr> shown = renderOne(snapshot, *bytes);
            // A page of its own after the one before; none before the first shown, so a
            // missing first picture leaves no empty page.
            if (!output.elements.isEmpty())
                output.elements << pageBreak();
            output.elements << shown;
        } catch (const std::exception &error) {
            domain::logger.debug(u"Snapshot "_qs + snapshot.id + u" render failed: "_qs + QString::fromUtf8(error.what()));
        }
    }
    co_return output;
}

} // namespace hortana::services
