// Quick creation of a garden.
#include "presentation/garden_editor/quick_create_garden.h"

#include "presentation/garden_editor/garden_editor_backend.h"
#include "presentation/garden_editor/new_garden.h"

namespace hortana::presentation {

// Drops a single underscore, so "__rose" becomes "_rose", which `create` would still refuse.
QString QuickCreateGarden::filteredName(const QString &text)
{
    return text.startsWith(u'_') ? text.mid(1) : text;
}

bool QuickCreateGarden::create(const QString &typedName) const
{
    if (typedName.startsWith(u'_'))
        return false;
    // The result reports that the name was accepted: without a `send` function nothing goes out,
    // yet the answer is still true.
    if (const auto send = GardenEditorBackend::current().gardens.send)
        send(application::CreateGardenEvent{quickCreateGarden(typedName)});
    return true;
}

GardenHandle *QuickCreateGarden::defaultGarden(const QString &typedName) const
{
    auto *handle = new GardenHandle(quickCreateGarden(typedName));
    // The handle has no parent, so the QML engine is told explicitly that its garbage collector
    // may delete it.
    QQmlEngine::setObjectOwnership(handle, QQmlEngine::JavaScriptOwnership);
    return handle;
}

void QuickCreateGarden::createGarden(GardenHandle *garden) const
{
    if (!garden)
        return;
    if (const auto send = GardenEditorBackend::current().gardens.send)
        send(application::CreateGardenEvent{garden->garden()});
}

} // namespace hortana::presentation
