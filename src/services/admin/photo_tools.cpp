// The admins' picture and catalogue rules.
#include "services/admin/photo_tools.h"

#include "domain/plant/plant.h"
#include "services/images/plant_storage_service.h"

#include <QBuffer>
#include <QImageReader>
#include <QUrl>

#include <cmath>

namespace hortana::services {

QStringList plantAttentionIssues(const domain::Plant &plant)
{
    QStringList issues;
    if (plant.height().toDouble() == 0)
        issues << u"Höhe"_qs;
    if (plant.climatezone().trimmed().isEmpty())
        issues << u"Klimazone"_qs;
    if (!plant.overall_rating_zd())
        issues << u"Bewertung"_qs;
    if (plant.growsize() == 0)
        issues << u"Wuchsgröße"_qs;
    if (plant.frostresistance_min() == 0 && plant.frostresistance_max() == 0)
        issues << u"Frosthärte"_qs;
    return issues;
}

QString plantAttentionSubtitle(const domain::Plant &plant)
{
    return plant.name_latin() + u"  ·  fehlt: "_qs + plantAttentionIssues(plant).join(u", "_qs);
}

QString presetImageCategory(const QString &suggested)
{
    return isPlantImageCategory(suggested) ? suggested : u"image_user"_qs;
}

QString pendingBadgeText(int count)
{
    if (count <= 0)
        return {};
    return count >= 100 ? u"99+"_qs : QString::number(count);
}

void pushNewest(QStringList &lines, const QString &line, int limit)
{
    lines.prepend(line);
    while (lines.size() > limit)
        lines.removeLast();
}

int photoFetchBatchSize(const QString &licenceMode)
{
    return licenceMode == u"all"_qs ? 12 : 40;
}

QString photoFetchErrorHeading(int errors, int limit)
{
    return u"Fehler ("_qs + (errors > limit ? u"letzte %1 von %2"_qs.arg(limit).arg(errors) : QString::number(errors))
        + u")"_qs;
}

int rateLimitDelayMs(int attempt, const QByteArray &retryAfter)
{
    bool whole = false;
    const int seconds = retryAfter.trimmed().toInt(&whole);
    if (whole && seconds >= 0)
        return seconds * 1000;
    return attempt * attempt * 800;
}

AnimalPictureCheck checkAnimalPicture(const QByteArray &bytes)
{
    AnimalPictureCheck check;
    if (bytes.size() > animalPictureMaxBytes) {
        check.error = u"Bild größer als 10 MB"_qs;
        return check;
    }
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // The format is read from the bytes, never from what the server says they are.
    const QByteArray format = reader.format().toLower();
    if (format == "jpeg" || format == "jpg") {
        check.extension = u"jpg"_qs;
        check.contentType = u"image/jpeg"_qs;
    } else if (format == "png") {
        check.extension = u"png"_qs;
        check.contentType = u"image/png"_qs;
    } else if (format == "webp") {
        check.extension = u"webp"_qs;
        check.contentType = u"image/webp"_qs;
    } else {
        check.error = u"Kein JPEG-, PNG- oder WebP-Bild"_qs;
        return check;
    }
    if (reader.read().isNull()) {
        check = {};
        check.error = u"Bild lässt sich nicht lesen"_qs;
    }
    return check;
}

bool isFetchableAddress(const QString &address)
{
    const QUrl url(address, QUrl::StrictMode);
    return url.isValid() && (url.scheme() == u"http"_qs || url.scheme() == u"https"_qs) && !url.host().isEmpty();
}

} // namespace hortana::services
