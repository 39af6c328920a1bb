// The figures of a garden, read as a gardener reads them on the gardens page and the garden's
// page: its size and its plants, counted and by type, agree wherever they show.
#include "journeys/journey_fixture.h"

#include <QQuickItem>
#include <QRegularExpression>

using hortana::test::Journey;
using hortana::test::UiHarness;

namespace {

class GardenFiguresJourney : public hortana::test::JourneyTest
{
protected:
    // The numbers on the visible tiles of a plants-by-type row, the staple crops' tile apart
    // (it shows plants of the type tiles again), added up.
    static int typeTilesSum(QQuickItem *row)
    {
        int sum = 0;
        QList<QQuickItem *> items{row};
        while (!items.isEmpty()) {
            QQuickItem *item = items.takeLast();
            if (!item || !item->isVisible())
                continue;
            if (item->objectName().startsWith(u"plantTypeTile_"_qs))
                sum += item->property("count").toInt();
            items.append(item->childItems());
        }
        return sum;
    }
    static QString textOf(Journey &journey, const QString &name)
    {
        QObject *object = journey.ui().object(name);
        return object ? object->property("text").toString() : QString();
    }
};

} // namespace

// The demo garden's seven plants (nine copies, five of them living) and its boundary of
// 1199.34 m²: the gardens list counts all seven, as its plants-by-type panel and the garden
// page's summary do; the size row, the size editor and the position's boundary read the same
// whole square metres.
TEST_F(GardenFiguresJourney, TheGardensSizeAndPlantsByTypeReadTheSameOnEveryPage)
{
    const OwnAccount account = ownAccount(u"garden-figures"_qs);
    Journey journey(env(), u"garden-figures"_qs);
    openGardensPage(journey, account.user.email, account.user.password);
    if (HasFatalFailure())
        return;
    // The list view (the home page's avatar menu), then the gardens list's item with its count
    // and, expanded, its plants by type.
    ASSERT_TRUE(journey.click(u"Start"_qs));
    ASSERT_TRUE(journey.click(u"dropMenuButton"_qs));
    ASSERT_TRUE(journey.click(u"List view"_qs));
    ASSERT_TRUE(journey.click(u"Gardens"_qs));
    ASSERT_TRUE(journey.expectPage(u"gardenPages"_qs));
    const QString item = u"gardenListItem_"_qs + QString::number(account.demoGardenId);
    ASSERT_TRUE(journey.expectVisible(item));
    const QString count = u"gardenListItemCount"_qs;
    ASSERT_TRUE(UiHarness::waitFor([&] {
        return UiHarness::visualChild(journey.ui().item(item), count)->property("text").toString() == u"7 (9) Plants"_qs;
    })) << UiHarness::visualChild(journey.ui().item(item), count)->property("text").toString().toStdString();
    // A list of few gardens shows them open; a closed one opens with its arrow.
    QObject *arrow = UiHarness::visualChild(journey.ui().item(item), u"gardenListItemExpand"_qs);
    ASSERT_NE(arrow, nullptr);
    if (arrow->property("text").toString() == u"expand_more"_qs) {
        ASSERT_TRUE(journey.click(u"gardenListItemExpand"_qs));
    }
    ASSERT_TRUE(journey.expectVisible(u"gardenListItemExpanded"_qs));
    QQuickItem *expanded = UiHarness::visualChild(journey.ui().item(item), u"gardenListItemExpanded"_qs);
    ASSERT_NE(expanded, nullptr);
    EXPECT_TRUE(UiHarness::waitFor([&] { return typeTilesSum(expanded) == 7; }))
        << "the list's plants by type add up to " << typeTilesSum(expanded);
    journey.screenshot(u"list-item"_qs);

    // The garden's summary: the same seven plants by type, and its size.
    ASSERT_TRUE(journey.click(u"Demo-Waldgarten"_qs));
    ASSERT_TRUE(journey.expectPage(u"gardenDetailPage"_qs));
    ASSERT_TRUE(journey.click(u"Garden planning"_qs));
    ASSERT_TRUE(journey.click(u"Summary"_qs));
    ASSERT_TRUE(journey.expectVisible(u"gardenPlantsByType"_qs));
    EXPECT_TRUE(UiHarness::waitFor([&] { return typeTilesSum(journey.ui().item(u"gardenPlantsByType"_qs)) == 7; }))
        << "the summary's plants by type add up to " << typeTilesSum(journey.ui().item(u"gardenPlantsByType"_qs));
    ASSERT_TRUE(journey.expectVisible(u"gardenSizeRow"_qs));
    QObject *sizeRow = journey.ui().object(u"gardenSizeRow"_qs);
    ASSERT_NE(sizeRow, nullptr);
    const QString size = sizeRow->property("value").toString();
    EXPECT_EQ(size, u"1199 m²"_qs) << "the boundary's 1199.34 m² in whole square metres";
    journey.screenshot(u"summary"_qs);

    // The size editor opens at the size the row reads.
    ASSERT_TRUE(journey.click(u"gardenSizeRow"_qs));
    ASSERT_TRUE(journey.expectVisible(u"sizeEditValue"_qs));
    EXPECT_EQ(textOf(journey, u"sizeEditValue"_qs), size);
    journey.screenshot(u"size-editor"_qs);
    ASSERT_TRUE(journey.click(u"Cancel"_qs));
    ASSERT_TRUE(UiHarness::waitFor([&] { return journey.reachable(u"sizeEditValue"_qs) == nullptr; }));

    // The position's boundary gives the garden the same size.
    ASSERT_TRUE(scrollGardenPageTo(journey, u"positionTile"_qs));
    ASSERT_TRUE(journey.click(u"positionTile"_qs));
    ASSERT_TRUE(scrollGardenPageTo(journey, u"boundaryFigures"_qs));
    EXPECT_TRUE(textOf(journey, u"boundaryFigures"_qs).endsWith(u"Area: "_qs + size))
        << textOf(journey, u"boundaryFigures"_qs).toStdString();
    journey.screenshot(u"position"_qs);
    EXPECT_TRUE(journey.ui().errors().isEmpty()) << journey.ui().errors().join(u'\n').toStdString();
}

// The demo garden's food and heating, as its dashboard adds them up from the catalogue's
// yields and wood: the apple (28.27 m² of crown at 20 t/ha, 56.54 kg), the three currants
// (5.30 m² at 10 t/ha, 5.30 kg) and the hazel in its pot (12.57 m² at 2.5 t/ha, 3.14 kg) give
// 65.0 kg a year and, at their energy a gram, 52,104 kcal: 26 days of one person's food. Their
// wood (with the hornbeam hedge) holds about 2000 kWh a stacked cubic metre.
TEST_F(GardenFiguresJourney, TheSelfSufficiencyAndHeatingFiguresAddUpThePlantsYieldsAndWood)
{
    Journey journey(env(), u"garden-food"_qs);
    openOwnDemoGarden(journey);
    if (HasFatalFailure())
        return;
    openSelfSufficiencyTile(journey);
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(scrollGardenPageTo(journey, u"foodCoverage"_qs));
    QObject *fruit = journey.ui().object(u"fruitWeight"_qs);
    ASSERT_NE(fruit, nullptr);
    EXPECT_EQ(fruit->property("rating").toString(), u"65.0 kg"_qs);
    EXPECT_EQ(textOf(journey, u"foodCoverage"_qs), u"Feeds one person for 3 weeks 5 days"_qs);
    journey.screenshot(u"food"_qs);

    ASSERT_TRUE(scrollGardenPageTo(journey, u"heatingTile"_qs));
    ASSERT_TRUE(journey.click(u"heatingTile"_qs));
    ASSERT_TRUE(scrollGardenPageTo(journey, u"stockText"_qs));
    // "0.16 m³ of firewood hold 310 kWh: 1.6 % of the yearly demand, ...": each figure follows
    // from the one before it.
    const QString stock = textOf(journey, u"stockText"_qs);
    const QRegularExpression figures(uR"(^([\d.]+) m³ of firewood hold (\d+) kWh: ([\d.]+) % of the yearly demand)"_qs);
    const QRegularExpressionMatch match = figures.match(stock);
    ASSERT_TRUE(match.hasMatch()) << stock.toStdString();
    const double cubicMetres = match.captured(1).toDouble();
    const double kwh = match.captured(2).toDouble();
    const double percent = match.captured(3).toDouble();
    EXPECT_NEAR(cubicMetres, 0.16, 0.005) << stock.toStdString();
    EXPECT_NEAR(kwh / cubicMetres, 1950, 100) << "kWh a stacked cubic metre: " << stock.toStdString();
    EXPECT_NEAR(percent, kwh / 20000 * 100, 0.051) << "of the 20,000 kWh a year: " << stock.toStdString();
    journey.screenshot(u"heating"_qs);
    EXPECT_TRUE(journey.ui().errors().isEmpty()) << journey.ui().errors().join(u'\n').toStdString();
}
