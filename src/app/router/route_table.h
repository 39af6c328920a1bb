// The app's routes: names, paths with ":param" parts, argument types, and
// which pages stand behind them.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <optional>
#include <span>

namespace hortana::app {

// The kinds of value a route argument takes. A list may also be RouteRows, read row by row.
enum class RouteArgType { integer, text, boolean, dateTime, list, choice, object };

struct RouteArg
{
    QString name;
    RouteArgType type = RouteArgType::object;
    bool required = false;
    QVariant defaultValue;  // invalid: none
    QStringList choices;    // for `choice`
};

struct RouteDef
{
    QString name;
    QString path;  // empty: reachable by name only
    QList<RouteArg> args;
    QString page;  // the page's QML address; empty: the placeholder naming the route
};

// One navigation target: a route name and its arguments.
struct PageRouteInfo
{
    QString name;
    QVariantMap args;

    bool operator==(const PageRouteInfo &) const = default;
};

class RouteTable final
{
public:
    // The name of the router's own route, reported while no page is shown.
    static constexpr auto rootName = "Root";

    [[nodiscard]] static std::span<const RouteDef> all();
    [[nodiscard]] static const RouteDef *find(const QString &name);

    // The route whose path matches `path` (":param" parts typed by its
    // arguments; a query is ignored), with the parameters as arguments.
    [[nodiscard]] static std::optional<PageRouteInfo> match(const QString &path);

    // `route` with defaults filled in, or the reason it cannot be opened
    // (unknown route, unknown or missing argument, a value of the wrong type).
    [[nodiscard]] static std::optional<QString> complete(PageRouteInfo &route);

    // The address of `route`'s path with its parameters put in; empty when it has none.
    [[nodiscard]] static QString pathOf(const PageRouteInfo &route);
};

// The routes the app's own code opens.
namespace routes {
PageRouteInfo splash();
PageRouteInfo signIn();
PageRouteInfo home();
PageRouteInfo gardenPlantDetail(qint64 gardenPlantId);
PageRouteInfo plantDeepLink(const QString &latinSlug);
PageRouteInfo publicGarden(qint64 gardenId);
PageRouteInfo gardenVision();
} // namespace routes

} // namespace hortana::app
