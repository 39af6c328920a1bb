// The cloud favourites row's stamp text and stamp failures, and the reading
// of a plant-of-the-day row.
#include "domain/core/db_failure.h"
#include "infrastructure/models/day_plant/day_plant_model.h"
#include "infrastructure/repositories/favorite_plants/favorite_plants_repository_supabase_impl.h"

#include <gtest/gtest.h>

using hortana::domain::Json;
using hortana::infrastructure::CloudServiceError;
using hortana::infrastructure::DayPlantModel;
using hortana::infrastructure::FavoritePlantsRepositorySupabaseImpl;

// Checks two row conversions that need neither a network nor a database. The favourites repository
// turns a service error into a domain failure and a time into the stamp text it sends. The day
// plant model reads the plant's id from a row first, and the caller then passes the plant itself
// to fromMap, since the row holds only a reference to it. Rows that cannot be read must throw
// MapReadError.
TEST(FavoritePlantsSupabaseRowTest, StampFailuresByTheServicesAnswer)
{
    struct Case
    {
        const char *name;
        CloudServiceError error;
        bool empty;
    };
    // Neither the code nor the details decide alone. The first two cases share PGRST116 and differ
    // only in "0 rows" against "2 rows"; the third says "0 rows" under another code and must still
    // not count as empty.
    const std::vector<Case> cases{
        {"no row", CloudServiceError(u"PGRST116"_qs, u"JSON object requested, multiple (or no) rows returned"_qs,
                                     u"The result contains 0 rows"_qs),
         true},
        {"several rows", CloudServiceError(u"PGRST116"_qs, u"JSON object requested"_qs, u"The result contains 2 rows"_qs),
         false},
        {"refused", CloudServiceError(u"42501"_qs, u"permission denied"_qs, u"0 rows"_qs), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto failure = FavoritePlantsRepositorySupabaseImpl::stampFailureOf(c.error);
        // The two checks together demand exactly the expected kind of failure, so a third kind
        // fails one of them.
        EXPECT_EQ(hortana::domain::isFailure<hortana::domain::EmptyDataFailure>(failure), c.empty);
        EXPECT_EQ(hortana::domain::isFailure<hortana::domain::UnexpectedFailure>(failure), !c.empty);
    }
}

TEST(FavoritePlantsSupabaseRowTest, StampTextIsUtcWithABlankAndMilliseconds)
{
    // At an offset of 3600 seconds, 11:00:05.900 is 10:00:05.900 in UTC, and the milliseconds must
    // survive.
    const QDateTime local(QDate(2026, 3, 1), QTime(11, 0, 5, 900), Qt::OffsetFromUTC, 3600);
    EXPECT_EQ(FavoritePlantsRepositorySupabaseImpl::timestampText(local), u"2026-03-01 10:00:05.900Z"_qs);
}

TEST(DayPlantModelTest, ReadsTheRowAndItsPlantId)
{
    const hortana::domain::Plant apple(42, u"Apfel"_qs, u"Malus domestica"_qs);
    const Json row = Json::parse(R"({"id": 7, "fk_plant": "42", "startDate": "2025-05-08T00:00:00+00:00"})");
    // The reference may arrive as the text "42" and still reads as a whole number.
    EXPECT_EQ(DayPlantModel::plantIdOf(row), 42);
    const DayPlantModel model = DayPlantModel::fromMap(row, apple);
    EXPECT_EQ(model.startDate, QDateTime(QDate(2025, 5, 8), QTime(0, 0), Qt::UTC));
    EXPECT_EQ(model.toDomain(), hortana::domain::DayPlant(7, apple));
    // A row without a start date is still a plant of the day.
    EXPECT_FALSE(DayPlantModel::fromMap(Json::parse(R"({"id": 7, "startDate": null})"), apple).startDate);

    struct Bad
    {
        const char *name;
        const char *row;
    };
    // Numeric text is accepted, but 4.5 is refused instead of being rounded to some other plant's
    // id.
    const std::vector<Bad> plantIds{{"missing", R"({"id": 1})"},
                                    {"null", R"({"id": 1, "fk_plant": null})"},
                                    {"fraction", R"({"id": 1, "fk_plant": 4.5})"},
                                    {"word", R"({"id": 1, "fk_plant": "apple"})"}};
    for (const Bad &bad : plantIds) {
        SCOPED_TRACE(bad.name);
        EXPECT_THROW((void)DayPlantModel::plantIdOf(Json::parse(bad.row)), hortana::domain::MapReadError);
    }
    // These rows carry no fk_plant, which fromMap does not ask for. Unlike the plant reference,
    // the row's own id must be a number, and a date must be a readable text: 20250508 is refused
    // although its digits look like one.
    const std::vector<Bad> rows{{"id as text", R"({"id": "7", "startDate": null})"},
                                {"date as number", R"({"id": 7, "startDate": 20250508})"},
                                {"unreadable date", R"({"id": 7, "startDate": "May the 8th"})"}};
    for (const Bad &bad : rows) {
        SCOPED_TRACE(bad.name);
        EXPECT_THROW((void)DayPlantModel::fromMap(Json::parse(bad.row), apple), hortana::domain::MapReadError);
    }
}
