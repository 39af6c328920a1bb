// The garden menu's "add plants" by name opens the plant search the planting mode uses:
// the catalogue after its spinner, and closing it reports the added plants' number.
#include "presentation/planting/search_plant_popup_state.h"
#include "presentation/statistics/garden_handle.h"
#include "ui/garden/garden_ui_fixture.h"
#include "ui/statistics/statistics_ui_fixture.h"

#include <QSignalSpy>

using hortana::presentation::GardenHandle;
using hortana::presentation::SearchPlantPopupState;
using hortana::test::UiHarness;
namespace statsui = hortana::test::statsui;

namespace {

class GardenMenuSearchTest : public ::testing::Test
{
protected:
    void TearDown() override { SearchPlantPopupState::install(std::nullopt); }
};

} // namespace

TEST_F(GardenMenuSearchTest, TheMenusNameSearchIsThePlantSearch)
{
    SearchPlantPopupState::Backend backend;
    backend.search = [](QString query) -> QCoro::Task<std::optional<QList<hortana::domain::Plant>>> {
        if (!query.isEmpty())
            co_return std::nullopt;
        co_return QList<hortana::domain::Plant>{hortana::test::gardenui::plant(101, u"Apfel"_qs, "B"),
                                                hortana::test::gardenui::plant(102, u"Birne"_qs, "B")};
    };
    SearchPlantPopupState::install(backend);
    UiHarness ui;
    GardenHandle garden(hortana::test::gardenui::sampleGarden());
    ASSERT_TRUE(ui.loadPage(u"Hortana.Garden"_qs, u"GardenPopupMenu"_qs, {{u"garden"_qs, QVariant::fromValue(&garden)}},
                            {1000, 700}));
    QQuickItem *menu = ui.item(u"gardenPopupMenu"_qs);
    ASSERT_NE(menu, nullptr);
    QMetaObject::invokeMethod(menu, "choose", Q_ARG(QVariant, u"_ADD_PLANT"_qs));
    ASSERT_TRUE(ui.settlePopups());
    ASSERT_NE(ui.openPopup(u"addPlantsDialog"_qs), nullptr);
    ASSERT_TRUE(ui.click(statsui::findItem(ui, u"addPlantsWay_name"_qs)));
    ASSERT_TRUE(UiHarness::waitFor([&] { return ui.openPopup(u"searchPlantPopup"_qs) != nullptr; }));
    ASSERT_TRUE(ui.settlePopups());
    QObject *popup = ui.openPopup(u"searchPlantPopup"_qs);
    ASSERT_TRUE(UiHarness::waitFor([&] { return ui.items(u"searchPlantRow"_qs).size() == 2; }));
    ui.screenshot(u"garden_menu_plant_search"_qs);
    QSignalSpy reported(popup, SIGNAL(plantsAdded(int)));
    ASSERT_TRUE(ui.click(statsui::findItem(ui, u"searchPlantClose"_qs)));
    ASSERT_EQ(reported.count(), 1);
    EXPECT_EQ(reported.first().first().toInt(), 0);
    EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
}
