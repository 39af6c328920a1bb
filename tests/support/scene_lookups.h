// What scene tests read of a loaded page by object name: an item's text, whether it shows,
// and a key's text in the harness's language.
#pragma once

#include "support/ui_harness.h"

#include "app/i18n/localization.h"

#include <QList>
#include <QQuickItem>

#include <variant>

namespace hortana::test {

[[nodiscard]] inline QString sceneText(const UiHarness &ui, const QString &name)
{
    QQuickItem *found = ui.item(name);
    return found ? found->property("text").toString() : QString();
}

[[nodiscard]] inline bool sceneShows(const UiHarness &ui, const QString &name)
{
    QQuickItem *found = ui.item(name);
    return found && found->isVisible();
}

[[nodiscard]] inline QString sceneTr(UiHarness &ui, const char *key)
{
    return ui.localization().translations().text(QString::fromUtf8(key));
}

// The events of one kind among those a scene recorded, in order.
template <class Event, class Variant>
[[nodiscard]] QList<Event> eventsOf(const QList<Variant> &events)
{
    QList<Event> found;
    for (const Variant &event : events)
        if (const auto *e = std::get_if<Event>(&event))
            found.append(*e);
    return found;
}

} // namespace hortana::test
