// The tiles of a garden's dashboard, read as a gardener reads them at a desktop's and at a
// phone's width: the fruit weight beside its picture, the heating figures whole, a feature's
// plants dialog that gives way to the plant it opens, a blossom bar that says when it has
// nothing to show, and the garden's animals added, opened and edited from the food view.
#include "journeys/journey_fixture.h"

#include <QQuickItem>
#include <QQuickWindow>

using hortana::test::Journey;
using hortana::test::JourneyWidth;
using hortana::test::UiHarness;

namespace {

class DashboardTilesJourney : public hortana::test::JourneyTest, public ::testing::WithParamInterface<JourneyWidth>
{
protected:
    [[nodiscard]] static Journey::Options atWidth() { return {.size = GetParam().size}; }
    [[nodiscard]] static QString named(const char *journey)
    {
        return QString::fromLatin1(journey) + u'-' + QString::fromLatin1(GetParam().label);
    }
    static QQuickItem *descendant(QQuickItem *root, const QString &name)
    {
        QList<QQuickItem *> items{root};
        while (!items.isEmpty()) {
            QQuickItem *item = items.takeFirst();
            if (item != root && item->objectName() == name)
                return item;
            items.append(item->childItems());
        }
        return nullptr;
    }
    // Along the garden's page until `control` shows whole: the wheel goes on a notch at a time
    // while its bottom lies below the page's.
    static bool scrollUntilWhole(Journey &journey, const QString &control)
    {
        if (!scrollGardenPageTo(journey, control))
            return false;
        return UiHarness::waitFor([&] {
            auto *scroll = qobject_cast<QQuickItem *>(journey.ui().object(u"gardenDetailScroll"_qs));
            QQuickItem *target = journey.reachable(control);
            if (!scroll || !target || scroll->property("moving").toBool())
                return false;
            const double bottom = target->mapToItem(scroll, QPointF(0, target->height())).y();
            if (bottom <= scroll->height())
                return true;
            (void)journey.wheel(u"gardenDetailScroll"_qs, -1, QPointF(4, scroll->height() / 2));
            return false;
        }, Journey::stepTimeoutMs);
    }
    // Every shown text under `root` that is elided, or whose letters run past the window's
    // right edge, described.
    static QStringList cutTexts(QQuickItem *root)
    {
        QStringList cut;
        QList<QQuickItem *> items{root};
        while (!items.isEmpty()) {
            QQuickItem *item = items.takeFirst();
            if (!item->isVisible())
                continue;
            items.append(item->childItems());
            if (!item->inherits("QQuickText"))
                continue;
            const QString text = item->property("text").toString();
            const double painted = std::min(item->width(), item->property("contentWidth").toDouble());
            const QRectF shown = item->mapRectToScene(QRectF(0, 0, painted, item->height()));
            if (item->property("truncated").toBool())
                cut << u"\"%1\" is elided"_qs.arg(text);
            else if (!text.isEmpty() && shown.right() > item->window()->width() + 0.5)
                cut << u"\"%1\" runs past the window's edge"_qs.arg(text);
        }
        return cut;
    }
    // The titles of the food view's animal rows.
    static QStringList rowTitles(Journey &journey)
    {
        QStringList titles;
        for (QQuickItem *title : journey.ui().items(u"animalTitle"_qs))
            if (title->isVisible())
                titles << title->property("text").toString();
        return titles;
    }
    // Replaces what the field holds, as a person selects it all and types.
    static ::testing::AssertionResult retype(Journey &journey, const QString &field, const QString &text)
    {
        if (auto clicked = journey.click(field); !clicked)
            return clicked;
        journey.key(Qt::Key_A, Qt::ControlModifier);
        journey.key(Qt::Key_Delete);
        journey.type(text);
        return ::testing::AssertionSuccess();
    }
};

} // namespace

// The self-sufficiency tile of the demo garden: "65.0 kg" under the apple it weighs, not
// printed across it, and the heating tile's slider, demand and figures each whole.
TEST_P(DashboardTilesJourney, TheFruitWeightStandsUnderItsPictureAndTheHeatingTileShowsWhole)
{
    Journey journey(env(), named("dashboard-food"), atWidth());
    openOwnDemoGarden(journey);
    if (HasFatalFailure())
        return;
    openSelfSufficiencyTile(journey);
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(scrollGardenPageTo(journey, u"fruitWeight"_qs));
    ASSERT_TRUE(journey.expectWhole(u"fruitWeight"_qs));
    QQuickItem *weight = journey.reachable(u"fruitWeight"_qs);
    ASSERT_NE(weight, nullptr);
    QQuickItem *text = descendant(weight, u"ratingText"_qs);
    QQuickItem *picture = descendant(weight, u"ratingPictogram"_qs);
    ASSERT_TRUE(text && picture);
    EXPECT_EQ(text->property("text").toString(), u"65.0 kg"_qs);
    const QRectF textRect = text->mapRectToScene(QRectF(0, 0, text->width(), text->height()));
    const QRectF pictureRect = picture->mapRectToScene(QRectF(0, 0, picture->width(), picture->height()));
    EXPECT_GE(textRect.top(), pictureRect.bottom() - 0.5) << "the weight lies over its picture";
    EXPECT_TRUE(cutTexts(weight).isEmpty()) << cutTexts(weight).join(u", "_qs).toStdString();
    journey.screenshot(u"fruit-weight"_qs);

    ASSERT_TRUE(scrollGardenPageTo(journey, u"heatingTile"_qs));
    ASSERT_TRUE(journey.click(u"heatingTile"_qs));
    for (const QString &part : {u"heatingDemandSlider"_qs, u"heatingDemandValue"_qs, u"stockText"_qs}) {
        SCOPED_TRACE(part.toStdString());
        ASSERT_TRUE(scrollUntilWhole(journey, part));
        EXPECT_TRUE(journey.expectWhole(part));
    }
    QQuickItem *heating = journey.reachable(u"heatingTile"_qs);
    ASSERT_NE(heating, nullptr);
    EXPECT_TRUE(cutTexts(heating).isEmpty()) << cutTexts(heating).join(u", "_qs).toStdString();
    journey.screenshot(u"heating"_qs);
    EXPECT_TRUE(journey.ui().errors().isEmpty()) << journey.ui().errors().join(u'\n').toStdString();
}

// The other uses' "Tool handles": its dialog lists plants with the use, and the plant picked
// there shows its page with the dialog gone, not behind it.
TEST_P(DashboardTilesJourney, APlantPickedInTheToolHandlesDialogShowsItsPageInFront)
{
    Journey journey(env(), named("dashboard-handles"), atWidth());
    openOwnDemoGarden(journey);
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(journey.click(u"Garden planning"_qs));
    ASSERT_TRUE(scrollGardenPageTo(journey, u"selfSufficiencyTile"_qs));
    ASSERT_TRUE(journey.click(u"selfSufficiencyTile"_qs));
    ASSERT_TRUE(scrollGardenPageTo(journey, u"featureIcon_handles"_qs));
    ASSERT_TRUE(journey.click(u"featureIcon_handles"_qs));
    ASSERT_TRUE(journey.expectPopup(u"featurePlantsDialog"_qs));
    QObject *dialog = journey.ui().openPopup(u"featurePlantsDialog"_qs);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->property("title").toString(), u"Tool handles"_qs);
    journey.screenshot(u"handles-dialog"_qs);

    ASSERT_TRUE(journey.click(u"catalogueTile"_qs));
    ASSERT_TRUE(journey.expectPage(u"detailsPageWithPageView"_qs));
    EXPECT_TRUE(UiHarness::waitFor([&] { return journey.ui().openPopupNames().isEmpty(); }, Journey::stepTimeoutMs))
        << journey.ui().openPopupNames().join(u", "_qs).toStdString();
    // Nothing of the dialog lies over the page: its first-visit tour and then its back arrow
    // take the next clicks.
    ASSERT_TRUE(journey.click(u"helpTourSkip"_qs));
    acceptDisclaimer(journey);
    journey.screenshot(u"plant-page"_qs);
    ASSERT_TRUE(journey.click(u"detailsBack"_qs));
    ASSERT_TRUE(journey.expectPage(u"gardenDetailPage"_qs));
    journey.screenshot(u"back-on-the-garden"_qs);
}

// A new garden has no plants and so no blossom colours: its calendar's blossom bar says so
// instead of showing an empty box.
TEST_P(DashboardTilesJourney, ANewGardensBlossomBarSaysItKnowsNoColours)
{
    const OwnAccount account = ownAccount(named("dashboard-blossoms"));
    Journey journey(env(), named("dashboard-blossoms"), atWidth());
    openGardensPage(journey, account.user.email, account.user.password);
    if (HasFatalFailure())
        return;
    createQuickGarden(journey, u"Blumenwiese"_qs);
    if (HasFatalFailure())
        return;
    // The planning guide folded, as it takes the wheel where it shows.
    ASSERT_TRUE(journey.click(u"Garden planning"_qs));
    ASSERT_TRUE(scrollGardenPageTo(journey, u"calendarTile"_qs));
    ASSERT_TRUE(journey.click(u"calendarTile"_qs));
    ASSERT_TRUE(scrollUntilWhole(journey, u"blossomBarFrame"_qs));
    ASSERT_TRUE(journey.expectWhole(u"noBlossomColours"_qs));
    QQuickItem *none = journey.reachable(u"noBlossomColours"_qs);
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->property("text").toString(), u"No blossom colours known"_qs);
    EXPECT_TRUE(cutTexts(none).isEmpty()) << cutTexts(none).join(u", "_qs).toStdString();
    journey.screenshot(u"blossom-bar"_qs);
}

// A gardener keeps animals from the garden's dashboard: the food view's add button opens the
// animal picker, a chicken picked there opens the animal dialog, the group it builds is stored
// whole (its product overrides in the row) and listed; its row opens the group's page, whose
// "Add note" opens the note editor for the group, and where an edit is saved and shows in the
// list once the page is left.
TEST_P(DashboardTilesJourney, AChickenPickedOnTheDashboardIsStoredWholeListedOpenedAndEdited)
{
    Journey journey(env(), named("garden-animals"), atWidth());
    // Its own name at each width: the two journeys may run at once on one cloud.
    const QString nickname = u"Hof hens "_qs + QString::fromLatin1(GetParam().label);
    openOwnDemoGarden(journey);
    if (HasFatalFailure())
        return;
    openSelfSufficiencyTile(journey);
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(scrollGardenPageTo(journey, u"includeAnimalsSwitchControl"_qs));
    ASSERT_TRUE(journey.click(u"includeAnimalsSwitchControl"_qs));
    ASSERT_TRUE(journey.expectVisible(u"noAnimalsYet"_qs));

    ASSERT_TRUE(journey.click(u"addAnimalButton"_qs));
    ASSERT_TRUE(journey.expectPopup(u"animalPickerSheet"_qs));
    ASSERT_TRUE(journey.expectVisible(u"Chicken"_qs));
    journey.screenshot(u"picker"_qs);
    ASSERT_TRUE(journey.click(u"Chicken"_qs));
    ASSERT_TRUE(journey.expectPopup(u"addGardenAnimalDialog"_qs));
    ASSERT_TRUE(journey.type(u"nicknameFieldInput"_qs, nickname));
    ASSERT_TRUE(retype(journey, u"countFieldInput"_qs, u"3"_qs));
    journey.screenshot(u"dialog"_qs);
    ASSERT_TRUE(journey.click(u"addGardenAnimalButton"_qs));

    ASSERT_TRUE(UiHarness::waitFor([&] { return rowTitles(journey).contains(u"3× "_qs + nickname); }, Journey::stepTimeoutMs))
        << rowTitles(journey).join(u", "_qs).toStdString();
    // The whole record is in the row: the catalogue's eggs as the group's own amount and price.
    const QString row = u"FROM gardenanimals WHERE nickname = '%1'"_qs.arg(nickname);
    const QString overrides = sqlValue(u"SELECT product_overrides::text "_qs + row);
    EXPECT_TRUE(overrides.contains(u"\"eggs\""_qs)) << overrides.toStdString();
    EXPECT_TRUE(overrides.contains(u"250"_qs)) << overrides.toStdString();
    EXPECT_EQ(sqlValue(u"SELECT own_labor_minutes_per_year "_qs + row), u"300"_qs);
    journey.screenshot(u"listed"_qs);

    ASSERT_TRUE(journey.click(u"3× "_qs + nickname));
    ASSERT_TRUE(journey.expectPage(u"gardenAnimalDetailPage"_qs));
    ASSERT_TRUE(journey.expectVisible(u"gardenAnimalValue_tNET"_qs));
    EXPECT_EQ(journey.ui().item(u"gardenAnimalTitle"_qs)->property("text").toString(), nickname);
    journey.screenshot(u"page"_qs);
    // "Add note" opens the note editor for the garden and the group; its back arrow returns here.
    ASSERT_TRUE(journey.click(u"gardenAnimalAddNote"_qs));
    ASSERT_TRUE(journey.expectPage(u"noteEditPage"_qs));
    QQuickItem *editor = journey.ui().item(u"noteEditPage"_qs);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->property("routeArgs").toMap().value(u"initialGardenId"_qs).toString(),
              sqlValue(u"SELECT garden_id FROM gardenanimals WHERE nickname = '%1'"_qs.arg(nickname)));
    EXPECT_EQ(editor->property("routeArgs").toMap().value(u"initialGardenanimalId"_qs).toString(),
              sqlValue(u"SELECT id FROM gardenanimals WHERE nickname = '%1'"_qs.arg(nickname)));
    journey.screenshot(u"note"_qs);
    ASSERT_TRUE(journey.click(u"noteEditBack"_qs));
    ASSERT_TRUE(journey.expectPage(u"gardenAnimalDetailPage"_qs));
    ASSERT_TRUE(journey.click(u"gardenAnimalEdit"_qs));
    ASSERT_TRUE(journey.expectPopup(u"addGardenAnimalDialog"_qs));
    ASSERT_TRUE(retype(journey, u"countFieldInput"_qs, u"5"_qs));
    ASSERT_TRUE(journey.click(u"addGardenAnimalButton"_qs));
    ASSERT_TRUE(UiHarness::waitFor([&] {
        QQuickItem *count = journey.reachable(u"gardenAnimalValue_tCOUNT"_qs);
        return count && count->property("text").toString() == u"5"_qs;
    }, Journey::stepTimeoutMs));
    journey.screenshot(u"edited"_qs);

    ASSERT_TRUE(journey.click(u"gardenAnimalBack"_qs));
    ASSERT_TRUE(UiHarness::waitFor([&] { return rowTitles(journey).contains(u"5× "_qs + nickname); }, Journey::stepTimeoutMs))
        << rowTitles(journey).join(u", "_qs).toStdString();
    EXPECT_TRUE(journey.ui().errors().isEmpty()) << journey.ui().errors().join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Widths, DashboardTilesJourney,
                         ::testing::Values(hortana::test::wideWindow, hortana::test::narrowWindow),
                         [](const auto &info) { return std::string(info.param.label); });
