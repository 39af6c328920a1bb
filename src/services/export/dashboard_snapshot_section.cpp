// The report's dashboard pictures.
#include "services/export/dashboard_snapshot_section.h"

#include "domain/core/logger.h"
#include "services/text/locale_format.h"

#include <QCoro/QCoroTimer>
#include <QImage>

namespace hortana::services {

using namespace pdf;

QSizeF DashboardSnapshotSection::pictureBox(QSize pixels)
{
    constexpr double width = 482;
    constexpr double tallest = 620;
    if (pixels.width() <= 0 || pixels.height() <= 0)
        return {width, tallest};
    const double height = width / pixels.width() * pixels.height();
    if (height <= tallest)
        return {width, height};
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
        // Each picture is decoded apart, the window drawing in between.
        if (breakBefore)
            co_await QCoro::sleepFor(std::chrono::milliseconds(0));
        const std::optional<QByteArray> bytes = snapshot.loadBytes();
        const QImage picture = bytes ? QImage::fromData(*bytes) : QImage();
        if (picture.isNull()) {
            domain::logger.debug(u"Dashboard snapshot left out, its picture is gone: "_qs + snapshot.id);
            continue;
        }
        const QSizeF size = pictureBox(picture.size());
        TextStyle name;
        name.fontSize = 16;
        name.bold = true;
        TextStyle taken;
        taken.fontSize = 9;
        taken.color = QColor(97, 97, 97);
        if (breakBefore)
            output.elements << pageBreak();
        output.elements << text(snapshot.name, name) << spacer(6)
                        << image(picture, ImageStyle{.width = size.width(), .height = size.height()}) << spacer(4)
                        << text(LocaleFormat::dateAndTime(snapshot.takenAt.toLocalTime(), QLocale().name()), taken);
    }
    co_return output;
}

} // namespace hortana::services
