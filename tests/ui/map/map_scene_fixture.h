// A real map item in a window under Xvfb, with helpers to act on it as a user
// does and to record the map's events.
#pragma once

#include "presentation/map/map_view.h"
#include "support/ui_harness.h"

#include <gtest/gtest.h>

#include <QList>
#include <QQuickItem>
#include <QTest>

namespace hortana::test {

class MapSceneFixture : public ::testing::Test
{
protected:
    using MapView = presentation::MapView;

    // Opens a window of `size` filled by a MapView at (latitude, longitude, zoom).
    void openMap(QSize size = {800, 600}, double latitude = 50.0, double longitude = 10.0, double zoom = 17.0)
    {
        ASSERT_TRUE(ui.loadPage(u"Hortana.Map"_qs, u"MapView"_qs, {}, size)) << ui.errors().join(u'\n').toStdString();
        map = qobject_cast<MapView *>(ui.window()->property("page").value<QObject *>());
        ASSERT_NE(map, nullptr);
        ASSERT_TRUE(UiHarness::waitFor([this] { return map->isReady(); }));
        ASSERT_TRUE(map->moveTo(latitude, longitude, zoom));
        QObject::connect(map, &MapView::mapEvent, map, [this](const presentation::MapEvent &event) {
            events.append(event);
        });
        frames();
    }

    // Waits until `count` frames have been shown.
    void frames(int count = 2) { UiHarness::waitForFrames(ui.window(), count); }

    [[nodiscard]] QPoint at(QPointF mapPoint) const { return map->mapToScene(mapPoint).toPoint(); }
    [[nodiscard]] QPointF middle() const { return {map->width() / 2.0, map->height() / 2.0}; }

    // A slow left-button drag from `from` to `to` in map coordinates.
    void drag(QPointF from, QPointF to, int steps = 10, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mousePress(ui.window(), button, Qt::NoModifier, at(from));
        for (int i = 1; i <= steps; ++i)
            QTest::mouseMove(ui.window(), at(from + (to - from) * (double(i) / steps)), 20);
        // Held still before letting go (the delay also advances the event time), so no fling.
        QTest::mouseRelease(ui.window(), button, Qt::NoModifier, at(to), 150);
    }

    void wheel(QPointF mapPoint, int angle)
    {
        const QPointF scene = map->mapToScene(mapPoint);
        QWheelEvent event(scene, ui.window()->mapToGlobal(scene), QPoint(), QPoint(0, angle), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(ui.window(), &event);
    }

    [[nodiscard]] QList<int> kinds() const
    {
        QList<int> result;
        for (const auto &event : events)
            result.append(event.kind);
        return result;
    }

    UiHarness ui;
    MapView *map = nullptr;
    QList<presentation::MapEvent> events;
};

} // namespace hortana::test
