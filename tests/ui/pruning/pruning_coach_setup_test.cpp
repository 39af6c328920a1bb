// How a coach run starts: the plant found among the loaded gardens gives its kind, mode,
// garden and phase, anything else the fruit-tree tables with the route's mode; the cut of
// each phase, the steps and the title of the run that follows.
#include "domain/garden/garden_plant_with_plant.h"
#include "domain/pruning/pruning_step_tables.h"
#include "presentation/pruning/pruning_coach_setup.h"
#include "services/statistics/season_slots.h"

#include <gtest/gtest.h>

namespace hortana::test {
namespace coach_setup_cases {

using domain::PruningCoachKind;
using domain::PruningCutType;
using domain::PruningMode;
using presentation::ResolvedCoach;

// The germination years and the dates handed to the coach both hang on this year, so a tree
// planted in thisYear - 2 is two years old whatever day the test runs.
constexpr int thisYear = 2026;

// The plants differ in id, garden, growth type, germination year and edibility; the species stays
// the same. With the default edibility of 8.0 a "B" plant counts as a fruit tree in the cases
// below, while 2.0 makes it a simple tree.
domain::GardenPlant tree(qint64 id, qint64 gardenId, const char *growtype, qint64 germYear, double edibility = 8.0)
{
    domain::PlantArgs args;
    args.growtype = QString::fromLatin1(growtype);
    args.edibility_rating_zd = domain::Number(edibility);
    domain::GardenPlant::Fields f;
    f.id = id;
    f.gardenId = gardenId;
    f.plant = domain::Plant(7, u"Apfel"_qs, u"Malus domestica"_qs, args);
    f.germYear = germYear;
    return domain::GardenPlant(f);
}

// Each plant carries a garden id of its own besides the list it sits in. Nothing here brings the
// two into line, so a caller must pass the same id to garden() and to its tree() calls.
domain::Garden garden(qint64 id, QList<domain::GardenPlant> plants)
{
    domain::Garden::Fields f;
    f.id = id;
    f.name = u"Garden %1"_qs.arg(id);
    f.gardenPlants = std::move(plants);
    return domain::Garden(f);
}

// Garden 3: a young fruit tree (31), an old one (32) and an old tree of little edibility
// (33); garden 8: a shrub (81) and a second plant with id 31, which the first match hides.
const services::LoadedGardens gardens = QList<domain::Garden>{
    garden(3, {tree(31, 3, "B", thisYear - 2), tree(32, 3, "B", thisYear - 20),
               tree(33, 3, "B", thisYear - 30, 2.0)}),
    garden(8, {tree(81, 8, "S", thisYear - 5), tree(31, 8, "S", thisYear - 5)}),
};

// Midday of the first day of this year on which the default-season garden is in `phase`.
QDateTime dayInPhase(int phase)
{
    // The season slots are asked day by day rather than fixed dates being written down, so the
    // tests follow the phases even if their borders move. An empty garden is enough for the
    // question.
    const domain::Garden any = garden(1, {});
    // The year 2026 has 365 days, so the loop covers it whole. Day 1 adds nothing to 1 January,
    // and day 365 adds 364 and gives 31 December.
    for (int day = 1; day <= 365; ++day) {
        if (services::SeasonSlots::phaseForDayOfYear(any, day) == phase)
            return QDateTime(QDate(thisYear, 1, 1).addDays(day - 1), QTime(12, 0));
    }
    // This failure does not stop the test: the caller goes on with an invalid date. The fatal
    // macros cannot be used in a function that returns a value.
    ADD_FAILURE() << "no day in phase " << phase;
    return {};
}

// Handing back the key as the text keeps the expected titles free of any translation: they show
// which keys were joined, and in which order.
const domain::TextLookup keysAsTexts = [](const QString &key, const QVariantMap &) { return key; };

} // namespace coach_setup_cases

using namespace coach_setup_cases;

TEST(PruningCoachSetupTest, AFoundPlantGivesItsClassGardenAndPhaseAndTheRunFollows)
{
    struct Case
    {
        const char *name;
        qint64 gardenPlantId;
        PruningMode routeMode;
        int phase;
        // Its values stand in the order kind, mode, garden id, phase.
        ResolvedCoach resolved;
        QList<domain::PruningStepDef> steps;
        const char *title;
    };
    // The route's mode is set against the plant's age where that matters: plant 31 is two years
    // old and comes out young although the route says old, and plant 32 is twenty and comes out
    // old although the route says young. Phase 8 turns plant 31 from the summer steps to the
    // winter ones. The photo and simple-tree titles have no cut part.
    const Case cases[] = {
        {"young fruit tree in summer", 31, PruningMode::old, 5, {PruningCoachKind::fullTree, PruningMode::young, 3, 5},
         domain::appleYoungSummerSteps(), "tPRUNE_TITLE_YOUNG · tPRUNE_CUT_SUMMER"},
        {"young fruit tree in autumn", 31, PruningMode::young, 8,
         {PruningCoachKind::fullTree, PruningMode::young, 3, 8}, domain::appleYoungSteps(),
         "tPRUNE_TITLE_YOUNG · tPRUNE_CUT_WINTER"},
        {"old fruit tree in late spring", 32, PruningMode::young, 3,
         {PruningCoachKind::fullTree, PruningMode::old, 3, 3}, domain::appleOldSummerSteps(),
         "tPRUNE_TITLE_OLD · tPRUNE_CUT_SUMMER"},
        {"shrub in the second garden", 81, PruningMode::young, 0,
         {PruningCoachKind::photoOnly, PruningMode::young, 8, 0}, domain::photoOnlySteps(), "tPRUNE_TITLE_PHOTO"},
        {"old simple tree in summer", 33, PruningMode::young, 6, {PruningCoachKind::simpleTree, PruningMode::old, 3, 6},
         domain::simpleTreeSteps(PruningMode::old), "tPRUNE_TITLE_OLD"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QDateTime now = dayInPhase(c.phase);
        // Id 31 stands in both gardens. A lookup that took the later match would give garden 8 and
        // a shrub, so the expected garden 3 and fullTree also pin the search order.
        const ResolvedCoach resolved = presentation::resolveCoach(gardens, c.gardenPlantId, c.routeMode, now);
        EXPECT_EQ(resolved, c.resolved);

        const auto run = presentation::startCoachRun(resolved, c.gardenPlantId);
        const application::PruningCoachState &state = run->state();
        EXPECT_EQ(state.steps, c.steps);
        EXPECT_EQ(state.gardenPlantId, c.gardenPlantId);
        EXPECT_EQ(state.gardenId, c.resolved.gardenId);
        // The state's phase is optional, and comparing it with a plain int fails when it is empty,
        // so this also proves that a phase was handed over.
        EXPECT_EQ(state.seasonPhase, c.phase);
        EXPECT_EQ(state.currentIndex, 0);
        EXPECT_TRUE(state.answers.isEmpty());
        // The titles hold a middle dot, which takes two bytes in UTF-8; reading them as Latin-1
        // would turn it into two characters.
        EXPECT_EQ(presentation::coachTitle(state, keysAsTexts), QString::fromUtf8(c.title));
    }
    // The cases compare the steps with the very tables they come from, so a table that lost a step
    // would still match. These two sizes notice it.
    EXPECT_EQ(domain::appleYoungSummerSteps().size(), 5);
    EXPECT_EQ(domain::appleYoungSteps().size(), 13);
}

TEST(PruningCoachSetupTest, WithoutAFoundPlantTheRunTakesTheFruitTreeWinterTablesOfTheRouteMode)
{
    struct Case
    {
        const char *name;
        services::LoadedGardens gardens;
        std::optional<qint64> gardenPlantId;
        PruningMode routeMode;
    };
    const Case cases[] = {
        {"unknown plant", gardens, 99, PruningMode::old},
        {"unknown plant, young route", gardens, 99, PruningMode::young},
        {"gardens not loaded", std::nullopt, 31, PruningMode::old},
        {"no gardens", QList<domain::Garden>{}, 31, PruningMode::young},
        {"no plant id", gardens, std::nullopt, PruningMode::old},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The day lies in phase 5, which would mean a summer cut for a found plant. The empty
        // phase and the winter cut below therefore show that the date is left aside without a
        // plant.
        const ResolvedCoach resolved = presentation::resolveCoach(c.gardens, c.gardenPlantId, c.routeMode,
                                                                  dayInPhase(5));
        // The extra parentheses keep the commas inside the braces from splitting the macro's
        // arguments.
        EXPECT_EQ(resolved, (ResolvedCoach{PruningCoachKind::fullTree, c.routeMode, std::nullopt, std::nullopt}));

        const auto run = presentation::startCoachRun(resolved, c.gardenPlantId);
        const application::PruningCoachState &state = run->state();
        EXPECT_EQ(state.cutType, PruningCutType::winter) << "no phase is a winter cut, even in summer";
        EXPECT_EQ(state.steps, domain::stepsFor(PruningCoachKind::fullTree, c.routeMode, PruningCutType::winter));
        EXPECT_EQ(state.gardenPlantId, c.gardenPlantId) << "the AI buttons and the event still need the id";
        EXPECT_FALSE(state.gardenId.has_value());
        EXPECT_FALSE(state.seasonPhase.has_value());
    }
}

TEST(PruningCoachSetupTest, PhasesThreeToSevenGiveTheSummerCut)
{
    struct Case
    {
        std::optional<int> phase;
        PruningCutType cut;
    };
    // Both borders are tried from either side: 2 and 3, then 7 and 8. No phase at all counts as
    // winter.
    const Case cases[] = {
        {std::nullopt, PruningCutType::winter}, {0, PruningCutType::winter}, {2, PruningCutType::winter},
        {3, PruningCutType::summer},            {5, PruningCutType::summer}, {7, PruningCutType::summer},
        {8, PruningCutType::winter},            {9, PruningCutType::winter},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.phase ? std::to_string(*c.phase) : std::string("none"));
        EXPECT_EQ(presentation::cutTypeForPhase(c.phase), c.cut);
    }
}

} // namespace hortana::test
