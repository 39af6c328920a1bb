// Picking, world files and EXIF positions of drone photos.
#include "services/photos/drone_file_helper.h"

#include "domain/core/logger.h"
#include "services/photos/file_picker.h"

#include <QFile>
#include <QImageReader>
#include <QList>
#include <QRegularExpression>

// The EXIF reader's headers still use std::auto_ptr.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#include <exiv2/exiv2.hpp>
#pragma GCC diagnostic pop

#include <cmath>
#include <numbers>
#include <stdexcept>

namespace hortana::services {

using domain::LatLng;
using domain::logger;

const QString DroneFileHelper::photoFilter = QStringLiteral("JPEG (*.jpg *.jpeg *.JPG *.JPEG)");
const QString DroneFileHelper::worldFileFilter = QStringLiteral("World file (*.wld)");

namespace {

// Gives one axis of a position as signed decimal degrees; gpsFromTags calls it once for latitude
// and once for longitude, naming the reference letter that turns the sign. A value without its
// reference is no position, as the hemisphere would be unknown.
std::optional<double> coordinate(const std::optional<QString> &value, const std::optional<QString> &reference,
                                 QChar negative)
{
    if (!value || !reference)
        return std::nullopt;
    const auto dms = DroneFileHelper::parseDms(*value);
    if (!dms)
        return std::nullopt;
    // A minute is 1/60 and a second 1/3600 of a degree: {48, 8, 12.34} becomes 48 + 0.13333 +
    // 0.00343, about 48.13676.
    double degrees = (*dms)[0] + (*dms)[1] / 60.0 + (*dms)[2] / 3600.0;
    // Case does not matter: with `negative` 'S', both "s" and "S" turn 48.5 into -48.5, and
    // another reference leaves it positive.
    if (reference->toUpper() == QString(negative))
        degrees = -degrees;
    return degrees;
}

// The lines of a world file; a last line break ends the last line rather than starting one.
QList<QByteArray> worldLines(const QByteArray &text)
{
    QList<QByteArray> lines = text.split('\n');
    // Empty text splits into one empty piece and so ends as no lines at all. Just one trailing
    // piece goes; a blank line before it stays and counts toward the six that a world file needs.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

std::optional<QString> exifText(const Exiv2::ExifData &data, const char *key)
{
    // findKey answers an absent tag with end(), which must not be dereferenced, so absence becomes
    // none here.
    const auto found = data.findKey(Exiv2::ExifKey(key));
    if (found == data.end())
        return std::nullopt;
    return QString::fromStdString(found->toString());
}

} // namespace

bool DroneFileHelper::isJpeg(const QString &name)
{
    const QString lower = name.toLower();
    return lower.endsWith(u".jpg") || lower.endsWith(u".jpeg");
}

// A cancelled pick and a failed one both end as none; they differ just in the log, at debug and
// error level. The caller therefore cannot tell them apart and simply stops.
QCoro::Task<std::optional<PickedDroneImage>> DroneFileHelper::pickImage()
{
    try {
        // The shared pointer lives in the coroutine frame and keeps the picker alive while the
        // pick is awaited.
        const std::shared_ptr<FilePicker> picker = FilePicker::current();
        if (!picker)
            throw std::runtime_error("no file picker is installed");
        const std::optional<PickedFile> picked = co_await picker->pickFile(photoFilter);
        if (!picked || picked->path.isEmpty()) {
            logger.debug(u"Drone photo pick cancelled"_qs);
            co_return std::nullopt;
        }
        co_return PickedDroneImage{picked->path, picked->name};
    } catch (const std::exception &error) {
        logger.error(u"❌ Failed to pick image: "_qs + QString::fromUtf8(error.what()), QString::fromUtf8(error.what()));
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<QString>> DroneFileHelper::pickWldFile()
{
    try {
        const std::shared_ptr<FilePicker> picker = FilePicker::current();
        if (!picker)
            throw std::runtime_error("no file picker is installed");
        const std::optional<PickedFile> picked = co_await picker->pickFile(worldFileFilter);
        // The filter is not relied on: the ending is checked again, case-sensitively, so "a.WLD"
        // gives none just like a cancelled pick.
        if (!picked || !picked->path.endsWith(u".wld"))
            co_return std::nullopt;
        co_return picked->path;
    } catch (const std::exception &error) {
        logger.error(u"❌ Failed to pick WLD file: "_qs + QString::fromUtf8(error.what()),
                     QString::fromUtf8(error.what()));
    }
    co_return std::nullopt;
}

std::optional<WorldFilePlacement> DroneFileHelper::placementFromWorldText(const QByteArray &text, int width,
                                                                          int height)
{
    const QList<QByteArray> lines = worldLines(text);
    if (lines.size() < 6)
        return std::nullopt;
    // A line that does not parse as a number takes the value at its own place here, so it does not
    // make the whole file fail: 1 for the pixel sizes a and e, 0 for the other terms.
    const double defaults[6] = {1, 0, 0, 1, 0, 0};
    double terms[6];
    for (int i = 0; i < 6; ++i) {
        bool ok = false;
        const double value = QString::fromUtf8(lines.at(i)).trimmed().toDouble(&ok);
        terms[i] = ok ? value : defaults[i];
    }
    // The names follow the order of the lines, in which d comes before b. Changing the order of
    // this list would swap terms without a compile error.
    const auto [a, d, b, e, c, f] = terms;
    const double longitude = c + a * width / 2.0 + b * height / 2.0;
    const double latitude = f + d * width / 2.0 + e * height / 2.0;
    // The photo's x axis runs east by A·cos φ and north by D on the ground; on a north-up
    // screen (y down) that is a clockwise turn of atan2(−D, A·cos φ).
    const double rotation = d == 0.0 ? 0.0 : std::atan2(-d, a * std::cos(latitude * std::numbers::pi / 180.0));
    for (const double v : {longitude, latitude, a, e, rotation}) {
        if (!std::isfinite(v))
            return std::nullopt;
    }
    return WorldFilePlacement{LatLng{latitude, longitude}, a, e, rotation};
}

// Reads the terms from one file and the pixel size from the other, then leaves the calculation to
// placementFromWorldText. Each failure ends as none, on which the importer falls back to placing
// by tap.
std::optional<WorldFilePlacement> DroneFileHelper::extractWldData(const QString &wldPath, const QString &photoPath)
{
    try {
        QFile file(wldPath);
        if (!file.open(QIODevice::ReadOnly))
            throw std::runtime_error("cannot open " + wldPath.toStdString() + ": " + file.errorString().toStdString());
        // Only the head of an untrusted file is read.
        const QByteArray text = file.read(maxWorldFileBytes);
        // Checked before the photo is opened: a file that is too short gives none without an error
        // in the log. After this, none from placementFromWorldText can just mean a value that is
        // not finite.
        if (worldLines(text).size() < 6)
            return std::nullopt;
        // The header gives the size without decoding the pixels.
        QImageReader reader(photoPath);
        const QSize size = reader.size();
        if (!size.isValid() || size.isEmpty())
            throw std::runtime_error("the photo " + photoPath.toStdString() + " does not decode");
        const std::optional<WorldFilePlacement> placement = placementFromWorldText(text, size.width(), size.height());
        if (!placement)
            throw std::runtime_error("the world file gives no finite placement");
        return placement;
    } catch (const std::exception &error) {
        logger.error(u"❌ Failed to read/parse WLD: "_qs + QString::fromUtf8(error.what()),
                     QString::fromUtf8(error.what()));
    }
    return std::nullopt;
}

std::optional<std::array<double, 3>> DroneFileHelper::parseDms(const QString &text)
{
    // The order of the alternatives matters: the fraction comes first, or "1234/100" would be read
    // as the two numbers 1234 and 100. The text "48/1 8/1 1234/100" yields 48, 8 and 12.34.
    static const QRegularExpression number(uR"((-?\d+\/\d+|\d+\.\d+|\d+))"_qs);
    QList<double> values;
    for (auto it = number.globalMatch(text); it.hasNext();) {
        const QString match = it.next().captured(1);
        if (const qsizetype slash = match.indexOf(u'/'); slash >= 0) {
            bool okP = false, okQ = false;
            double p = match.left(slash).toDouble(&okP);
            double q = match.mid(slash + 1).toDouble(&okQ);
            // A zero denominator gives infinity or NaN here rather than an error; gpsFromTags
            // rejects such a result afterwards.
            values << (okP ? p : 0.0) / (okQ ? q : 1.0);
        } else {
            bool ok = false;
            const double v = match.toDouble(&ok);
            values << (ok ? v : 0.0);
        }
    }
    if (values.isEmpty())
        return std::nullopt;
    // Missing minutes and seconds count as 0, so "48.5" gives {48.5, 0, 0}; numbers after the
    // third are dropped.
    return std::array<double, 3>{values.value(0), values.value(1, 0.0), values.value(2, 0.0)};
}

std::optional<LatLng> DroneFileHelper::gpsFromTags(const std::optional<QString> &latitude,
                                                   const std::optional<QString> &latitudeRef,
                                                   const std::optional<QString> &longitude,
                                                   const std::optional<QString> &longitudeRef)
{
    const std::optional<double> lat = coordinate(latitude, latitudeRef, u'S');
    const std::optional<double> lon = coordinate(longitude, longitudeRef, u'W');
    if (!lat || !lon) {
        logger.debug(u"No GPS position in the photo"_qs);
        return std::nullopt;
    }
    // A zero denominator or a broken tag must not place the photo at an infinite point.
    if (!std::isfinite(*lat) || !std::isfinite(*lon) || std::abs(*lat) > 90.0) {
        logger.debug(u"The photo's GPS position is not a usable number"_qs);
        return std::nullopt;
    }
    return LatLng{*lat, *lon};
}

std::optional<LatLng> DroneFileHelper::extractGpsFromJpeg(const QString &path)
{
    try {
        // This level holds for the whole process and is not set back, so the library's own
        // messages stay off after the call too. Failures are still logged by the catch below.
        Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
        auto image = Exiv2::ImageFactory::open(std::string(QFile::encodeName(path).constData()));
        if (!image.get())
            throw std::runtime_error("cannot open " + path.toStdString());
        // The image holds no tags until this call has filled them in, so it must come before
        // exifData.
        image->readMetadata();
        // A reference into `image`, which must therefore outlive each use of it.
        const Exiv2::ExifData &data = image->exifData();
        // A photo without these tags is an ordinary case, logged at debug level by gpsFromTags,
        // while an unreadable file throws and is logged as an error.
        return gpsFromTags(exifText(data, "Exif.GPSInfo.GPSLatitude"), exifText(data, "Exif.GPSInfo.GPSLatitudeRef"),
                           exifText(data, "Exif.GPSInfo.GPSLongitude"),
                           exifText(data, "Exif.GPSInfo.GPSLongitudeRef"));
    } catch (const std::exception &error) {
        logger.error(u"❌ Failed to read EXIF GPS: "_qs + QString::fromUtf8(error.what()),
                     QString::fromUtf8(error.what()));
    }
    return std::nullopt;
}

} // namespace hortana::services
