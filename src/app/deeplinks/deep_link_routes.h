// Which page a product link opens: a garden plant, a plant, a public garden or the
// garden vision hub, in the custom-scheme form (kind in the host) or the web form
// (kind in the first path segment).
#pragma once

#include "app/router/route_table.h"

#include <QUrl>

#include <optional>

namespace hortana::app {

// The route for `link`, or none when it names none of the kinds with a usable value.
[[nodiscard]] std::optional<PageRouteInfo> routeForLink(const QUrl &link);

} // namespace hortana::app
