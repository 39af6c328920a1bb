// The file work of the drone photo import: picking a JPEG photo and a world file, telling
// JPEG names apart, placing a photo from its world file and reading its EXIF GPS position.
// Nothing throws; what cannot be delivered is answered with none.
#pragma once

#include "domain/map/lat_lng.h"

#include <QCoroTask>
#include <QString>

#include <array>
#include <optional>

namespace hortana::services {

struct PickedDroneImage
{
    QString path;
    QString name;
};

// Where a world file puts its photo: the centre, the pixel size in degrees with the file's
// signs, and the clockwise turn on screen in radians.
struct WorldFilePlacement
{
    domain::LatLng center;
    double scaleX = 0.0;
    double scaleY = 0.0;
    double rotation = 0.0;
};

class DroneFileHelper final
{
public:
    // A world file is six short lines; nothing beyond this many bytes is read.
    static constexpr qint64 maxWorldFileBytes = 4096;
    // The picker's filter; names are case-sensitive on this platform, so both cases are listed.
    static const QString photoFilter;
    static const QString worldFileFilter;

    [[nodiscard]] static bool isJpeg(const QString &name);
    [[nodiscard]] static QCoro::Task<std::optional<PickedDroneImage>> pickImage();
    // The picked file only when its path ends in ".wld" exactly.
    [[nodiscard]] static QCoro::Task<std::optional<QString>> pickWldFile();

    [[nodiscard]] static std::optional<WorldFilePlacement> extractWldData(const QString &wldPath,
                                                                          const QString &photoPath);
    // The six terms read from a world file's text, for the photo's pixel size.
    [[nodiscard]] static std::optional<WorldFilePlacement> placementFromWorldText(const QByteArray &text, int width,
                                                                                  int height);

    // The photo's GPS position; none without both coordinates or with one that is not a
    // finite number or a latitude beyond ±90 (such a photo is placed by tap).
    [[nodiscard]] static std::optional<domain::LatLng> extractGpsFromJpeg(const QString &path);
    // The position from the printed tag values ("48/1 8/1 1234/100", "N").
    [[nodiscard]] static std::optional<domain::LatLng> gpsFromTags(const std::optional<QString> &latitude,
                                                                   const std::optional<QString> &latitudeRef,
                                                                   const std::optional<QString> &longitude,
                                                                   const std::optional<QString> &longitudeRef);
    // Degrees, minutes and seconds from the numbers in a printed value.
    [[nodiscard]] static std::optional<std::array<double, 3>> parseDms(const QString &text);
};

} // namespace hortana::services
