// The boundary editor on a garden's dashboard tab: made only once its section is opened,
// it starts from the garden's stored boundary and stores a new one into that garden.
#include "positions_ui_fixture.h"

#include "presentation/core/future_mode_provider.h"
#include "presentation/dashboard/dashboard_backend.h"
#include "presentation/garden/garden_detail_page_state.h"
#include "ui/garden/garden_ui_fixture.h"

using namespace hortana;
using hortana::test::UiHarness;
namespace gardenui = hortana::test::gardenui;
namespace statsui = hortana::test::statsui;

namespace {

// Takes one garden's detail page from a stored boundary to a replaced one, with two fakes holding
// the same garden. The page runs on fakeApp and on the dashboard and future-mode backends
// installed here, while position edits pass through the base fixture's `state` and end up in
// `sent`. The base is set up first and torn down last, so its maps and stores are in place for as
// long as the installs made here. The test opens the tiles from the outside in, redraws the ring
// and then reads the recorded event.
class DashboardPositionTest : public hortana::test::positionsui::PositionsSceneTest
{
protected:
    void SetUp() override
    {
        PositionsSceneTest::SetUp();
        presentation::installDashboardBackend(presentation::DashboardBackend{});
        fakeApp.install();
        // The runner calls its function at once, so a guarded action has finished when the call
        // that started it returns. The second callback swallows what it is given.
        presentation::FutureModeProvider::install([](QObject *, std::function<void()> run) { run(); },
                                                  [](const QString &, const nlohmann::ordered_json &) {});
    }
    void TearDown() override
    {
        presentation::installDashboardBackend(std::nullopt);
        presentation::GardenDetailPageState::install(std::nullopt);
        presentation::FutureModeProvider::install({}, {});
        PositionsSceneTest::TearDown();
    }
    // Buttons below the fold are pressed as a keyboard user would.
    static void press(QQuickItem *button)
    {
        // A failed assertion here returns from this helper alone; the test body goes on with its
        // next line.
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isVisible());
        QMetaObject::invokeMethod(button, "clicked");
    }
};

} // namespace

TEST_F(DashboardPositionTest, TheEditorIsMadeWhenItsSectionOpensAndStartsFromTheStoredBoundary)
{
    domain::Garden::Fields f = gardenui::sampleGarden().fields();
    domain::Json ring = domain::Json::array();
    // Three corners with the first repeated at the end, so the stored ring is closed and counts
    // four points.
    for (const domain::GeoPoint &p : QList<domain::GeoPoint>{{50.0, 10.0}, {50.0, 10.001}, {50.001, 10.0}, {50.0, 10.0}})
        ring.push_back(p.toJson());
    f.geoData = domain::Json{{"paths", domain::Json::array({ring})}};
    const domain::Garden garden(f);
    // Two separate fakes need the same garden: fakeApp for the page around the editor, the
    // fixture's state for the position store. Setting one does not fill the other.
    fakeApp.setState(application::GardenListLoaded{{garden}});
    setState(application::GardenListLoaded{{garden}});
    ASSERT_TRUE(ui.loadPage(u"QtQuick"_qs, u"Item"_qs, {}, {1280, 1000}));
    QString error;
    QQuickItem *page = statsui::place(ui,
                                      "import QtQuick\nimport Hortana.Garden\n"
                                      "GardenDetailPage { anchors.fill: parent; routeName: 'GardenDetailRoute';"
                                      " routeArgs: ({gardenId: 12}) }\n",
                                      &error);
    ASSERT_NE(page, nullptr) << error.toStdString();
    ASSERT_TRUE(ui.waitForItem(u"gardenDashboardContent"_qs));
    // The position section sits inside the summary.
    QMetaObject::invokeMethod(find(u"summaryTile"_qs), "handleTap");
    QQuickItem *section = find(u"positionTile"_qs);
    ASSERT_NE(section, nullptr);
    // With the summary open and the position section still closed the editor must not exist at
    // all; a merely hidden one would be found here and fail the check.
    EXPECT_EQ(find(u"gardenPositionTile"_qs), nullptr);
    QMetaObject::invokeMethod(section, "handleTap");
    ASSERT_TRUE(UiHarness::waitFor([&] { return find(u"gardenPositionTile"_qs) != nullptr; }));
    frames();
    // Scrolled to the editor, as a user would.
    QQuickItem *scroll = find(u"gardenDetailScroll"_qs);
    ASSERT_NE(scroll, nullptr);
    // The tile's top is mapped into the flickable's content, where contentY is measured; 40 less
    // leaves a small margin above it.
    scroll->setProperty("contentY", find(u"gardenPositionTile"_qs)->mapToItem(scroll->property("contentItem").value<QQuickItem *>(), QPointF(0, 0)).y() - 40);
    frames();
    EXPECT_TRUE(UiHarness::waitFor([&] { return shown(u"savedCheck"_qs); }));
    EXPECT_TRUE(UiHarness::waitFor([&] { return shown(u"positionFullscreen"_qs); }));
    // The editor took over the stored ring whole: three corners plus the closing point.
    EXPECT_EQ(qvariant_cast<QObject *>(find(u"gardenPositionTile"_qs)->property("editor"))
                  ->property("mapPoints")
                  .toList()
                  .size(),
              4);
    // Delete, then a new ring, saved into this garden.
    press(find(u"positionDelete"_qs));
    press(find(u"ringButton"_qs));
    // The map is moved before each press because setPoint takes the map's centre; frames() lets
    // the move settle, or the point could land at the previous place.
    for (const auto &[lat, lng] : {std::pair{50.0, 10.0}, std::pair{50.0, 10.002}, std::pair{50.002, 10.001}}) {
        QMetaObject::invokeMethod(find(u"gardenBoundaryMapView"_qs), "moveTo", Q_ARG(double, lat), Q_ARG(double, lng),
                                  Q_ARG(double, 18.0));
        frames();
        press(find(u"setPoint"_qs));
    }
    press(find(u"ringButton"_qs));
    ui.screenshot(u"positions_dashboard_boundary_drawn"_qs);
    press(find(u"finalSave"_qs));
    // Exactly one event although delete was pressed earlier: for a boundary, delete clears the
    // editor and the garden is written at the save. The plant panel differs, its delete sends an
    // edit by itself.
    ASSERT_EQ(sent.size(), 1);
    const auto *edit = std::get_if<application::EditGardenEvent>(&sent.first());
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->garden.id(), 12);
    // Three points were set and four are stored, the extra one closing the ring like the one built
    // above.
    EXPECT_EQ((*edit->garden.fields().geoData)["paths"][0].size(), 4u);
    frames();
    EXPECT_TRUE(ui.waitUntilStill(UiHarness::defaultTimeoutMs));
    ui.screenshot(u"positions_dashboard_boundary"_qs);
    EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
}
