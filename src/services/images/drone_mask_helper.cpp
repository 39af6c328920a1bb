// The drone photo colour mask and its cache.
#include "services/images/drone_mask_helper.h"

#include <QBuffer>
#include <QDateTime>
#include <QCoroFuture>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QList>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <utility>

namespace hortana::services {

namespace {

// Insertion order is eviction order; a hit does not move its entry. Touched only on the UI thread.
QList<std::pair<QString, QByteArray>> &maskCache()
{
    static QList<std::pair<QString, QByteArray>> cache;
    return cache;
}

const QByteArray *cachedMask(const QString &key)
{
    for (const auto &entry : maskCache()) {
        if (entry.first == key)
            return &entry.second;
    }
    return nullptr;
}

void storeMask(const QString &key, QByteArray bytes)
{
    auto &cache = maskCache();
    for (auto &entry : cache) {
        if (entry.first == key) {
            entry.second = std::move(bytes);
            return;
        }
    }
    cache.append({key, std::move(bytes)});
    while (cache.size() > DroneMaskHelper::cacheSize)
        cache.removeFirst();
}

} // namespace

int DroneMaskHelper::threshold(double tolerance)
{
    const double t = std::isnan(tolerance) ? 0.0 : std::clamp(tolerance, 0.0, 1.0);
    return int(std::round(t * 255.0));
}

std::optional<QByteArray> DroneMaskHelper::mask(const QByteArray &bytes, const QString &maskColor, double tolerance)
{
    QImage image;
    if (!image.loadFromData(bytes) || image.isNull())
        return std::nullopt;
    image = std::move(image).convertToFormat(QImage::Format_RGBA8888);
    const int key = maskColor == u"white" ? 255 : 0;
    const int t = threshold(tolerance);
    const int width = image.width();
    for (int y = 0; y < image.height(); ++y) {
        uchar *pixel = image.scanLine(y);
        for (int x = 0; x < width; ++x, pixel += 4) {
            if (std::abs(pixel[0] - key) <= t && std::abs(pixel[1] - key) <= t && std::abs(pixel[2] - key) <= t)
                pixel[3] = 0;
        }
    }
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        return std::nullopt;
    return out;
}

QCoro::Task<QByteArray> DroneMaskHelper::apply(QString maskColor, QString file, double tolerance)
{
    QFile input(file);
    if (!input.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + file.toStdString() + ": " + input.errorString().toStdString());
    QByteArray bytes = input.readAll();
    input.close();
    if (maskColor.isEmpty())
        co_return bytes;
    const QDateTime modified = QFileInfo(file).lastModified();
    if (!modified.isValid())
        throw std::runtime_error("cannot read the time of " + file.toStdString());
    const QString key = file + u'#' + QString::number(modified.toMSecsSinceEpoch()) + u'|' + maskColor + u'|'
        + QString::number(tolerance, 'f', 3);
    if (const QByteArray *hit = cachedMask(key))
        co_return *hit;
    // The worker gets its own copies; only the result comes back.
    QFuture<std::optional<QByteArray>> job =
        QtConcurrent::run([bytes, maskColor, tolerance] { return mask(bytes, maskColor, tolerance); });
    std::optional<QByteArray> masked = co_await job;
    if (!masked)
        co_return bytes;
    storeMask(key, *masked);
    co_return *masked;
}

QStringList DroneMaskHelper::cacheKeys()
{
    QStringList keys;
    for (const auto &entry : maskCache())
        keys << entry.first;
    return keys;
}

void DroneMaskHelper::clearCache()
{
    maskCache().clear();
}

} // namespace hortana::services
