// Which garden plants get the pruning coach, and with which tables: grow type and
// edibility choose the kind, the age the mode.
#include "domain/garden/garden_plant_with_plant.h"
#include "domain/pruning/pruning_eligibility.h"

#include <gtest/gtest.h>

#include <limits>

using namespace hortana::domain;

namespace eligibility_cases {

constexpr int thisYear = 2026;
constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();
constexpr double infinity = std::numeric_limits<double>::infinity();

struct Species
{
    const char *growtype = "B";
    std::optional<double> userRating;
    std::optional<double> catalogueRating;
};

GardenPlant::Fields fieldsOf(const Species &species, std::optional<qint64> germYear)
{
    PlantArgs args;
    args.growtype = QString::fromLatin1(species.growtype);
    if (species.userRating)
        args.edibility_rating_user = Number(*species.userRating);
    if (species.catalogueRating)
        args.edibility_rating_zd = Number(*species.catalogueRating);
    GardenPlant::Fields f;
    f.id = 1;
    f.gardenId = 1;
    f.plant = Plant(7, QStringLiteral("Apfel"), QStringLiteral("Malus domestica"), args);
    f.germYear = germYear;
    return f;
}

GardenPlant planted(const Species &species, std::optional<qint64> germYear = std::nullopt)
{
    return GardenPlant(fieldsOf(species, germYear));
}

const char *kindName(PruningCoachKind kind)
{
    switch (kind) {
    case PruningCoachKind::none: return "none";
    case PruningCoachKind::photoOnly: return "photoOnly";
    case PruningCoachKind::simpleTree: return "simpleTree";
    case PruningCoachKind::fullTree: return "fullTree";
    }
    return "?";
}

} // namespace eligibility_cases

using namespace eligibility_cases;

TEST(PruningEligibilityTest, KindByGrowTypeAndEdibility)
{
    struct Case
    {
        const char *what;
        Species species;
        PruningCoachKind kind;
    };
    const Case cases[] = {
        {"tree", {"B"}, PruningCoachKind::simpleTree},
        {"lower-case tree", {"b"}, PruningCoachKind::simpleTree},
        {"code is compared whole", {"BS"}, PruningCoachKind::none},
        {"empty code", {""}, PruningCoachKind::none},
        {"herb", {"PA"}, PruningCoachKind::none},
        {"shrub", {"S"}, PruningCoachKind::photoOnly},
        {"lower-case shrub", {"s"}, PruningCoachKind::photoOnly},
        {"climber", {"K"}, PruningCoachKind::photoOnly},
        {"a shrub's rating plays no part", {"S", 9, 9}, PruningCoachKind::photoOnly},
        {"user rating wins when larger", {"B", 7, 3}, PruningCoachKind::fullTree},
        {"catalogue rating wins when larger", {"B", 2, 8}, PruningCoachKind::fullTree},
        {"exactly 6 is not above it", {"B", std::nullopt, 6}, PruningCoachKind::simpleTree},
        {"fractions count", {"B", 6.1, std::nullopt}, PruningCoachKind::fullTree},
        {"both ratings missing", {"B"}, PruningCoachKind::simpleTree},
        {"a rating that is no number counts as missing", {"B", notANumber, 7}, PruningCoachKind::fullTree},
        {"on either side", {"B", 7, notANumber}, PruningCoachKind::fullTree},
        {"an infinite rating counts as missing", {"B", infinity, 3}, PruningCoachKind::simpleTree},
        {"so does a negative infinite one", {"B", 8, -infinity}, PruningCoachKind::fullTree},
    };
    for (const Case &c : cases) {
        const PruningEligibilityResult result = classifyForPruning(planted(c.species), thisYear);
        EXPECT_STREQ(kindName(result.kind), kindName(c.kind)) << c.what;
    }
}

TEST(PruningEligibilityTest, ModeByAge)
{
    struct Case
    {
        const char *what;
        std::optional<qint64> germYear;
        PruningMode mode;
    };
    const Case cases[] = {
        {"ten years old", thisYear - 10, PruningMode::old},
        {"older", thisYear - 40, PruningMode::old},
        {"nine years old", thisYear - 9, PruningMode::young},
        {"no germination year", std::nullopt, PruningMode::young},
        {"germinates in the future", thisYear + 3, PruningMode::young},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(classifyForPruning(planted({"B"}, c.germYear), thisYear).mode, c.mode) << c.what;
        // The mode is the same whatever the kind, none included.
        EXPECT_EQ(classifyForPruning(planted({"PA"}, c.germYear), thisYear).mode, c.mode) << c.what;
    }
    // The year is the caller's: the same plant turns old with the years.
    EXPECT_EQ(classifyForPruning(planted({"B"}, 2020), 2029).mode, PruningMode::young);
    EXPECT_EQ(classifyForPruning(planted({"B"}, 2020), 2030).mode, PruningMode::old);
}

TEST(PruningEligibilityTest, AStoredAgeWinsOverTheGerminationYear)
{
    const GardenPlantWithPlant storedOld(fieldsOf({"B", 8, std::nullopt}, thisYear - 2), 12);
    const PruningEligibilityResult old = classifyForPruning(storedOld, thisYear);
    EXPECT_EQ(old.mode, PruningMode::old);
    EXPECT_EQ(old.kind, PruningCoachKind::fullTree);

    const GardenPlantWithPlant storedYoung(fieldsOf({"B"}, thisYear - 30), 3);
    EXPECT_EQ(classifyForPruning(storedYoung, thisYear).mode, PruningMode::young);
    // Taken as a plain garden plant (as lists hold them) it keeps its stored age.
    const GardenPlant asPlain = storedYoung;
    EXPECT_EQ(classifyForPruning(asPlain, thisYear).mode, PruningMode::young);

    // Read without an age, the germination year counts.
    const GardenPlantWithPlant noStoredAge(fieldsOf({"B"}, thisYear - 30), std::nullopt);
    EXPECT_EQ(classifyForPruning(noStoredAge, thisYear).mode, PruningMode::old);
}
