// Public garden records and their mappers: the tolerant column readers, the
// literal search expression, the community map's merge, the plant and vision
// mappers, and the newest event per garden.
#include "domain/community/public_garden_with_user.h"
#include "domain/core/logger.h"
#include "domain/garden/map_values.h"
#include "infrastructure/mappers/public_garden/public_garden_plant_mapper.h"
#include "infrastructure/repositories/garden_events/recent_garden_events_repository.h"
#include "infrastructure/repositories/public_garden/public_garden_repository_impl.h"

#include <gtest/gtest.h>

#include <QDate>

using hortana::domain::PublicGardenWithUser;
using hortana::infrastructure::PublicGardenPlantMapper;
using hortana::infrastructure::PublicGardenRepositoryImpl;
using hortana::infrastructure::PublicGardenVisionMapper;
using hortana::infrastructure::RecentGardenEventsRepository;
using Json = nlohmann::ordered_json;

namespace {

struct LogCount
{
    int errors = 0;
    hortana::domain::LogSink previous;
    LogCount()
    {
        previous = hortana::domain::setLogSink([this](const QString &, const QString &, const QString &, const QString &) {
            ++errors;
        });
    }
    ~LogCount() { hortana::domain::setLogSink(previous); }
};

} // namespace

TEST(PublicGardenWithUserTest, StringListsAndJsonColumnsAreReadTolerantly)
{
    const struct
    {
        Json value;
        std::optional<QStringList> expected;
    } lists[] = {
        {nullptr, std::nullopt},
        {Json::array({"a", 1, nullptr}), QStringList{u"a"_qs, u"1"_qs, u"null"_qs}},
        {" a , ,b ", QStringList{u"a"_qs, u"b"_qs}},
        {"[1, 2]", QStringList{u"1"_qs, u"2"_qs}},
        {"[not json", std::nullopt},
        {7, std::nullopt},
    };
    for (const auto &c : lists)
        EXPECT_EQ(PublicGardenWithUser::parseStringList(c.value), c.expected) << c.value.dump();

    LogCount log;
    EXPECT_EQ(PublicGardenWithUser::parseJsonb(Json::array({"x", "y"}), u"l"_qs), (Json{{"0", "x"}, {"1", "y"}}));
    EXPECT_EQ(PublicGardenWithUser::parseJsonb("{\"a\": 1}", u"l"_qs), (Json{{"a", 1}}));
    EXPECT_EQ(log.errors, 0);
    EXPECT_EQ(PublicGardenWithUser::parseJsonb("not json", u"l"_qs), std::nullopt);
    EXPECT_EQ(log.errors, 1);

    EXPECT_EQ(PublicGardenWithUser::enumFromString(u"forestgarden"_qs), hortana::domain::GardenType::forestgarden);
    EXPECT_EQ(PublicGardenWithUser::enumFromString(u"ForestGarden"_qs), std::nullopt);

    const PublicGardenWithUser garden = PublicGardenWithUser::fromJson(
        Json{{"id", 4}, {"name", "G"}, {"likes_count", 3}, {"tags", Json::array({"herbs"})}, {"geo_data", "{\"k\": 1}"}});
    EXPECT_EQ(garden.likesCount, 3);
    EXPECT_EQ(garden.viewsCount, 0);
    EXPECT_EQ(garden.geoData(), (Json{{"k", 1}}));
    EXPECT_THROW((void)PublicGardenWithUser::fromJson(Json{{"id", "four"}}), std::exception);
}

TEST(PublicGardenRepositoryTest, SearchTextsAreTakenLiterally)
{
    const struct
    {
        QString text;
        QString expected;
    } cases[] = {
        {u"apple"_qs, uR"x(name.ilike."%apple%",postal_code.ilike."%apple%",tags.cs.{"apple"},species_list_lower.cs.{"apple"})x"_qs},
        {u"a,b.c)"_qs, uR"x(name.ilike."%a,b.c)%",postal_code.ilike."%a,b.c)%",tags.cs.{"a,b.c)"},species_list_lower.cs.{"a,b.c)"})x"_qs},
        {u"50%\"x"_qs, uR"x(name.ilike."%50\\%\"x%",postal_code.ilike."%50\\%\"x%",tags.cs.{"50%\"x"},species_list_lower.cs.{"50%\"x"})x"_qs},
    };
    for (const auto &c : cases)
        EXPECT_EQ(PublicGardenRepositoryImpl::searchExpression(c.text), c.expected) << c.text.toStdString();
}

TEST(PublicGardenRepositoryTest, MapShowsPublicGardensOnceAndOwnGardensAsMarkers)
{
    const auto point = [](double lon, double lat) {
        return Json{{"paths", Json::array({Json::array({Json{{"type", "Point"}, {"coordinates", {lon, lat}}}})})}};
    };
    const Json view = Json::array({
        Json{{"id", 1}, {"name", "Public"}, {"geo_data", point(13.4, 52.5)}},
        Json{{"id", 1}, {"name", "Public again"}, {"geo_data", point(0, 0)}},
        Json{{"id", 2}, {"name", "No position"}},
        // A first point with one coordinate falls back to lat and lon.
        Json{{"id", 3}, {"name", "Short point"}, {"geo_data", Json{{"paths", Json::array({Json::array({Json{{"coordinates", {1.0}}}})})}}},
             {"lat", 48.0}, {"lon", 11.0}},
    });
    const Json own = Json::array({
        Json{{"id", 1}, {"name", "Public"}, {"lat", 1.0}, {"lon", 1.0}},
        Json{{"id", 2}, {"name", "Mine"}, {"lat", 50.0}, {"lon", 8.0}},
        Json{{"id", 9}, {"name", "Mine too"}, {"geo_data", point(9.0, 51.0)}},
        Json{{"id", 10}, {"name", "Nowhere"}},
    });
    const QList<PublicGardenWithUser> map = PublicGardenRepositoryImpl::mergeMap(view, own);
    ASSERT_EQ(map.size(), 4);
    EXPECT_EQ(map[0].name, u"Public"_qs);
    EXPECT_EQ(map[0].mapPosition, std::pair(52.5, 13.4));
    EXPECT_EQ(map[1].name, u"Short point"_qs);
    EXPECT_EQ(map[1].mapPosition, std::pair(48.0, 11.0));
    EXPECT_EQ(map[2].id, 2);
    EXPECT_EQ(map[2].name, u"private"_qs);
    EXPECT_EQ(map[2].publicVisibility, u"private"_qs);
    EXPECT_EQ(map[3].id, 9);
    EXPECT_EQ(map[3].mapPosition, std::pair(51.0, 9.0));

    EXPECT_THROW((void)PublicGardenRepositoryImpl::mergeMap(Json::array({Json{{"id", 1}, {"geo_data", "x"}}}), Json::array()),
                 std::exception);
}

TEST(PublicGardenPlantMapperTest, EntriesBecomeLightGardenPlants)
{
    LogCount log;
    const Json plants = Json{
        {"a", Json{{"plant_id", 7}, {"name_latin", "Malus domestica"}, {"layer", "b"}, {"status", "dead"}, {"age_years", 2.7}}},
        {"b", Json{{"name_latin", "no id"}}},
        {"c", Json{{"plant_id", 8}, {"layer", "X"}, {"status", "idea_of_removal"}, {"copies", 3}}},
        {"d", Json{{"plant_id", 9}, {"copies", "three"}}},
    };
    const QList<hortana::domain::GardenPlant> mapped = PublicGardenPlantMapper::fromPublicPlants(plants);
    ASSERT_EQ(mapped.size(), 2);
    EXPECT_EQ(log.errors, 2);
    EXPECT_EQ(mapped[0].plant().plantId(), 7);
    EXPECT_EQ(mapped[0].fields().layer, hortana::domain::PlantLayer::B);
    EXPECT_EQ(mapped[0].fields().plantStatus, hortana::domain::PlantStatus::planted);
    EXPECT_EQ(mapped[0].fields().germYear, QDate::currentDate().year() - 2);
    EXPECT_EQ(mapped[0].fields().copies, 1);
    EXPECT_EQ(mapped[0].gardenId(), -1);
    EXPECT_EQ(mapped[1].fields().layer, std::nullopt);
    EXPECT_EQ(mapped[1].fields().plantStatus, hortana::domain::PlantStatus::idea_of_removal);
    EXPECT_EQ(mapped[1].fields().copies, 3);
    EXPECT_EQ(mapped[1].fields().germYear, std::nullopt);
    EXPECT_TRUE(PublicGardenPlantMapper::fromPublicPlants(std::nullopt).isEmpty());
}

TEST(PublicGardenVisionMapperTest, WeightsOrNothing)
{
    LogCount log;
    const auto empty = PublicGardenVisionMapper::fromPublicVision(Json::object());
    ASSERT_TRUE(empty.has_value());
    const auto weights = hortana::infrastructure::VisionWeightsExtension::toWeightMap(*empty);
    ASSERT_EQ(weights.size(), 9);
    EXPECT_EQ(weights.first(), std::pair(u"Self-Sufficiency"_qs, 0.0));
    EXPECT_EQ(weights.last().first, u"Learning"_qs);
    const auto some = PublicGardenVisionMapper::fromPublicVision(Json{{"vision", "food"}, {"weight_sales", 4}});
    ASSERT_TRUE(some.has_value());
    EXPECT_EQ(some->weightSales, 4);
    EXPECT_EQ(log.errors, 0);
    EXPECT_EQ(PublicGardenVisionMapper::fromPublicVision(Json{{"weight_sales", "four"}}), std::nullopt);
    EXPECT_EQ(PublicGardenVisionMapper::fromPublicVision(Json::array()), std::nullopt);
    EXPECT_EQ(log.errors, 2);
}

TEST(RecentGardenEventsRepositoryTest, NewestEventPerGarden)
{
    const auto event = [](int id, int garden, const char *date) {
        return Json{{"id", id}, {"event_date", date}, {"event_type", "harvest"}, {"gardenplant_id", 1}, {"garden_id", garden}};
    };
    const Json rows = Json::array({event(1, 10, "2026-12-10T10:00:00Z"), event(2, 10, "2026-12-09T10:00:00Z"),
                                   event(3, 10, "2026-12-08T10:00:00Z"), event(4, 20, "2026-12-07T10:00:00Z"),
                                   event(5, 30, "2026-12-06T10:00:00Z")});
    const auto two = RecentGardenEventsRepository::newestPerGarden(rows, 2);
    ASSERT_EQ(two.size(), 2);
    EXPECT_EQ(two[0].id, 1);
    EXPECT_EQ(two[1].id, 4);
    EXPECT_EQ(RecentGardenEventsRepository::newestPerGarden(rows, 5).size(), 3);

    Json bad = rows;
    bad[1].erase("garden_id");
    LogCount log;
    EXPECT_THROW((void)RecentGardenEventsRepository::newestPerGarden(bad, 5), std::exception);
}
