// Links to routes.
#include "app/deeplinks/deep_link_routes.h"

#include <QStringList>

namespace hortana::app {

namespace {

std::optional<qint64> integerOf(const QString &text)
{
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

// The value of a kind: the second segment in the path form, else the first in the host form.
std::optional<QString> valueOf(const QStringList &segments, bool pathForm, bool hostForm)
{
    if (pathForm && segments.size() >= 2)
        return segments[1];
    if (hostForm && !segments.isEmpty())
        return segments[0];
    return std::nullopt;
}

} // namespace

std::optional<PageRouteInfo> routeForLink(const QUrl &link)
{
    if (!link.isValid())
        return std::nullopt;
    const QStringList segments = link.path().split(u'/', Qt::SkipEmptyParts);
    const QString host = link.host().toLower();
    const QString first = segments.isEmpty() ? QString() : segments.first().toLower();

    const bool gpPath = first == u"gp" || first == u"gardenplant";
    const bool gpHost = host == u"gp" || host == u"gardenplant";
    if (gpPath || gpHost) {
        if (const auto value = valueOf(segments, gpPath, gpHost)) {
            if (const auto id = integerOf(*value))
                return routes::gardenPlantDetail(*id);
        }
    }
    const bool plantPath = segments.size() >= 2 && first == u"plants";
    const bool plantHost = host == u"plants";
    if (plantPath || plantHost) {
        if (const auto value = valueOf(segments, plantPath, plantHost)) {
            const QString slug = QUrl::fromPercentEncoding(value->toUtf8()).trimmed();
            if (!slug.isEmpty())
                return routes::plantDeepLink(slug);
        }
    }
    const bool gardenPath = segments.size() >= 2 && first == u"publicgarden";
    const bool gardenHost = host == u"publicgarden";
    if (gardenPath || gardenHost) {
        if (const auto value = valueOf(segments, gardenPath, gardenHost)) {
            if (const auto id = integerOf(*value))
                return routes::publicGarden(*id);
        }
    }
    // The vision hub has no screen that leads to it: its link is the way in.
    if (first == u"garden-vision" || host == u"garden-vision")
        return routes::gardenVision();
    return std::nullopt;
}

} // namespace hortana::app
