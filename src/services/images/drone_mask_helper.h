// Makes the near-black or near-white pixels of a drone photo transparent (its empty border
// or background), off the UI thread, with a small process-wide cache of the results.
#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QString>
#include <QStringList>

#include <optional>

namespace hortana::services {

class DroneMaskHelper final
{
public:
    static constexpr int cacheSize = 12;

    // The picture in `file` with the pixels within `tolerance` (0..1, clamped) of the mask
    // colour on each channel made transparent, as PNG with alpha. "white" keys on 255, any
    // other non-empty colour on 0. An empty colour, or bytes that do not decode, give the
    // file's own bytes. Throws std::runtime_error when the file cannot be read.
    [[nodiscard]] static QCoro::Task<QByteArray> apply(QString maskColor, QString file, double tolerance);

    // The masking itself, on any thread; none when the bytes do not decode.
    [[nodiscard]] static std::optional<QByteArray> mask(const QByteArray &bytes, const QString &maskColor,
                                                        double tolerance);
    // The per-channel threshold on the 0..255 scale: round(clamp(tolerance) × 255), halves away from zero.
    [[nodiscard]] static int threshold(double tolerance);

    // The cache's keys, first inserted first; for tests and diagnostics.
    [[nodiscard]] static QStringList cacheKeys();
    static void clearCache();
};

} // namespace hortana::services
