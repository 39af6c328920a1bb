// Gardens, plants and fake app state for the home page's scenes.
#pragma once

#include "app/i18n/localization.h"
#include "application/core/state_holder.h"
#include "domain/garden/garden.h"
#include "domain/garden/garden_plant.h"
#include "domain/plant/plant.h"
#include "support/ui_harness.h"

#include <QQuickItem>

#include <functional>

namespace hortana::test::homeui {

// A state the test sets by hand, in place of one of the app's state holders.
template <class State>
class FakeState final : public application::Cubit<State>
{
public:
    explicit FakeState(State initial = {}) : application::Cubit<State>(std::move(initial)) {}
    void set(State next) { this->emitState(std::move(next)); }
};

inline domain::Plant plant(qint64 id, const QString &name, const std::function<void(domain::PlantArgs &)> &set = {})
{
    domain::PlantArgs args;
    if (set)
        set(args);
    return domain::Plant(id, name, name + u" latina"_qs, args);
}

inline domain::GardenPlant gardenPlant(qint64 id, qint64 gardenId, const domain::Plant &catalogue)
{
    domain::GardenPlant::Fields f;
    f.id = id;
    f.gardenId = gardenId;
    f.plant = catalogue;
    f.diameter = 2.0;
    return domain::GardenPlant(f);
}

inline domain::Garden garden(qint64 id, const QString &name, QList<domain::GardenPlant> plants, bool active = true,
                             const std::function<void(domain::Garden::Fields &)> &set = {})
{
    domain::Garden::Fields f;
    f.id = id;
    f.name = name;
    f.isActive = active;
    f.gardenPlants = std::move(plants);
    if (set)
        set(f);
    return domain::Garden(f);
}

// The first visible item named `name` in the whole visual tree (popups included).
inline QQuickItem *findVisible(const UiHarness &ui, const QString &name)
{
    QQuickItem *root = ui.window()->contentItem();
    while (root->parentItem())
        root = root->parentItem();
    QList<QQuickItem *> pending{root};
    while (!pending.isEmpty()) {
        QQuickItem *item = pending.takeFirst();
        if (item->objectName() == name && item->isVisible())
            return item;
        pending.append(item->childItems());
    }
    return nullptr;
}

// 10 January: winter (phase 0) for the default season starts.
inline QDateTime winterDay()
{
    return QDateTime(QDate(2026, 1, 10), QTime(12, 0));
}

} // namespace hortana::test::homeui
