// The legend of a plant's pictograms, opened from the plant of the day's details: every picture
// is there (the pollination ones too) and every item shows whole, at a desktop and a phone width.
#include "journeys/journey_fixture.h"

#include <QQuickItem>

using hortana::test::Journey;

namespace {

// Each width runs as a test of its own: GetParam() supplies the window's size, and its label keeps
// the journeys' names apart.
class PlantLegendJourney : public hortana::test::JourneyTest, public ::testing::WithParamInterface<hortana::test::JourneyWidth>
{
};

} // namespace

TEST_P(PlantLegendJourney, EveryPictureShowsAndNoItemIsCutOff)
{
    Journey journey(env(), u"plant-legend-%1"_qs.arg(QString::fromLatin1(GetParam().label)), {.size = GetParam().size});
    ASSERT_TRUE(journey.signIn(env().demoEmail, env().demoPassword));
    ASSERT_TRUE(journey.click(u"helpTourSkip"_qs));
    ASSERT_TRUE(journey.click(u"plantCardName"_qs));
    ASSERT_TRUE(journey.expectPage(u"detailsPage"_qs));
    ASSERT_TRUE(journey.click(u"helpTourSkip"_qs));
    acceptDisclaimer(journey);
    ASSERT_TRUE(journey.click(u"legendButton"_qs));
    ASSERT_TRUE(journey.expectPopup(u"legendPopup"_qs));
    journey.screenshot(u"legend"_qs);

    QQuickItem *scroller = journey.ui().item(u"legendScroller"_qs);
    ASSERT_NE(scroller, nullptr);
    // As wide as the scroller's viewport but as tall as its whole content, so an item that needs
    // scrolling to still counts as whole, while one sticking out sideways does not.
    const QRectF shown = scroller->mapRectToScene(QRectF(0, 0, scroller->width(), scroller->property("contentHeight").toDouble()));
    // Walks the item tree breadth first, `root` included, and keeps hidden items too, so the count
    // further down does not depend on visibility.
    const auto below = [](QQuickItem *root, const QString &prefix) {
        QList<QQuickItem *> found;
        QList<QQuickItem *> pending{root};
        while (!pending.isEmpty()) {
            QQuickItem *item = pending.takeFirst();
            if (item->objectName().startsWith(prefix))
                found << item;
            pending.append(item->childItems());
        }
        return found;
    };
    int items = 0;
    for (QQuickItem *item : below(scroller, u"legendItem_"_qs)) {
        ++items;
        SCOPED_TRACE(item->objectName().toStdString());
        const QList<QQuickItem *> pictures = below(item, u"legendPicture"_qs);
        // Must stop the test here, since first() below needs a non-empty list.
        ASSERT_EQ(pictures.size(), 1);
        EXPECT_FALSE(pictures.first()->property("unavailable").toBool()) << pictures.first()->property("path").toString().toStdString();
        EXPECT_TRUE(shown.contains(item->mapRectToScene(QRectF(0, 0, item->width(), item->height()))));
    }
    // 28 in all. Without this count a legend with no items would pass, as the loop would check
    // nothing.
    EXPECT_EQ(items, 4 + 9 + 4 + 5 + 6);
    EXPECT_TRUE(journey.ui().errors().isEmpty()) << journey.ui().errors().join(u'\n').toStdString();
}

// The label becomes the end of the test's name, so it must be unique and hold only letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Widths, PlantLegendJourney, ::testing::Values(hortana::test::wideWindow, hortana::test::narrowWindow),
                         [](const auto &info) { return std::string(info.param.label); });
