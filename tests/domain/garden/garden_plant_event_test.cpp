// Garden plant events and the process-wide event cache.
#include "domain/garden/garden_plant_event.h"
#include "domain/garden/garden_plant_event_cache.h"

#include <gtest/gtest.h>

using namespace hortana::domain;

namespace {

const QDateTime mayMorning(QDate(2024, 5, 1), QTime(10, 0), Qt::LocalTime);

} // namespace

TEST(GardenPlantEventTest, MapFormWritesLocalDateWithoutOffset)
{
    const GardenPlantEvent event(-1, 12, QStringLiteral("pruning"), mayMorning);
    EXPECT_EQ(event.toJson().dump(),
              R"({"id":-1,"gardenplantId":12,"type":"pruning","eventDate":"2024-05-01T10:00:00.000","note":null})");
    const GardenPlantEvent utc(2, 12, QStringLiteral("x"), QDateTime(QDate(2024, 5, 1), QTime(8, 0), Qt::UTC));
    EXPECT_EQ(utc.toJson()["eventDate"], "2024-05-01T08:00:00.000Z");
}

TEST(GardenPlantEventTest, EqualityTellsAbsentNoteFromEmptyNote)
{
    const GardenPlantEvent absent(1, 2, QStringLiteral("blossom_start"), mayMorning);
    const GardenPlantEvent empty(1, 2, QStringLiteral("blossom_start"), mayMorning, QString());
    const GardenPlantEvent same(1, 2, QStringLiteral("blossom_start"), mayMorning);
    EXPECT_NE(absent, empty);
    EXPECT_EQ(absent, same);
    EXPECT_EQ(qHash(absent), qHash(same));
    EXPECT_NE(absent, GardenPlantEvent(1, 2, QStringLiteral("blossom_end"), mayMorning));
}

TEST(GardenPlantEventTest, DebugText)
{
    const GardenPlantEvent event(3, 4, QStringLiteral("grafting"), mayMorning);
    EXPECT_EQ(event.toString(), u"GardenPlantEvent(id: 3, gardenplantId: 4, type: grafting, eventDate: "
                                u"2024-05-01 10:00:00.000, note: null)");
}

TEST(GardenPlantEventCacheTest, LaterListReplacesEarlierOneAndEmptyListIsKept)
{
    GardenPlantEventCache &cache = GardenPlantEventCache::instance();
    EXPECT_EQ(&cache, &GardenPlantEventCache::instance());
    EXPECT_FALSE(cache.events(9001));
    cache.setEvents(9001, {GardenPlantEvent(1, 9001, QStringLiteral("pruning"), mayMorning)});
    cache.setEvents(9001, {GardenPlantEvent(2, 9001, QStringLiteral("cuttings"), mayMorning)});
    ASSERT_TRUE(cache.events(9001));
    ASSERT_EQ(cache.events(9001)->size(), 1);
    EXPECT_EQ(cache.events(9001)->first().id(), 2);
    cache.setEvents(9001, {});
    ASSERT_TRUE(cache.events(9001));
    EXPECT_TRUE(cache.events(9001)->isEmpty());
}
