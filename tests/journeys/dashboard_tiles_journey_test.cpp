// The tiles of a garden's dashboard, read as a gardener reads them at a desktop's and at a
// phone's width: the fruit weight beside its picture, the heating figures whole, a feature's
// plants dialog that gives way to the plant it opens, and a blossom bar that says when it has
// nothing to show.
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
    ASSERT_TRUE(journey.click(u"Garden planning"_qs));
    ASSERT_TRUE(scrollGardenPageTo(journey, u"selfSufficiencyTile"_qs));
    ASSERT_TRUE(journey.click(u"selfSufficiencyTile"_qs));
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

INSTANTIATE_TEST_SUITE_P(Widths, DashboardTilesJourney,
                         ::testing::Values(hortana::test::wideWindow, hortana::test::narrowWindow),
                         [](const auto &info) { return std::string(info.param.label); });
