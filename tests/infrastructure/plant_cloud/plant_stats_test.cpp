// One row of the plant analytics view as the statistics map: the ten keys,
// zeros for missing counters, and the nickname list that must be texts.
#include "infrastructure/datasources/plant_stats/plant_stats.h"

#include <gtest/gtest.h>

using hortana::domain::Json;
using hortana::infrastructure::plantStatsOf;

TEST(PlantStatsTest, ARowBecomesTheTenKeysWithZerosForWhatIsMissing)
{
    const Json row = Json::parse(R"({"plant_id": 4, "name_latin": "Malus", "in_gardens": 5, "in_unique_gardens": 3,
        "by_users": 2, "plant_events": 9, "plant_ratings": 1, "rank_in_gardens": 1, "rank_in_unique_gardens": 2,
        "rank_by_users": null, "nicknames": ["Boskoop"]})");
    EXPECT_EQ(plantStatsOf(row).dump(),
              R"({"in_gardens":5,"in_unique_gardens":3,"by_users":2,"plant_events":9,"plant_ratings":1,)"
              R"("rank_in_gardens":1,"rank_in_unique_gardens":2,"rank_by_users":0,"rank_in_events":0,)"
              R"("nicknames":["Boskoop"]})");
    EXPECT_EQ(plantStatsOf(Json()).dump(),
              R"({"in_gardens":0,"in_unique_gardens":0,"by_users":0,"plant_events":0,"plant_ratings":0,)"
              R"("rank_in_gardens":0,"rank_in_unique_gardens":0,"rank_by_users":0,"rank_in_events":0,"nicknames":[]})");
    // Numbers given as text are passed on as they came.
    EXPECT_EQ(plantStatsOf(Json::parse(R"({"in_gardens": "5"})"))["in_gardens"], "5");
}

TEST(PlantStatsTest, NicknamesThatAreNotAListOfTextsFailTheRead)
{
    for (const char *row : {R"({"nicknames": "Boskoop"})", R"({"nicknames": ["a", 1]})", R"({"nicknames": {}})"}) {
        SCOPED_TRACE(row);
        EXPECT_THROW((void)plantStatsOf(Json::parse(row)), std::runtime_error);
    }
}
