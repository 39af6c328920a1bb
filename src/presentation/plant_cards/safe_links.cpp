// Web links of the plant cards and pages.
#include "presentation/plant_cards/safe_links.h"

#include "app/platform/url_opener.h"

#include <QUrl>

namespace hortana::presentation {

bool SafeLinks::open(const QString &address)
{
    const QUrl url(address.trimmed());
    // Mail and other schemes are not for these links: a photo credit's source comes from the cloud.
    if (!(url.scheme() == u"http" || url.scheme() == u"https") || url.host().isEmpty()) {
        (void)app::openUrlSafe(QString());
        return false;
    }
    return !app::openUrlSafe(url.toString(QUrl::FullyEncoded)).has_value();
}

QString SafeLinks::withComponent(const QString &base, const QString &prefix, const QString &component) const
{
    QString start = base.trimmed();
    while (start.endsWith(u'/'))
        start.chop(1);
    return start + prefix + QString::fromLatin1(QUrl::toPercentEncoding(component));
}

} // namespace hortana::presentation
