// The report's dashboard pictures.
#include "services/export/dashboard_snapshot_section.h"

#include "domain/core/logger.h"
#include "services/text/locale_format.h"

#include <QBuffer>
#include <QImageReader>

namespace hortana::services {

using namespace pdf;

// Lays out the stored dashboard pictures as report elements. build walks the context's snapshots
// in their given order, passes over those from another source, and loads each remaining picture's
// bytes. It reads the pixel size from them, and pictureBox turns that size into the box the
// picture is drawn in. The bytes go into the output still encoded, between the snapshot's name and
// the time it was taken.
QSizeF DashboardSnapshotSection::pictureBox(QSize pixels)
{
    constexpr double width = 482;
    constexpr double tallest = 620;
    // Both sides are divisors further down, so a zero or negative one has to leave here.
    if (pixels.width() <= 0 || pixels.height() <= 0)
        return {width, tallest};
    // A picture of 1000 × 500 pixels becomes 482 × 241.
    const double height = width / pixels.width() * pixels.height();
    if (height <= tallest)
        return {width, height};
    // Scaling by the height keeps the proportions: 1000 × 2000 pixels would be 964 high at full
    // width, so it becomes 310 × 620.
    return {double(pixels.width()) * tallest / pixels.height(), tallest};
}

QCoro::Task<SectionOutput> DashboardSnapshotSection::build(const ExportContext &context)
{
    SectionOutput output;
    bool first = true;
    for (GardenMapSnapshot snapshot : context.snapshots) {
        if (snapshot.source != SnapshotSource::dashboard)
            continue;
        const bool breakBefore = !first;
        first = false;
        std::optional<QByteArray> bytes = snapshot.loadBytes();
        // Only the picture's header is read here: it is decoded while its page is painted, so
        // neither the window waits for it nor the report holds it decoded.
        QSize pixels;
        if (bytes) {
            QBuffer buffer(&*bytes);
            QImageReader reader(&buffer);
            if (reader.canRead())
                pixels = reader.size();
        }
        // A default QSize is invalid, so missing bytes and an unreadable picture both end here, as
        // does a size with a zero side. After this check the bytes are known to be present.
        if (!pixels.isValid() || pixels.isEmpty()) {
            domain::logger.debug(u"Dashboard snapshot left out, its picture is gone: "_qs + snapshot.id);
            continue;
        }
        const QSizeF size = pictureBox(pixels);
        TextStyle name;
        name.fontSize = 16;
        name.bold = true;
        TextStyle taken;
        taken.fontSize = 9;
        taken.color = QColor(97, 97, 97);
        if (breakBefore)
            output.elements << pageBreak();
        output.elements << text(snapshot.name, name) << spacer(6)
                        << encodedImage(*bytes, ImageStyle{.width = size.width(), .height = size.height()})
                        << spacer(4)
                        << text(LocaleFormat::dateAndTime(snapshot.takenAt.toLocalTime(), QLocale().name()), taken);
    }
    co_return output;
}

} // namespace hortana::services
