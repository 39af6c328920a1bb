// Sample gardens for the statistics screens and a helper that places QML into the
// harness window.
#pragma once

#include "domain/garden/garden.h"
#include "domain/garden/garden_plant.h"
#include "domain/plant/plant.h"
#include "support/ui_harness.h"

#include <QQmlComponent>
#include <QQuickItem>
#include <QTest>

#include <functional>

namespace hortana::test::statsui {

inline domain::Plant plant(qint64 id, const QString &name, const std::function<void(domain::PlantArgs &)> &set = {})
{
    domain::PlantArgs args;
    if (set)
        set(args);
    return domain::Plant(id, name, name + u" latina"_qs, args);
}

inline domain::GardenPlant gardenPlant(qint64 id, const domain::Plant &catalogue,
                                       const std::function<void(domain::GardenPlant::Fields &)> &set = {})
{
    domain::GardenPlant::Fields f;
    f.id = id;
    f.gardenId = 12;
    f.plant = catalogue;
    f.diameter = 2.0;
    if (set)
        set(f);
    return domain::GardenPlant(f);
}

inline domain::Garden garden(QList<domain::GardenPlant> plants, const QStringList &awards = {})
{
    domain::Garden::Fields f;
    f.id = 12;
    f.name = u"Mein Garten"_qs;
    f.gardenPlants = std::move(plants);
    f.unlockedAwards = awards;
    return domain::Garden(f);
}

// A mixed food forest: trees, shrubs and herbs in several colours, blossoming in spring
// and summer and fruiting in summer and autumn.
inline QList<domain::GardenPlant> sampleGarden()
{
    const int year = QDate::currentDate().year();
    const auto make = [&](qint64 id, const char *name, const char *colour, const char *blossom, const char *fruit,
                          double diameter, qint64 copies, qint64 nectar, qint64 pollen) {
        return gardenPlant(id,
                           plant(100 + id, QString::fromUtf8(name),
                                 [&](domain::PlantArgs &a) {
                                     a.blossom_color = QString::fromUtf8(colour);
                                     a.blossom_months = QString::fromLatin1(blossom);
                                     a.harvestmonth_fruit = QString::fromLatin1(fruit);
                                     a.nectar = nectar;
                                     a.pollen = pollen;
                                     a.fruits_after_years = 3;
                                     a.harvest_ton_per_ha = u"20"_qs;
                                     a.carbohydrates = u"12"_qs;
                                     a.fat = u"0.5"_qs;
                                     a.protein = u"1"_qs;
                                 }),
                           [&](domain::GardenPlant::Fields &f) {
                               f.diameter = diameter;
                               f.copies = copies;
                               f.germYear = year - 8;
                           });
    };
    return {
        make(1, "Apfel", "weiß", "2,3", "7,8", 6.0, 2, 4, 3),
        make(2, "Kirsche", "weiß", "2", "5", 5.0, 1, 4, 4),
        make(3, "Holunder", "gelb", "4,5", "7", 3.0, 3, 3, 3),
        make(4, "Himbeere", "rosa", "4,5,6", "5,6", 1.0, 12, 3, 2),
        make(5, "Lavendel", "violett", "5,6", "", 0.6, 20, 4, 2),
        make(6, "Walnuss", "grün", "3", "8,9", 10.0, 1, 1, 3),
        make(7, "Rose", "rot", "4,5,6", "9", 1.0, 4, 2, 2),
    };
}

// The item named `name` in the window's visual tree, popups' overlay included: items a
// Repeater makes have no QObject parent, so the harness's lookup misses them.
inline QQuickItem *findItem(const UiHarness &ui, const QString &name)
{
    QQuickItem *root = ui.window()->contentItem();
    while (root->parentItem())
        root = root->parentItem();
    QList<QQuickItem *> pending{root};
    while (!pending.isEmpty()) {
        QQuickItem *item = pending.takeFirst();
        if (item->objectName() == name)
            return item;
        pending.append(item->childItems());
    }
    return nullptr;
}

// Creates `qml` (which imports what it needs) inside the harness window.
inline QQuickItem *place(UiHarness &ui, const QByteArray &qml, QString *error = nullptr)
{
    QQmlComponent component(&ui.engine());
    component.setData(qml, QUrl(u"qrc:/test/Scene.qml"_qs));
    auto *item = qobject_cast<QQuickItem *>(component.create());
    if (!item) {
        if (error)
            *error = component.errorString();
        return nullptr;
    }
    item->setParent(ui.window()->contentItem());
    item->setParentItem(ui.window()->contentItem());
    return item;
}

// The centre of `item` in window coordinates, moved by `dx`.
inline QPoint centreOf(QQuickItem *item, qreal dx = 0)
{
    return item->mapToScene(QPointF(item->width() / 2 + dx, item->height() / 2)).toPoint();
}

// Presses at `from`, moves in `steps` to `to` (calling `whileDragging` after each move) and
// releases there; returns once the scene has drawn what the release did.
inline void dragPointer(UiHarness &ui, QPoint from, QPoint to, int steps, const std::function<void()> &whileDragging = {})
{
    QQuickWindow *window = ui.window();
    QTest::mousePress(window, Qt::LeftButton, {}, from);
    for (int i = 1; i <= steps; ++i) {
        QTest::mouseMove(window, from + (to - from) * i / steps, 20);
        if (whileDragging)
            whileDragging();
    }
    QTest::mouseRelease(window, Qt::LeftButton, {}, to, 20);
    ui.waitUntilDrawn();
}

} // namespace hortana::test::statsui
