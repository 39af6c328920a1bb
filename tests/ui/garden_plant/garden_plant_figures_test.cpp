// The figures of a garden plant's page: season lists as the status box and the calendar
// read them, status lines, the growth curve's parameters, the firewood projection, the
// header values and the map info dialog's lines.
#include "garden_plant_fixture.h"
#include "domain/garden/display_code_helper.h"
#include "domain/plant/growth_model.h"
#include "presentation/garden_plant/garden_plant_figures.h"
#include "presentation/garden_plant/garden_plant_firewood_state.h"
#include "presentation/garden_plant/garden_plant_handle.h"
#include "presentation/garden_plant/growth_curve_chart.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace hortana::presentation::gardenplant;
using hortana::presentation::GardenPlantFirewoodState;
using hortana::presentation::GardenPlantHandle;
namespace fx = hortana::test::gardenplantui;
namespace domain = hortana::domain;

namespace {

// Builds a plant with just the season lists and, if given, an edibility rating. Without one the
// field stays unset, which differs from a rating of 0.
domain::Plant withSeasons(const char *blossom, const char *fruit, std::optional<double> edibility = std::nullopt)
{
    domain::PlantArgs args;
    args.blossom_months = QString::fromLatin1(blossom);
    args.harvestmonth_fruit = QString::fromLatin1(fruit);
    if (edibility)
        args.edibility_rating_zd = domain::Number(*edibility);
    return domain::Plant(7, u"Quitte"_qs, u"Cydonia oblonga"_qs, args);
}

// Joins the parts of each line without a separator, so spaces and brackets in the expected texts
// have to come from the parts themselves. The keys beginning with t stay untranslated.
QStringList texts(const QList<SeasonStatusLine> &lines)
{
    QStringList out;
    for (const auto &line : lines)
        out.append(line.parts.join(QString()));
    return out;
}

// The same text can mean different things to the two readers. For 3;4;5 the status box finds three
// phases, while the calendar sees one piece that is no number and shows nothing.
TEST(SeasonLists, StatusBoxSplitsAtCommasBlanksAndSemicolonsWhileTheCalendarSplitsAtCommasOnly)
{
    struct Case
    {
        const char *list;
        QList<int> statusPhases;
        QList<int> calendar;
    };
    // In the third list the calendar cuts out 3, then 4 ; x, which is no number, then 12, which it
    // leaves out. The status box also splits at the semicolon and therefore finds 3 and 4.
    const Case cases[] = {
        {"3;4;5", {3, 4, 5}, {}},
        {"3,4,5", {3, 4, 5}, {3, 4, 5}},
        {" 3 , 4 ; x, 12", {3, 4}, {3}},
        {"", {}, {}},
    };
    for (const Case &c : cases) {
        for (int phase = 0; phase < 10; ++phase)
            EXPECT_EQ(seasonListHolds(QString::fromLatin1(c.list), phase), c.statusPhases.contains(phase))
                << c.list << " phase " << phase;
        EXPECT_EQ(calendarSlots(QString::fromLatin1(c.list)), c.calendar) << c.list;
    }
    EXPECT_FALSE(seasonListHolds(std::nullopt, 0));
}

// A rating of 5 brings the fruiting line alone, a rating of 6 adds the harvest line. Out of season
// even a 9 gives no line, and blossom needs no rating.
TEST(SeasonStatus, FruitHarvestNamesTheFruitOnlyAboveEdibilityFive)
{
    EXPECT_EQ(texts(seasonStatusLines(withSeasons("", "4", 5.0), 4)), QStringList{u"🍎 tCURRENTLY_FRUITING"_qs});
    EXPECT_EQ(texts(seasonStatusLines(withSeasons("", "4", 6.0), 4)),
              (QStringList{u"🍎 tCURRENTLY_FRUITING"_qs, u"🌿 tREADY_FOR_HARVEST (tFRUIT)"_qs}));
    EXPECT_EQ(texts(seasonStatusLines(withSeasons("4", "", std::nullopt), 4)), QStringList{u"🌸 tCURRENTLY_BLOOMING"_qs});
    EXPECT_TRUE(seasonStatusLines(withSeasons("1", "2", 9.0), 4).isEmpty());
}

TEST(GrowthCurve, ParametersFollowTheGrowthRateAndLayer)
{
    struct Case
    {
        qint64 rate;
        const char *layer;
        double speed;
        double t0;
    };
    // The raw inflection is 6 divided by the rate and is then kept within limits set by the layer.
    // Rate 3 gives 6 / 3 = 2, raised to 5 for layer B; rate 7 without a layer keeps 6 / 7. Rate 0
    // ends at the upper limit, 50 for A and B and 10 for C or no layer, and -1 at the lower one, 5
    // for B, 3 for K and 0 without a layer.
    const Case cases[] = {
        {3, "B", 1.6, 5.0},  {0, "A", 1.2, 50.0}, {0, "B", 1.2, 50.0}, {0, "C", 1.2, 10.0}, {0, "", 1.2, 10.0},
        {-1, "B", 1.2, 5.0}, {-1, "K", 1.2, 3.0}, {-1, "", 1.2, 0.0},  {7, "", 2.0, 20.0 * 0.3 / 7.0},
    };
    for (const Case &c : cases) {
        const GrowthCurve curve = growthCurve(30, 6.0, c.rate, QString::fromLatin1(c.layer));
        ASSERT_TRUE(curve.valid);
        EXPECT_DOUBLE_EQ(curve.speedFactor, c.speed) << c.rate << c.layer;
        EXPECT_DOUBLE_EQ(curve.inflection, c.t0) << c.rate << c.layer;
        // The steepness comes from the maximum age of 30, as ln(30 + 1) / 30, times the speed
        // factor.
        EXPECT_DOUBLE_EQ(curve.rate, c.speed * std::log(31.0) / 30.0);
        // One point for each year from 0 to 30, both ends included, hence 31.
        EXPECT_EQ(curve.points.size(), 31);
        for (const QPointF &p : curve.points)
            EXPECT_TRUE(std::isfinite(p.y()));
    }
    // The raw value is kept beside the limited one: 2 here, although the curve itself uses 5.
    EXPECT_DOUBLE_EQ(growthCurve(30, 6.0, 3, u"B"_qs).rawInflection, 2.0);
    EXPECT_DOUBLE_EQ(growthCurve(30, 6.0, 7, u""_qs).rawInflection, 20.0 * 0.3 / 7.0);
    // The curve is scaled to start at 0 and to reach the full width of 6 m at the maximum age,
    // whatever the inflection.
    const GrowthCurve b = growthCurve(30, 6.0, 3, u"B"_qs);
    EXPECT_NEAR(b.points.first().y(), 0.0, 1e-9);
    EXPECT_NEAR(b.points.last().y(), 6.0, 1e-9);
}

TEST(GrowthCurve, MissingFiguresDrawNothingAndALargeCrownLiesAboveTheTop)
{
    // A curve needs a maximum age, a final width, a present crown and a present age. Each of these
    // four lines takes one of them away, and the result is marked invalid instead of holding empty
    // figures.
    EXPECT_FALSE(growthCurve(0, 6.0, 3, u"B"_qs).valid);
    EXPECT_FALSE(growthCurve(30, 0.0, 3, u"B"_qs).valid);
    EXPECT_FALSE(growthCurveFor(fx::gardenPlant(1, fx::tree(), std::nullopt), 2026).valid);
    EXPECT_FALSE(growthCurveFor(fx::gardenPlant(1, fx::tree(), 4.0, 1, std::nullopt), 2026).valid);

    const GrowthCurve curve = growthCurveFor(fx::gardenPlant(1, fx::tree(), 9.0), 2026);
    ASSERT_TRUE(curve.valid);
    // The vertical position is not held inside the chart. A crown wider than the axis gets a
    // negative y, above the top edge, and the caller has to expect that.
    EXPECT_LT(curvePosition(curve, curve.presentAge, curve.presentDiameter, 320, 200).y(), 0.0);
    // Ten of 80 years on a width of 320 lie at 10 / 80 × 320 = 40.
    EXPECT_DOUBLE_EQ(curvePosition(curve, curve.presentAge, curve.presentDiameter, 320, 200).x(), 10.0 / 80.0 * 320);
}

// The axes' ticks: round steps (1, 2 or 5 times a power of ten) that cut the axis into at
// most the given number of parts.
TEST(GrowthCurve, AxisTicksTakeRoundStepsOfAtMostTheGivenNumberOfParts)
{
    struct Case
    {
        double top;
        int most;
        double step;
    };
    // The step is the smallest round number not below top / most. 200 / 5 = 40 becomes 50, 111 / 5
    // = 22.2 also becomes 50, and 15 / 4 = 3.75 becomes 5. An exact hit such as 4 / 4 = 1 stays.
    // An axis of length 0 or with no parts gives 0, so a caller must not advance by the step
    // unchecked.
    const Case cases[] = {{200, 5, 50}, {80, 5, 20}, {111, 5, 50}, {15, 4, 5}, {4, 4, 1},
                          {2.5, 4, 1}, {0.4, 4, 0.1}, {7, 5, 2}, {0, 5, 0}, {10, 0, 0}};
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(hortana::presentation::GrowthCurveChart::tickStep(c.top, c.most), c.step)
            << c.top << " in at most " << c.most;
}

TEST(Firewood, ProjectionAtTheEdgesOfTheSlider)
{
    // Germinated 2016: ten years old in 2026.
    const domain::GardenPlant apple = fx::gardenPlant(1, fx::tree(), 4.0);
    EXPECT_EQ(firewoodStartAge(apple, 2026), 10);
    // The plus sign appears only for an age above the starting age; an equal one reads - 0.
    EXPECT_EQ(firewoodAgeLine(10, 10).join(QString()), u"tAGE: 10 (- 0 tYEARS)"_qs);
    EXPECT_EQ(firewoodAgeLine(13, 10).join(QString()), u"tAGE: 13 (+ 3 tYEARS)"_qs);
    EXPECT_EQ(firewoodAgeLine(4, 10).join(QString()), u"tAGE: 4 (- 6 tYEARS)"_qs);

    const FirewoodProjection last = projectFirewood(apple, 80, 2026);
    EXPECT_EQ(last.selectedAge, 80);
    // At 80, the end of the slider, no further year follows that wood could be gained in, so the
    // yearly growth is 0.
    EXPECT_DOUBLE_EQ(last.yearlyGrowthMwh, 0.0);
    EXPECT_GT(projectFirewood(apple, 20, 2026).yearlyGrowthMwh, 0.0);

    struct Case
    {
        qint64 ageMax;
        int divisions;
    };
    // The slider has one division per year but at most 100, so 250 years share 100 divisions while
    // 40 years keep 40.
    for (const Case c : {Case{250, 100}, Case{40, 40}, Case{100, 100}}) {
        domain::PlantArgs args;
        args.growtype = u"B"_qs;
        args.age_max = c.ageMax;
        const domain::GardenPlant gp = fx::gardenPlant(1, domain::Plant(1, u"Eiche"_qs, u"Quercus robur"_qs, args));
        EXPECT_EQ(projectFirewood(gp, 5, 2026).sliderDivisions, c.divisions) << c.ageMax;
    }

    // Without a crown the plant is projected from 1 m.
    const FirewoodProjection bare = projectFirewood(fx::gardenPlant(1, fx::tree(), std::nullopt), 10, 2026);
    const FirewoodProjection oneMetre = projectFirewood(fx::gardenPlant(1, fx::tree(), 1.0), 10, 2026);
    EXPECT_DOUBLE_EQ(bare.firewood, oneMetre.firewood);
    EXPECT_GT(bare.firewood, 0.0);
}

// A plant in a pot or one marked for removal still grows and is projected. One that is only an
// idea, is dead or has been moved elsewhere is not.
TEST(Firewood, OnlyLivingPlantsAreProjected)
{
    struct Case
    {
        domain::PlantStatus status;
        bool projects;
    };
    const Case cases[] = {
        {domain::PlantStatus::planted, true}, {domain::PlantStatus::inpot, true},
        {domain::PlantStatus::idea_of_removal, true}, {domain::PlantStatus::idea, false},
        {domain::PlantStatus::dead, false}, {domain::PlantStatus::transplanted, false},
    };
    for (const Case &c : cases) {
        domain::GardenPlant::Changes changes;
        changes.plantStatus = c.status;
        const domain::GardenPlant gp = fx::gardenPlant(1, fx::tree()).copyWith(changes);
        // The state receives a pointer to the handle. Declared first, the handle is destroyed last
        // and outlives the state.
        GardenPlantHandle handle(std::nullopt, gp);
        GardenPlantFirewoodState state;
        state.setPlant(&handle);
        EXPECT_EQ(state.projects(), c.projects) << int(c.status);
    }
}

TEST(GardenPlantHandle, HeaderFiguresWithoutAgeDiameterOrLatinName)
{
    domain::PlantArgs args;
    args.growtype = u"S"_qs;
    const domain::Plant bare(5, u"Holunder"_qs, QString(), args);
    GardenPlantHandle handle(std::nullopt, fx::gardenPlant(9, bare, std::nullopt, 1, std::nullopt));
    // Fixes the year, so the figures do not depend on the day the test runs.
    handle.setClock(2026, 4);
    // Missing figures turn into zeros with their usual decimals, not into empty texts.
    EXPECT_EQ(handle.ageYears(), 0);
    EXPECT_EQ(handle.areaText(), u"0.0"_qs);
    EXPECT_EQ(handle.valueText(), u"0.00"_qs);
    // Without a Latin name the common name gives the initials.
    EXPECT_EQ(handle.displayCode(), u"B-Ho-1"_qs);
    EXPECT_EQ(handle.fullName(), u"Holunder"_qs);
}

TEST(GardenPlantHandle, TheDisplayCodeIsTheOneOfTheMapAndThePdfs)
{
    const domain::GardenPlant a = fx::gardenPlant(1, fx::tree());
    const domain::GardenPlant b = fx::gardenPlant(2, fx::tree());
    // The plants are listed in reverse, yet the numbers follow the ids: plant 1 gets 1 and plant 2
    // gets 2. The code must not change when the list's order does.
    const domain::Garden g = fx::garden({b, a});
    EXPECT_EQ(GardenPlantHandle(g, a).displayCode(), u"B-Md-1"_qs);
    EXPECT_EQ(GardenPlantHandle(g, b).displayCode(), u"B-Md-2"_qs);
    // Compares with the helper's result for the whole garden, so the handle cannot drift away from
    // the codes computed there.
    EXPECT_EQ(GardenPlantHandle(g, b).displayCode(), domain::DisplayCodeHelper::computeAll(g.gardenPlants()).value(2));
    // Not among the garden's plants: number 1.
    EXPECT_EQ(GardenPlantHandle(g, fx::gardenPlant(3, fx::tree())).displayCode(), u"B-Md-1"_qs);
}

TEST(GardenPlantHandle, TreesShowFirewoodOnlyWithAKnownAgeAndEstimateTheirTrunk)
{
    // A crown of 0 and no year of germination: the age is unknown, so there is no firewood, but
    // height and trunk still get a line. The trunk estimate for a crown of 0 is 0 cm.
    GardenPlantHandle noAge(std::nullopt, fx::gardenPlant(1, fx::tree(), 0.0, 1, std::nullopt));
    noAge.setClock(2026, 4);
    EXPECT_FALSE(noAge.showsFirewood());
    const QVariantList figures = noAge.vegetativeFigures();
    ASSERT_EQ(figures.size(), 4);
    EXPECT_TRUE(figures[2].toStringList().join(QString()).startsWith(u"tBHD: 0cm ("_qs));
    // The height estimate uses age 1.
    const double atAgeOne = domain::GrowthModel::estimatedHeightFromGP(1, fx::tree(), 0.0);
    // An unknown age is 0 in the header but counts as 1 in the estimate, so the third part of the
    // height line must match the model's value for age 1.
    EXPECT_EQ(figures[1].toStringList()[2], shortestText(atAgeOne));

    GardenPlantHandle aged(std::nullopt, fx::gardenPlant(1, fx::tree(), 4.0, 1, 2016));
    aged.setClock(2026, 4);
    EXPECT_TRUE(aged.showsFirewood());
}

// Turns the dialog's lines, each a map with a list of parts, into plain texts. As in texts(),
// nothing is put between the parts.
QStringList joinedLines(const GardenPlantHandle &handle)
{
    QStringList out;
    for (const QVariant &line : handle.mapInfoLines())
        out.append(line.toMap().value(u"parts"_qs).toStringList().join(QString()));
    return out;
}

// Builds a pear with a catalogue price of 2.6 per kg and, if given, a price of its own on the
// garden plant. No yield and a yield of 0 remain different inputs, which the dialog treats
// differently.
domain::GardenPlant yielding(std::optional<double> tonnesPerHectare, qint64 copies, std::optional<double> harvestPrice)
{
    domain::PlantArgs args;
    args.growtype = u"B"_qs;
    args.width = domain::Number(6.0);
    args.height = domain::Number(8.0);
    args.price_per_kg = domain::Number(2.6);
    if (tonnesPerHectare)
        args.harvest_ton_per_ha = QString::number(*tonnesPerHectare);
    domain::GardenPlant gp = fx::gardenPlant(1, domain::Plant(3, u"Birne"_qs, u"Pyrus communis"_qs, args), 2.0, copies);
    domain::GardenPlant::Changes changes;
    if (harvestPrice)
        changes.harvestPricePerKg = domain::Number(*harvestPrice);
    return gp.copyWith(changes);
}

// Looks for single lines instead of comparing the whole dialog, so other lines may change without
// touching this test.
TEST(MapInfoDialog, YieldPriceCopiesAndTrunkLines)
{
    GardenPlantHandle single(std::nullopt, yielding(20.0, 1, 3.5));
    const QStringList one = joinedLines(single);
    EXPECT_TRUE(one.contains(u" (tPRICE_PER_KG: 3.5€/kg)"_qs)) << one.join(u'|').toStdString();
    EXPECT_EQ(one.filter(u"tFOR_ALL_COPIES"_qs).size(), 0);
    // Money at the catalogue's 2.6 rounded to 3.
    const double perPlant = std::round(single.gardenPlant().yieldByAreaPerPlant().value_or(0));
    // The yield is rounded to whole kilograms before it is multiplied, so the expected sum has to
    // be built in the same order.
    EXPECT_TRUE(one.first().endsWith(u" = "_qs + QString::number(perPlant * 3, 'f', 0) + u"€"_qs)) << one.first().toStdString();
    // A crown of 2 m without trunk: 1.6 × 2^1.15 = 3.55, shown as 4 cm.
    EXPECT_EQ(one.filter(u"0.5* (4cmtBHD"_qs).size(), 1) << one.join(u'|').toStdString();

    GardenPlantHandle two(std::nullopt, yielding(20.0, 2, std::nullopt));
    // With two copies both the yield and the money appear a second time for all copies together;
    // with one copy these lines are left out.
    EXPECT_EQ(joinedLines(two).filter(u"tFOR_ALL_COPIES"_qs).size(), 2);

    // Without a yield in the catalogue the dialog leaves out both the price and the notice. The
    // notice belongs to a yield that is given and is 0.
    GardenPlantHandle none(std::nullopt, yielding(std::nullopt, 1, std::nullopt));
    EXPECT_TRUE(joinedLines(none).filter(u"tNO_YIELD_INFO"_qs).isEmpty());
    EXPECT_TRUE(joinedLines(none).filter(u"tPRICE_PER_KG"_qs).isEmpty());
    GardenPlantHandle zero(std::nullopt, yielding(0.0, 1, std::nullopt));
    EXPECT_EQ(joinedLines(zero).filter(u"tNO_YIELD_INFO"_qs).size(), 1);
}

} // namespace
