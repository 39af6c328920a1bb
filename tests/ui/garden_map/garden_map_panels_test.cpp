// The layer panel and the plant filter sheet of the garden map as a user meets them:
// the panel's size and place per screen, its switches, groups, eyes and status filter
// with what it stores; the filter sheet's choices and the map it hands its owner.
#include "presentation/garden_map/garden_filter_panel_state.h"
#include "presentation/garden_map/garden_map_page_state.h"
#include "presentation/garden_map/layer_visibility_panel_state.h"
#include "ui/garden_map/garden_map_scene_fixture.h"
#include "ui/statistics/statistics_ui_fixture.h"

#include <QQuickItem>
#include <QSignalSpy>

#include <cmath>

using namespace hortana::presentation;
using namespace hortana::test::gardenmap;
using hortana::domain::GardenLayer;
using hortana::test::UiHarness;
using Panel = LayerVisibilityPanelState;
using K = LayerVisibilityKeys;

namespace {

// Checks the layer panel in three ways: through its static size functions, through a panel object
// set on the state of an open map, and through clicks in a window. The panel reads its layers from
// the map state and writes visibility back to it, so even the tests without clicks open a map
// first. Calling panel() again plays a reopening, and whatever survives must have been kept
// outside the panel object. The filter sheet is checked as a bare state object and then on the
// whole page, with a garden lookup of its own.
GardenLayer layer(std::optional<qint64> id, const char *type, std::optional<QString> status = std::nullopt,
                  std::optional<QString> color = std::nullopt)
{
    GardenLayer::Fields f;
    f.id = id;
    // The same id as the garden that openWithLayers opens; the tests also read the stored
    // visibility under 7.
    f.gardenId = 7;
    f.type = QString::fromLatin1(type);
    f.title = id ? u"Layer %1"_qs.arg(*id) : u"Unsaved"_qs;
    f.layerStatus = std::move(status);
    f.color = std::move(color);
    return GardenLayer(f);
}

class GardenMapPanelsTest : public GardenMapSceneFixture
{
protected:
    // Opens garden 7 with the given layers and returns once the map has loaded them.
    void openWithLayers(QList<GardenLayer> given, QSize size = {900, 700})
    {
        // Taken before the move on the next line, which leaves `given` without a reliable size.
        const qsizetype count = given.size();
        // Has to be set before open(), because the backend's loader hands out this field when the
        // map asks for its layers.
        layers = std::move(given);
        open(garden(7, {gardenPlant({})}, squareBoundary()), size);
        // Layers load through a coroutine, so open() can return before they are in the state. Row
        // indexes used by the tests are valid only after this wait.
        ASSERT_TRUE(UiHarness::waitFor([this, count] { return state->layerCount() == count; }));
    }
    // A panel without a window. Several can be made one after another on the same map state, which
    // is how the tests close and reopen it.
    std::unique_ptr<Panel> panel()
    {
        auto p = std::make_unique<Panel>();
        p->setMapState(state);
        return p;
    }
    // Flattens the entries to short texts so that order and grouping compare in one step. A row
    // carries the index of its layer, not its place in the list, so a header between row:1 and
    // row:2 uses up no number.
    [[nodiscard]] QStringList headers(const Panel &p) const
    {
        QStringList list;
        for (const QVariant &entry : p.entries()) {
            const QVariantMap e = entry.toMap();
            list.append(e[u"kind"_qs].toString() == u"header" ? u"header:"_qs + e[u"type"_qs].toString()
                                                    : u"row:"_qs + e[u"index"_qs].toString());
        }
        return list;
    }
};

} // namespace

TEST(LayerPanelSizeTest, WidthHeightAndPlaceFollowTheScreen)
{
    struct Width
    {
        double screen;
        double width;
        bool wide;
    };
    // A third of the screen within limits: 900 gives 300, while 450 gives 180 instead of 150 and
    // 1500 gives 360 instead of 500. The step to wide lies above 276.67 and no higher than 300.
    for (const Width w : {Width{450, 180, false}, Width{900, 300, true}, Width{1500, 360, true}, Width{830, 276.67, false}}) {
        EXPECT_NEAR(Panel::panelWidth(w.screen), w.width, 0.01) << w.screen;
        EXPECT_EQ(Panel::isWide(Panel::panelWidth(w.screen)), w.wide) << w.screen;
    }
    EXPECT_EQ(Panel::panelHeight(0, false, false, false, 1200), 262);
    EXPECT_EQ(Panel::panelHeight(10, true, true, true, 2000), 1206);
    // The same content that takes 1206 in the line above is cut to 800 here, four fifths of the
    // 1000 available.
    EXPECT_EQ(Panel::panelHeight(10, true, true, true, 1000), 800);
    // Far out values stop at 56 above and at 680 below, which is 120 short of the height of 800.
    // An offset of 0 gives 96.
    EXPECT_EQ(Panel::panelTop(-1000, 800), 56);
    EXPECT_EQ(Panel::panelTop(5000, 800), 680);
    EXPECT_EQ(Panel::panelTop(0, 800), 96);
    EXPECT_EQ(Panel::parseColor(u"#4CAF50"_qs), QColor(0x4C, 0xAF, 0x50));
    // Text that is no colour and a missing colour both fall back to the same grey blue.
    EXPECT_EQ(Panel::parseColor(u"green-ish"_qs), QColor(0x60, 0x7D, 0x8B));
    EXPECT_EQ(Panel::parseColor(std::nullopt), QColor(0x60, 0x7D, 0x8B));
}

TEST_F(GardenMapPanelsTest, GroupsOfThreeGetAHeaderWhoseCollapseIsKept)
{
    openWithLayers({layer(1, "zones"), layer(2, "zones"), layer(3, "row"), layer(4, "row"), layer(5, "row"),
                    layer(6, "drone_image")});
    auto first = panel();
    // Two zones stay without a header and three rows get one. The drone image at index 5 is loaded
    // like the others but has no entry in the panel.
    EXPECT_EQ(headers(*first), (QStringList{u"row:0"_qs, u"row:1"_qs, u"header:row"_qs, u"row:2"_qs, u"row:3"_qs,
                                            u"row:4"_qs}));
    first->toggleGroupExpanded(u"row"_qs);
    EXPECT_EQ(headers(*first), (QStringList{u"row:0"_qs, u"row:1"_qs, u"header:row"_qs}));
    // Destroyed first, so the closed group can't come from the memory of this panel.
    first.reset();
    // The next opening of the panel for this garden keeps the group closed.
    EXPECT_EQ(headers(*panel()), (QStringList{u"row:0"_qs, u"row:1"_qs, u"header:row"_qs}));
}

TEST_F(GardenMapPanelsTest, TheGroupEyeShowsAllWhenOneIsHiddenWithOneRebuild)
{
    openWithLayers({layer(1, "row"), layer(2, "row"), layer(3, "row")});
    auto p = panel();
    // Takes a row index, not an id: row 1 is the layer with id 2, which the next line looks up.
    p->toggleLayer(1);
    EXPECT_FALSE(K::notHidden(state->layerVisibility(), 2));
    // Created after the single toggle, so it counts only what the group eye causes.
    QSignalSpy rebuilds(state, &State::changed);
    p->toggleGroupVisibility(u"row"_qs);
    // Three layers are set but the map is told once. A signal per layer would rebuild it three
    // times.
    EXPECT_EQ(rebuilds.count(), 1);
    for (qint64 id : {1, 2, 3})
        EXPECT_TRUE(K::notHidden(state->layerVisibility(), id)) << id;
    // Nothing is hidden any more, so the same call now hides the whole group.
    p->toggleGroupVisibility(u"row"_qs);
    for (qint64 id : {1, 2, 3})
        EXPECT_FALSE(K::notHidden(state->layerVisibility(), id)) << id;
    // Stored whole after the change.
    EXPECT_EQ(LayerVisibilityStorage::load(store.get(), 7).value(2), false);
}

TEST_F(GardenMapPanelsTest, TheStatusFilterShowsNowOrAllAndReopensAtAll)
{
    openWithLayers({layer(1, "zones", u"existing"_qs), layer(2, "zones", u"desired"_qs),
                    layer(3, "zones", u"remove"_qs), layer(4, "zones")});
    auto p = panel();
    EXPECT_TRUE(p->hasStatus());
    // Row 3 is the layer with id 4, the one without a status; it is hidden before the filter runs.
    p->toggleLayer(3);
    QSignalSpy rebuilds(state, &State::changed);
    // "now" shows what stands in the garden today: existing layers and those marked for removal,
    // but not the desired ones.
    p->applyStatusFilter(u"now"_qs);
    EXPECT_EQ(rebuilds.count(), 1);
    const auto &v = state->layerVisibility();
    EXPECT_TRUE(K::notHidden(v, 1));
    EXPECT_FALSE(K::notHidden(v, 2));
    EXPECT_TRUE(K::notHidden(v, 3));
    // The one without status keeps what it had.
    p->toggleLayer(3);
    p->applyStatusFilter(u"all"_qs);
    EXPECT_TRUE(K::notHidden(state->layerVisibility(), 2));
    p->applyStatusFilter(u"now"_qs);
    p.reset();
    const auto reopened = panel();
    // The choice of filter is not kept, but its effect is: the panel reopens at "all" while layer
    // 2 stays hidden.
    EXPECT_EQ(reopened->statusFilter(), u"all");
    EXPECT_FALSE(K::notHidden(state->layerVisibility(), 2));
    // The fallback is true, so false can only come from a stored entry.
    EXPECT_FALSE(LayerVisibilityStorage::load(store.get(), 7).value(2, true));
}

TEST_F(GardenMapPanelsTest, ALayerWithoutIdSwitchesByItsRowUnderMinusOne)
{
    openWithLayers({layer(std::nullopt, "zones"), layer(8, "zones", std::nullopt, u"#4CAF50"_qs)});
    auto p = panel();
    QSignalSpy edits(p.get(), &Panel::editLayerRequested);
    const QVariantMap row = p->entries().first().toMap();
    EXPECT_FALSE(row[u"hasId"_qs].toBool());
    // A layer without an id can't be edited, so a tap switches its visibility under the shared key
    // instead.
    p->tapRow(0);
    EXPECT_EQ(state->layerVisibility().value(K::layerWithoutId, true), false);
    p->tapRow(1);
    ASSERT_EQ(edits.count(), 1);
    // The request carries the layer's id 8, not the tapped row 1.
    EXPECT_EQ(edits.at(0).at(0).toLongLong(), 8);
    EXPECT_EQ(p->entries().at(1).toMap()[u"color"_qs].value<QColor>(), QColor(0x4C, 0xAF, 0x50));
}

TEST_F(GardenMapPanelsTest, ThePanelOpensFromItsButtonWideAndNarrowAndItsPencilEditsTheBoundary)
{
    struct Case
    {
        const char *name;
        QSize size;
        double width;
    };
    // 1100 wide would give 366.67 as a third and so meets the upper limit of 360; 450 meets the
    // lower one of 180.
    for (const Case &c : {Case{"wide", {1100, 800}, 360}, Case{"narrow", {450, 800}, 180}}) {
        SCOPED_TRACE(c.name);
        // Three "pathes" layers make a group, so the picture shows a header as well as single
        // rows.
        openWithLayers({layer(1, "zones", u"existing"_qs, u"#4CAF50"_qs), layer(2, "zones", u"desired"_qs),
                        layer(3, "pathes"), layer(4, "pathes"), layer(5, "pathes", u"remove"_qs)},
                       c.size);
        ASSERT_TRUE(ui->click(u"layerPanel"_qs));
        ASSERT_TRUE(ui->waitForItem(u"layerVisibilityPanel"_qs));
        QQuickItem *shown = ui->item(u"layerVisibilityPanel"_qs);
        // The panel slides in: wait for its place, as a loaded machine draws the slide slowly.
        const QQuickItem *map = ui->item(u"gardenPlantsMap"_qs);
        // The result is not checked here. If the slide doesn't end in time, the two comparisons
        // below fail and print the real width and edge.
        UiHarness::waitFor([&] {
            return std::abs(shown->width() - c.width) <= 0.5 && std::abs(shown->x() + shown->width() - map->width()) <= 0.5;
        }, 20000);
        EXPECT_NEAR(shown->width(), c.width, 0.5);
        EXPECT_NEAR(shown->x() + shown->width(), ui->item(u"gardenPlantsMap"_qs)->width(), 0.5);
        ui->screenshot(u"garden_map_layer_panel_"_qs + QString::fromLatin1(c.name));
        EXPECT_TRUE(ui->errors().isEmpty()) << ui->errors().join(u'\n').toStdString();
        ASSERT_TRUE(ui->click(hortana::test::statsui::findItem(*ui, u"editBorderPencil"_qs)));
        settle();
        // The pencil does two things in one click: it closes the panel and starts editing the
        // boundary.
        EXPECT_FALSE(state->showLayerPanel());
        EXPECT_TRUE(state->editingBorder());
    }
}

TEST(GardenFilterPanelTest, EachChangeHandsOnlyTheChosenKeys)
{
    GardenFilterPanelState panel;
    QSignalSpy edited(&panel, &GardenFilterPanelState::edited);
    // Reads the argument of the latest signal, so it may only be called after at least one change.
    const auto last = [&] { return edited.last().at(0).toMap(); };
    panel.setStatus(u"idea"_qs, true);
    // The whole map is compared, so a key nobody chose would fail the test even if its value were
    // empty.
    EXPECT_EQ(last(), (QVariantMap{{u"status"_qs, QStringList{u"idea"_qs}}}));
    panel.setStatus(u"idea"_qs, false);
    // Taking back the last status removes the key; an empty list is not left behind.
    EXPECT_TRUE(last().isEmpty());
    panel.setOnlyWithGeoData(true);
    EXPECT_EQ(last().value(u"onlyWithGeoData"_qs), QVariant(true));
    panel.setOnlyWithGeoData(false);
    EXPECT_FALSE(last().contains(u"onlyWithGeoData"_qs));
    panel.toggleSeason(3, true);
    EXPECT_EQ(last().value(u"blossom_months"_qs).toList(), QVariantList{3});
    // The same call as before takes month 3 out again: it toggles, and the key goes with the last
    // month.
    panel.toggleSeason(3, true);
    EXPECT_FALSE(last().contains(u"blossom_months"_qs));
    panel.setType(u"PP"_qs, true);
    EXPECT_EQ(last().value(u"type"_qs).toStringList(), QStringList{u"PP"_qs});
    // Seven calls above, seven signals: taking a choice back is reported like making one.
    EXPECT_EQ(edited.count(), 7);
    // The offered choices in their order.
    QStringList types;
    for (const QVariant &t : panel.typeChoices())
        types.append(t.toMap()[u"value"_qs].toString());
    EXPECT_EQ(types, (QStringList{u"B"_qs, u"S"_qs, u"K"_qs, u"PP"_qs, u"PA"_qs}));
    // The order is fixed and not alphabetical, with H before G.
    EXPECT_EQ(panel.layerChoices().join(QString()), u"ABCDEFHGKW");
    EXPECT_EQ(panel.statusChoices().size(), 6);
}

TEST_F(GardenMapPanelsTest, TheFilterSheetReopensWithItsChoicesAndFiltersTheMap)
{
    layers = {};
    ui = std::make_unique<UiHarness>();
    // Only the garden lookup is given. It ignores the id and answers with one planted plant and
    // one idea, so choosing a status leaves exactly one.
    GardenMapPageState::install(
        [](qint64) {
            return std::optional(garden(7,
                                        {gardenPlant({.id = 1, .status = hortana::domain::PlantStatus::planted}),
                                         gardenPlant({.id = 2, .points = {{50.0001, 10.0001}},
                                                      .status = hortana::domain::PlantStatus::idea})},
                                        squareBoundary()));
        });
    ASSERT_TRUE(ui->loadPage(u"Hortana.GardenMap"_qs, u"GardenMapPage"_qs, {{u"garden"_qs, QVariantMap{{u"id"_qs, 7}}}},
                             {900, 800}));
    QObject *page = ui->window()->property("page").value<QObject *>();
    // The map state goes into the fixture's own field, since this test loads the page itself
    // instead of calling open().
    state = page->property("mapState").value<State *>();
    ASSERT_TRUE(UiHarness::waitFor([this] { return state->plantCount() == 2; }));
    ASSERT_TRUE(ui->click(u"gardenMapFilter"_qs));
    // The sheet opens with a transition; it is looked up only after that has ended.
    ASSERT_TRUE(ui->settlePopups());
    QObject *sheet = ui->openPopup(u"gardenFilterPanel"_qs);
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(ui->click(hortana::test::statsui::findItem(*ui, u"filterStatus_idea"_qs)));
    EXPECT_TRUE(UiHarness::waitFor([this] { return state->plantCount() == 1; }));
    ui->screenshot(u"garden_map_filter_sheet"_qs);
    // The button closes the sheet; the next opening shows the same choice.
    ASSERT_TRUE(ui->click(u"gardenMapFilter"_qs));
    ASSERT_TRUE(ui->settlePopups());
    ASSERT_EQ(ui->openPopup(u"gardenFilterPanel"_qs), nullptr);
    // Closing the sheet keeps the filter in force.
    EXPECT_EQ(state->plantCount(), 1);
    ASSERT_TRUE(ui->click(u"gardenMapFilter"_qs));
    ASSERT_TRUE(ui->settlePopups());
    // Looked up again, because the pointer from the first opening need not be valid after closing.
    sheet = ui->openPopup(u"gardenFilterPanel"_qs);
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(hortana::test::statsui::findItem(*ui, u"filterStatus_idea"_qs)->property("checked").toBool());
    EXPECT_TRUE(ui->errors().isEmpty()) << ui->errors().join(u'\n').toStdString();
    // The base's TearDown doesn't remove the page's hooks, so it is done here, or later tests
    // would be given this garden.
    GardenMapPageState::install(std::nullopt);
}
