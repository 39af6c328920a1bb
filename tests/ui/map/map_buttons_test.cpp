// The north arrow, the reset-view button, the grid overlay and the scale bar on a real map.
#include "map_scene_fixture.h"

#include "domain/map/web_mercator.h"
#include "presentation/map/map_grid_overlay.h"

#include <QQmlComponent>
#include <QSignalSpy>

using hortana::presentation::MapGridOverlay;
using hortana::presentation::MapView;

class MapButtonsTest : public hortana::test::MapSceneFixture
{
protected:
    static bool hasText(QQuickItem *item, const QString &text)
    {
        if (item->isVisible() && item->property("text").toString() == text)
            return true;
        const auto children = item->childItems();
        return std::any_of(children.cbegin(), children.cend(), [&text](QQuickItem *c) { return hasText(c, text); });
    }

    // Creates `qml` (importing Hortana.Map) with `map` bound to the map, on top of it.
    QQuickItem *place(const QString &type)
    {
        QQmlComponent component(&ui.engine());
        component.setData(u"import QtQuick\nimport Hortana.Map\n%1 { }\n"_qs.arg(type).toUtf8(), QUrl(u"qrc:/test/Button.qml"_qs));
        auto *item = qobject_cast<QQuickItem *>(component.create());
        EXPECT_NE(item, nullptr) << component.errorString().toStdString();
        if (!item)
            return nullptr;
        item->setParent(map);
        item->setParentItem(map);
        if (item->metaObject()->indexOfProperty("map") >= 0)
            item->setProperty("map", QVariant::fromValue(map));
        return item;
    }
};

TEST_F(MapButtonsTest, TheNorthArrowTurnsWithTheMapAndTurnsItBack)
{
    openMap();
    QQuickItem *arrow = place(u"NorthArrowButton"_qs);
    ASSERT_NE(arrow, nullptr);
    arrow->setPosition(QPointF(map->width() - arrow->width() - 8, 8));
    QQuickItem *icon = arrow->findChild<QQuickItem *>(u"northArrowIcon"_qs);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->rotation(), 0.0);

    ASSERT_TRUE(map->rotateTo(30.0));
    EXPECT_DOUBLE_EQ(icon->rotation(), 30.0);
    frames();
    EXPECT_FALSE(ui.screenshot(u"map_north_arrow_30"_qs).isEmpty());

    QSignalSpy pressed(arrow, SIGNAL(pressedArrow()));
    ASSERT_TRUE(ui.click(arrow));
    EXPECT_EQ(pressed.count(), 1);
    EXPECT_DOUBLE_EQ(map->bearing(), 0.0);
    EXPECT_DOUBLE_EQ(icon->rotation(), 0.0);
}

TEST_F(MapButtonsTest, TheNorthArrowStartsUprightWhateverTheMapsRotation)
{
    openMap();
    ASSERT_TRUE(map->rotateTo(50.0));
    QQuickItem *arrow = place(u"NorthArrowButton"_qs);
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->findChild<QQuickItem *>(u"northArrowIcon"_qs)->rotation(), 0.0);
}

TEST_F(MapButtonsTest, TheResetButtonCallsItsOwnerAndShowsItsTooltipKey)
{
    openMap();
    QQuickItem *button = place(u"ResetViewButton"_qs);
    ASSERT_NE(button, nullptr);
    QSignalSpy clicked(button, SIGNAL(clicked()));
    ASSERT_TRUE(ui.click(button));
    EXPECT_EQ(clicked.count(), 1);
    // Hovering shows the tooltip in the current language.
    QTest::mouseMove(ui.window(), button->mapToScene(QPointF(20, 20)).toPoint());
    EXPECT_TRUE(QTest::qWaitFor([this] { return hasText(ui.window()->contentItem(), u"Reset view"_qs); },
                                3000));
}

TEST_F(MapButtonsTest, TheGridFollowsTheViewWithTheSpacingOfTheZoom)
{
    openMap({800, 600}, 50.0, 10.0, 19.0);
    auto *grid = new MapGridOverlay(map);
    frames();
    // At zoom 19 the spacing is 1 m: about one vertical line per metre of view width.
    const double widthMeters = 800 * hortana::domain::WebMercator::metersPerPixel(50.0, 19.0);
    EXPECT_NEAR(grid->verticalLineCount(), widthMeters, 2.0);
    EXPECT_NEAR(grid->horizontalLineCount(), 600 * hortana::domain::WebMercator::metersPerPixel(50.0, 19.0), 2.0);
    // At zoom 16 the spacing is 10 m.
    ASSERT_TRUE(map->moveTo(50.0, 10.0, 16.0));
    frames();
    EXPECT_NEAR(grid->verticalLineCount(), 800 * hortana::domain::WebMercator::metersPerPixel(50.0, 16.0) / 10.0,
                2.0);
    map->setBackgroundColor(QColor(40, 90, 40));
    frames();
    EXPECT_FALSE(ui.screenshot(u"map_grid_zoom16"_qs).isEmpty());
}

TEST_F(MapButtonsTest, TheScaleBarShowsARoundDistanceOfItsLength)
{
    openMap({800, 600}, 50.0, 10.0, 18.0);
    QQuickItem *bar = place(u"ScaleBar"_qs);
    ASSERT_NE(bar, nullptr);
    const double meters = bar->property("meters").toDouble();
    const double width = bar->property("barWidth").toDouble();
    EXPECT_GT(width, 40.0);
    EXPECT_LE(width, 120.0);
    EXPECT_NEAR(meters / width, map->metersPerPixel(), 1e-9);
    EXPECT_TRUE(QList<double>({1, 2, 5, 10, 20, 50}).contains(meters));
    EXPECT_EQ(bar->findChild<QQuickItem *>(u"scaleBarLabel"_qs)->property("text").toString(),
              u"%1 m"_qs.arg(meters));
}
