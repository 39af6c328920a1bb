// Picture addresses and decode sizes.
#include "presentation/core/image_sources.h"

#include <QFile>
#include <QHash>
#include <QMutex>
#include <QUrl>

#include <cmath>

namespace hortana::presentation {

namespace {

QString &defaultProjectUrl()
{
    static QString url;
    return url;
}

} // namespace

ImageSources::ImageSources(QObject *parent)
    : QObject(parent), m_projectUrl(defaultProjectUrl())
{
}

void ImageSources::setDefaultProjectUrl(const QString &url)
{
    defaultProjectUrl() = url;
}

void ImageSources::setProjectUrl(const QString &url)
{
    if (url == m_projectUrl)
        return;
    m_projectUrl = url;
    emit projectUrlChanged();
}

QString ImageSources::kindOf(const QString &path) const
{
    const QString trimmed = path.trimmed();
    if (trimmed.startsWith(u"http://") || trimmed.startsWith(u"https://"))
        return u"web"_qs;
    if (trimmed.startsWith(u"assets/"))
        return u"asset"_qs;
    return u"storage"_qs;
}

QString ImageSources::resolve(const QString &path) const
{
    const QString trimmed = path.trimmed();
    if (trimmed.isEmpty())
        return {};
    const QString kind = kindOf(trimmed);
    if (kind == u"web")
        return trimmed;
    // An asset the app lacks (a coded value outside its tables, as a plant's unknown 0)
    // resolves to nothing, so no view asks the image loader for it.
    if (kind == u"asset")
        return resourceExists(u":/"_qs + trimmed) ? u"qrc:/"_qs + trimmed : QString();
    // Each segment is encoded, so a stored name cannot add a query, a fragment or a "..".
    QStringList segments;
    for (const QString &segment : trimmed.split(u'/', Qt::SkipEmptyParts)) {
        if (segment == u"." || segment == u"..")
            return {};
        segments << QString::fromLatin1(QUrl::toPercentEncoding(segment));
    }
    if (m_projectUrl.isEmpty() || segments.isEmpty())
        return {};
    QString base = m_projectUrl;
    while (base.endsWith(u'/'))
        base.chop(1);
    return base + u"/storage/v1/object/public/"_qs + segments.join(u'/');
}

bool ImageSources::resourceExists(const QString &path)
{
    static QMutex mutex;
    static QHash<QString, bool> known;
    // Paths made of outside input (a stored picture name) could grow it without end.
    constexpr qsizetype maxKnown = 4096;
    {
        const QMutexLocker lock(&mutex);
        if (const auto found = known.constFind(path); found != known.cend())
            return *found;
    }
    const bool exists = QFile::exists(path);
    const QMutexLocker lock(&mutex);
    if (known.size() >= maxKnown)
        known.clear();
    known.insert(path, exists);
    return exists;
}

int ImageSources::decodeSize(double size, double pixelRatio) const
{
    if (!(size > 0.0) || !std::isfinite(size))
        return 0;
    const double ratio = pixelRatio > 0.0 && std::isfinite(pixelRatio) ? pixelRatio : 2.0;
    return std::min(static_cast<int>(std::lround(size * ratio)), maxDecodeSize);
}

QVariantList ImageSources::toVariantList(const QList<services::PlacedPicture> &pictures)
{
    QVariantList list;
    for (const services::PlacedPicture &p : pictures) {
        QVariantMap map{{u"picture"_qs, p.picture},   {u"fallback"_qs, p.fallback}, {u"tooltipKey"_qs, p.tooltipKey},
                        {u"size"_qs, p.size},         {u"opacity"_qs, p.opacity}};
        map.insert(u"top"_qs, p.top ? QVariant(*p.top) : QVariant());
        map.insert(u"right"_qs, p.right ? QVariant(*p.right) : QVariant());
        map.insert(u"bottom"_qs, p.bottom ? QVariant(*p.bottom) : QVariant());
        list.append(map);
    }
    return list;
}

} // namespace hortana::presentation
