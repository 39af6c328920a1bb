// The community map's filter sheet in a real scene: it opens at 70 % of the window and drags
// between 40 % and 95 %; dragging it down, a tap above it or Escape changes nothing; "Apply"
// hands back what it shows (hidden sections keep their values), "Reset" the defaults; the
// filter button's look, and what the map then shows. Chips light and dark.
#include "ui/community_map/community_map_fixture.h"

#include "app/theme/app_theme.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

using namespace hortana;
using domain::GardenType;
using test::UiHarness;

namespace {

// Drives the filter sheet with clicks, keys and mouse drags and compares the page's model before
// and after it closes. SetUp supplies three gardens far enough apart to give three clusters and
// two market entries that give two markers, so the counts show which filters took effect.
// openSheet() loads the page when there is no model and otherwise reuses it, so applied filters
// carry over from one opening to the next within a test. inSheet() finds the controls of the sheet
// it is given, and a test waits for the popup to vanish before it reads the model or opens the
// next sheet.
class CommunityMapFilterSheetTest : public test::CommunityMapTest
{
protected:
    void SetUp() override
    {
        // The base set-up comes first, so the lists assigned below are the ones the page loads.
        CommunityMapTest::SetUp();
        // One herbal garden, one without a type and one woods garden: choosing herbal leaves 1 of
        // 3.
        gardens = {garden(1, east(0), GardenType::herbal), garden(2, east(3000)),
                   garden(3, east(6000), GardenType::woods)};
        // One offer and one request at different places, so switching off either kind leaves
        // exactly one marker.
        entries = {entry(u"offer"_qs, 49.8, 8.6, u""_qs, u"DE"_qs, true),
                   entry(u"request"_qs, 49.7, 8.5, u""_qs, u"DE"_qs, false)};
    }
    void TearDown() override
    {
        // The brightness override is shared by the whole process and would otherwise colour later
        // tests.
        app::AppTheme::instance().setForcedDark(std::nullopt);
        CommunityMapTest::TearDown();
    }

    // The page loaded and the sheet open over it.
    QObject *openSheet()
    {
        // A null model means no page yet. Tests set it to null to force a fresh page; with a model
        // present, the page and its filters stay as they are.
        if (!model && (!open({700, 900}) || !waitLoaded()))
            return nullptr;
        if (!ui().click(u"communityMapFilterButton"_qs))
            return nullptr;
        QObject *sheet = ui().waitForPopup(u"communityMapFilterSheet"_qs);
        // Also null when the popup does not come to rest, so one assert in the caller covers both,
        // and positions measured afterwards are final.
        return sheet && ui().settlePopups() ? sheet : nullptr;
    }
    QQuickItem *inSheet(QObject *sheet, const QString &name)
    {
        // The search starts at this sheet's own content, so a pointer to a closed sheet must not
        // be passed; fetch the new one from openSheet().
        auto *content = sheet->property("contentItem").value<QQuickItem *>();
        return content ? UiHarness::visualChild(content, name) : nullptr;
    }
    double sheetHeight(QObject *sheet) { return sheet->property("height").toDouble(); }
    // Drags the sheet's handle by `dy` pixels (down is positive), in steps as a finger does.
    void dragHandle(QObject *sheet, double dy)
    {
        QQuickItem *handle = inSheet(sheet, u"communityMapFilterHandle"_qs);
        // This leaves the helper and not the test, so the caller goes on to its own height check.
        ASSERT_TRUE(handle);
        // Measured once in window coordinates. The handle moves with the sheet during the drag, so
        // points taken from it again would add that movement to the path.
        const QPoint start = handle->mapToScene(QPointF(handle->width() / 2, handle->height() / 2)).toPoint();
        QTest::mousePress(ui().window(), Qt::LeftButton, Qt::NoModifier, start);
        // Steps count from the start point: for -250 the first goes to -20 (-20.8 cut towards
        // zero) and the twelfth to -250, with 10 ms before each.
        for (int step = 1; step <= 12; ++step)
            QTest::mouseMove(ui().window(), start + QPoint(0, int(dy * step / 12)), 10);
        QTest::mouseRelease(ui().window(), Qt::LeftButton, Qt::NoModifier, start + QPoint(0, int(dy)), 10);
    }
    QList<GardenType> types() { return model->filters().types(); }
    int markersOfColour(const QColor &colour)
    {
        int found = 0;
        // Stops at the first index without an item, so it relies on markers being numbered from 0
        // without gaps.
        for (int i = 0; QQuickItem *m = ui().item(u"communityMarketMarker_"_qs + QString::number(i)); ++i)
            found += m->property("circleColor").value<QColor>() == colour ? 1 : 0;
        return found;
    }
};

TEST_F(CommunityMapFilterSheetTest, OpensAt70PercentAndDragsBetween40And95WithoutChangingTheFilters)
{
    QObject *sheet = openSheet();
    ASSERT_TRUE(sheet);
    const double windowHeight = ui().window()->height();
    // In a window 900 high this is 630.
    EXPECT_NEAR(sheetHeight(sheet), 0.7 * windowHeight, 1.0);
    ui().screenshot(u"community-map-filter-sheet"_qs);

    // 630 + 250 would be 880, more than the upper limit of 855, so the sheet stops at 855.
    dragHandle(sheet, -250);
    EXPECT_NEAR(sheetHeight(sheet), 0.95 * windowHeight, 1.0) << "never full screen";
    dragHandle(sheet, 300);
    // 855 - 300 = 555, still above the lower limit of 360, so the sheet keeps this height and
    // stays open.
    EXPECT_NEAR(sheetHeight(sheet), 0.95 * windowHeight - 300, 2.0);
    ASSERT_TRUE(ui().openPopup(u"communityMapFilterSheet"_qs));

    // An edit, then a drag far down: the sheet closes without a choice.
    ASSERT_TRUE(ui().click(inSheet(sheet, u"communityMapFilterGardensSwitch"_qs)));
    // 555 - 400 = 155 lies far below 360, which closes the sheet.
    dragHandle(sheet, 400);
    ASSERT_TRUE(UiHarness::waitFor([&] { return !ui().openPopup(u"communityMapFilterSheet"_qs); }));
    // The switch was turned off in the sheet, yet the model still has its defaults and all three
    // clusters: edits live in the sheet until they are applied.
    EXPECT_EQ(model->filters(), domain::CommunityMapFilters());
    EXPECT_EQ(model->clusters().size(), 3);

    // Escape returns nothing either.
    sheet = openSheet();
    ASSERT_TRUE(sheet);
    EXPECT_NEAR(sheetHeight(sheet), 0.7 * windowHeight, 1.0) << "a new sheet opens at 70 % again";
    // Markets this time, so a leaked edit would show in the marker count, as the gardens switch
    // would in the cluster count.
    ASSERT_TRUE(ui().click(inSheet(sheet, u"communityMapFilterMarketsSwitch"_qs)));
    ui().key(Qt::Key_Escape);
    ASSERT_TRUE(UiHarness::waitFor([&] { return !ui().openPopup(u"communityMapFilterSheet"_qs); }));
    EXPECT_EQ(model->filters(), domain::CommunityMapFilters());
    EXPECT_EQ(model->markers().size(), 2);

    // Nor does a tap outside it, above the sheet.
    sheet = openSheet();
    ASSERT_TRUE(sheet);
    ASSERT_TRUE(ui().click(inSheet(sheet, u"communityMapFilterGardensSwitch"_qs)));
    // At 900 high the click lands at y = 90, while the sheet at 630 begins at y = 270.
    QTest::mouseClick(ui().window(), Qt::LeftButton, {}, QPoint(ui().window()->width() / 2, int(0.1 * windowHeight)));
    ASSERT_TRUE(UiHarness::waitFor([&] { return !ui().openPopup(u"communityMapFilterSheet"_qs); }));
    EXPECT_EQ(model->filters(), domain::CommunityMapFilters());
    EXPECT_EQ(model->clusters().size(), 3);
    EXPECT_TRUE(ui().errors().isEmpty()) << ui().errors().join(u'\n').toStdString();
}

// The three rounds build on each other: each opening starts from the filters applied in the round
// before, so their order matters.
TEST_F(CommunityMapFilterSheetTest, ApplyHandsBackWhatTheSheetShowsAndHiddenSectionsKeepTheirValues)
{
    QObject *filterIcon = nullptr;
    QObject *sheet = openSheet();
    ASSERT_TRUE(sheet);
    // The icon belongs to the page and not to the sheet, so the pointer is still good after the
    // sheet closes.
    filterIcon = ui().item(u"communityMapFilterIcon"_qs);
    EXPECT_EQ(filterIcon->property("color").value<QColor>().alpha(), 0) << "outlined while nothing is filtered";

    // A type chosen, then gardens off: no cluster, the type comes back unchanged.
    ASSERT_TRUE(inSheet(sheet, u"communityMapFilterTypesHint"_qs));
    EXPECT_EQ(inSheet(sheet, u"communityMapFilterTypesHint"_qs)->property("text").toString(),
              u"All garden types are shown. Choose types to show only those."_qs);
    ASSERT_TRUE(ui().click(inSheet(sheet, u"communityMapTypeChip_herbal"_qs)));
    EXPECT_TRUE(inSheet(sheet, u"communityMapFilterAllTypes"_qs)->isVisible());
    ui().screenshot(u"community-map-filter-sheet-chips-light"_qs);
    ASSERT_TRUE(ui().click(inSheet(sheet, u"communityMapFilterGardensSwitch"_qs)));
    // Hidden but still present: the lookup finds the chip, and the herbal choice survives to be
    // applied.
    EXPECT_FALSE(inSheet(sheet, u"communityMapTypeChip_herbal"_qs)->isVisible());
    ASSERT_TRUE(ui().click(inSheet(sheet, u"communityMapFilterApply"_qs)));
    // The next sheet has the same popup name; without this wait openSheet() could find the one
    // that is closing.
    ASSERT_TRUE(UiHarness::waitFor([&] { return !ui().openPopup(u"communityMapFilterSheet"_qs); }));
    EXPECT_TRUE(model->clusters().isEmpty());
    EXPECT_EQ(types(), QList<GardenType>{GardenType::herbal});
    EXPECT_FALSE(model->filters().showGardens());
    EXPECT_TRUE(model->hasActiveFilters());
    EXPECT_EQ(filterIcon->property("color").value<QColor>(), QColor(u"#FFC107"_qs)) << "filled amber";

    // Offers cleared, then markets off: the boxes hide and their values come back.
    sheet = openSheet();
    ASSERT_TRUE(sheet);
    // Shows that the new sheet reads the applied filters and does not begin with the defaults.
    EXPECT_FALSE(inSheet(sheet, u"communityMapFilterGardensSwitch"_qs)->property("checked").toBool());
    ASSERT_TRUE(ui().click(inSheet(sheet, u"communityMapFilterGardensSwitch"_qs)));
    // Offers are ticked by default, so this click clears them. It has to come before the markets
    // switch, which hides the box.
    ASSERT_TRUE(ui().click(inSheet(sheet, u"communityMapFilterOffers"_qs)));
    ASSERT_TRUE(ui().click(inSheet(sheet, u"communityMapFilterMarketsSwitch"_qs)));
    EXPECT_FALSE(inSheet(sheet, u"communityMapFilterOffers"_qs)->isVisible());
    ASSERT_TRUE(ui().click(inSheet(sheet, u"communityMapFilterApply"_qs)));
    ASSERT_TRUE(UiHarness::waitFor([&] { return !ui().openPopup(u"communityMapFilterSheet"_qs); }));
    EXPECT_FALSE(model->filters().showMarkets());
    EXPECT_FALSE(model->filters().showOffers());
    EXPECT_TRUE(model->filters().showRequests());
    EXPECT_TRUE(model->markers().isEmpty());
    // Gardens are on again and the herbal choice from the first round still applies, so 1 of 3
    // remains.
    ASSERT_EQ(model->clusters().size(), 1) << "only the herbal garden";

    // Markets on again with requests only: only the dark amber magnifiers.
    sheet = openSheet();
    ASSERT_TRUE(sheet);
    ASSERT_TRUE(ui().click(inSheet(sheet, u"communityMapFilterMarketsSwitch"_qs)));
    ASSERT_TRUE(ui().click(inSheet(sheet, u"communityMapFilterApply"_qs)));
    ASSERT_TRUE(UiHarness::waitFor([&] { return !ui().openPopup(u"communityMapFilterSheet"_qs); }));
    // Offers stayed cleared while markets were off, so of the two entries only the request
    // returns.
    ASSERT_EQ(model->markers().size(), 1);
    EXPECT_EQ(markersOfColour(QColor(0xFF, 0xA0, 0x00)), 1);
    EXPECT_EQ(markersOfColour(QColor(0xFF, 0xD5, 0x4F)), 0);
    EXPECT_TRUE(ui().errors().isEmpty()) << ui().errors().join(u'\n').toStdString();
}

TEST_F(CommunityMapFilterSheetTest, ResetChoosesTheDefaultsAndThePublicOnlySwitchKeepsItsState)
{
    // A private garden appears only with the public-only switch off, which makes the cluster count
    // reveal that switch's state.
    gardens.append(garden(4, east(9000), std::nullopt, u"private"_qs));
    ASSERT_TRUE(open({700, 900}));
    ASSERT_TRUE(waitLoaded());
    ASSERT_TRUE(ui().click(u"communityMapPublicButton"_qs));
    ASSERT_FALSE(model->publicOnly());
    // Set through the model without the sheet, so that Reset has something to undo.
    model->applyFilters(presentation::CommunityMapModel::filtersToValue({true, true, false, true, {GardenType::herbal}}));
    ASSERT_TRUE(model->hasActiveFilters());

    QObject *sheet = openSheet();
    ASSERT_TRUE(sheet);
    // Reset closes the sheet and takes effect by itself; Apply is not needed.
    ASSERT_TRUE(ui().click(inSheet(sheet, u"communityMapFilterReset"_qs)));
    ASSERT_TRUE(UiHarness::waitFor([&] { return !ui().openPopup(u"communityMapFilterSheet"_qs); }));
    EXPECT_EQ(model->filters(), domain::CommunityMapFilters());
    EXPECT_FALSE(model->publicOnly());
    // Four with the private garden; had Reset turned public-only back on, it would be three.
    EXPECT_EQ(model->clusters().size(), 4);
    EXPECT_EQ(model->markers().size(), 2);
}

TEST_F(CommunityMapFilterSheetTest, ChipsFollowTheThemesBrightness)
{
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        app::AppTheme::instance().setForcedDark(dark);
        // Makes openSheet() load a new page under the brightness just set, and with no choice left
        // from the pass before.
        model = nullptr;
        QObject *sheet = openSheet();
        ASSERT_TRUE(sheet);
        ASSERT_TRUE(ui().click(inSheet(sheet, u"communityMapTypeChip_woods"_qs)));
        QQuickItem *chosen = inSheet(sheet, u"communityMapTypeChip_woods"_qs);
        QQuickItem *other = inSheet(sheet, u"communityMapTypeChip_snack"_qs);
        ASSERT_TRUE(chosen && other);
        // The chip's background is an item of its own, so its colour is read in two property
        // steps.
        const auto background = [](QQuickItem *chip) {
            return chip->property("background").value<QQuickItem *>()->property("color").value<QColor>();
        };
        EXPECT_EQ(background(chosen), QColor(u"#4CAF50"_qs));
        EXPECT_EQ(background(other), dark ? QColor(u"#424242"_qs) : QColor(u"#EEEEEE"_qs));
        // Dark text is black at 87 % opacity, so the alpha is part of the comparison.
        EXPECT_EQ(other->property("labelColor").value<QColor>(), dark ? QColor(Qt::white) : QColor::fromRgbF(0, 0, 0, 0.87));
        // The hint changes as soon as one chip is chosen, before anything is applied.
        EXPECT_EQ(inSheet(sheet, u"communityMapFilterTypesHint"_qs)->property("text").toString(),
                  u"Only gardens of the chosen types are shown; gardens without a type are hidden."_qs);
        ui().screenshot(dark ? u"community-map-filter-chips-dark"_qs : u"community-map-filter-chips-light"_qs);
    }
}

} // namespace
