// The stored visibility of the garden planning guide.
#include "services/statistics/garden_planning_visibility_service.h"

#include "support/await_task.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace hortana::test {
namespace {

TEST(StatsGardenPlanningVisibilityTest, HiddenUntilShownAgainAndKeptInTheStore)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(u"prefs.json"_qs);
    {
        infrastructure::KeyValueStore store(file);
        services::GardenPlanningVisibilityService service(store);
        EXPECT_TRUE(awaitTask(service.isVisible()));
        EXPECT_TRUE(awaitTask(service.hide()));
        EXPECT_FALSE(awaitTask(service.isVisible()));
    }
    infrastructure::KeyValueStore reopened(file);
    services::GardenPlanningVisibilityService service(reopened);
    EXPECT_FALSE(awaitTask(service.isVisible()));
    EXPECT_TRUE(awaitTask(service.showAgain()));
    EXPECT_TRUE(awaitTask(service.isVisible()));
    EXPECT_EQ(reopened.getBool(u"garden_planning_hidden"_qs), false);
}

} // namespace
} // namespace hortana::test
