// The map opener stand-in.
#include "presentation/neighbours/garden_map_opener.h"

#include "presentation/core/navigation_destinations.h"

namespace hortana::presentation {

namespace {

QVariantMap &opened()
{
    static QVariantMap garden;
    return garden;
}

} // namespace

bool openGardenMapOrDraw(const QVariantMap &garden)
{
    opened() = garden;
    return NavigationDestinations::activate(
        {{u"verb"_qs, u"push"_qs}, {u"route"_qs, u"GardenMapRoute"_qs}, {u"args"_qs, QVariantMap{{u"garden"_qs, garden}}}});
}

GardenMapOpener *GardenMapOpener::create(QQmlEngine *, QJSEngine *)
{
    // The navigation's map items (bottom bars, section destinations) open the same way.
    NavigationDestinations::setGardenMapOpener([](const QVariantMap &garden) { openGardenMapOrDraw(garden); });
    return new GardenMapOpener();
}

QVariantMap GardenMapOpener::lastOpened()
{
    return opened();
}

} // namespace hortana::presentation
