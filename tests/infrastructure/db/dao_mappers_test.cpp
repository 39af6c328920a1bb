// Local rows read into the domain's catalogue plant and garden plant.
#include "db_test_fixture.h"

#include "domain/garden/garden_value_failure.h"
#include "infrastructure/db/dao_mappers.h"

using namespace hortana::test;
using db::SqlValue;

namespace {

class DaoMappersTest : public DbTest {
protected:
    db::PlantsRow storedPlant(const db::PlantsCompanion &plant)
    {
        return await(database().run([&](db::DbSession &session) {
            session.deleteWhere(database().plants());
            session.insert(database().plants(), plant);
            return session.getSingle(database().plants());
        }));
    }

    db::GardenPlant storedGardenPlant(const QString &columns, const QString &values)
    {
        return await(database().run([&](db::DbSession &session) {
            session.deleteWhere(database().gardenPlants());
            session.execute(QStringLiteral("INSERT INTO garden_plants (id, garden_id, plant_id%1) VALUES (-3, 2, 9%2)")
                                .arg(columns, values));
            return session.getSingle(database().gardenPlants());
        }));
    }
};

TEST_F(DaoMappersTest, PlantTakesEveryColumnUnderItsSqlName)
{
    db::PlantsCompanion plant = fullPlant(9);
    plant.image_card_url = QString();
    plant.image_bark_url = QStringLiteral("a,,b");
    plant.image_leaf_url = std::nullopt;
    plant.kwhPerRm = std::nullopt;
    plant.height = 2.0;
    const db::PlantsRow row = storedPlant(plant);
    const hortana::domain::Plant fromRow = db::plantFromDAO(row);

    EXPECT_EQ(fromRow.plantId(), 9);
    EXPECT_EQ(fromRow.name_common(), row.nameCommon);
    EXPECT_EQ(fromRow.name_latin(), row.nameLatin);
    EXPECT_EQ(fromRow.read_permission(), row.readPermission);
    EXPECT_EQ(fromRow.lime_stone_tolerant(), row.lime_stone_tolerant);
    EXPECT_EQ(fromRow.salt_pollution_tolerant(), row.saltPollutionTolerant);
    EXPECT_EQ(fromRow.growsize(), row.growsize);
    EXPECT_EQ(fromRow.evergreen(), row.evergreen);
    EXPECT_EQ(fromRow.coast(), row.coast);
    EXPECT_EQ(fromRow.sunlover(), row.sunlover);
    EXPECT_TRUE(fromRow.height().isReal());
    EXPECT_EQ(fromRow.height().toDouble(), 2.0);
    EXPECT_TRUE(fromRow.price_per_kg()->isReal());
    EXPECT_EQ(fromRow.image_card_url(), QStringList{QString()});
    EXPECT_EQ(fromRow.image_bark_url(), (QStringList{"a", "", "b"}));
    EXPECT_TRUE(fromRow.image_leaf_url().isEmpty());
    EXPECT_EQ(fromRow.kwh_per_rm(), 0);
    EXPECT_FALSE(fromRow.cardCredit());
    // The row's date has no place in the plant: two rows differing only in it agree.
    plant.date = QDateTime(QDate(2001, 1, 1), QTime(0, 0), Qt::LocalTime);
    EXPECT_EQ(db::plantFromDAO(storedPlant(plant)), fromRow);
}

TEST(DaoMappersColumnsTest, EveryPlantFieldButTheCreditHasAColumnOfItsName)
{
    const db::TableDescription &plants = db::PlantsRow::description();
    int fields = 0;
#define HORTANA_TEST_HAS_COLUMN(name, kind, def, role, rule, copy, props)                              \
    if (std::string_view(#kind) != "CREDIT") {                                                          \
        ++fields;                                                                                        \
        EXPECT_GE(plants.indexOf(std::string_view(#name) == "plantId" ? QStringLiteral("id")             \
                                                                       : QStringLiteral(#name)),         \
                  0)                                                                                     \
            << #name;                                                                                    \
    }
    HORTANA_PLANT_FIELDS(HORTANA_TEST_HAS_COLUMN)
#undef HORTANA_TEST_HAS_COLUMN
    // The plants table's 144 columns less the date.
    EXPECT_EQ(fields, 143);
}

TEST_F(DaoMappersTest, GardenPlantReadsLayerStatusPositionsAndExtras)
{
    const db::GardenPlant row = storedGardenPlant(
        QStringLiteral(", layer, plant_status, geo_data, more_info, future_event, is_synced"),
        QStringLiteral(", 'H', 'idea_of_removal', '{\"lat\":52.5,\"lng\":13.4}', '{\"onboarding_demo\":true}', 3, 0"));
    const hortana::domain::Plant plant = db::plantFromDAO(storedPlant(fullPlant(9)));
    const auto read = db::gardenPlantFromDAO(row, plant, {4, 5});
    ASSERT_TRUE(read.has_value());
    const auto &fields = read->fields();
    EXPECT_EQ(fields.id, -3);
    EXPECT_EQ(fields.gardenId, 2);
    EXPECT_EQ(fields.plant, plant);
    EXPECT_EQ(fields.layer, hortana::domain::PlantLayer::H);
    EXPECT_EQ(fields.plantStatus, hortana::domain::PlantStatus::idea_of_removal);
    EXPECT_EQ((*fields.geoData)["lat"], 52.5);
    EXPECT_EQ((*fields.moreInfo)["onboarding_demo"], true);
    EXPECT_EQ(fields.futureEvent, 3);
    EXPECT_EQ(fields.copies, 1000);
    EXPECT_EQ(fields.quantityInCache, 1);
    EXPECT_EQ(fields.groupIds, (QList<qint64>{4, 5}));
}

TEST_F(DaoMappersTest, GardenPlantWithUnknownCodesOrBadPositionsIsAFailure)
{
    const hortana::domain::Plant plant = db::plantFromDAO(storedPlant(fullPlant(9)));
    const std::vector<std::pair<QString, QString>> cases = {
        {QStringLiteral(", layer"), QStringLiteral(", 'X'")},
        {QStringLiteral(", plant_status"), QStringLiteral(", 'gone'")},
        {QStringLiteral(", geo_data"), QStringLiteral(", '[1,2]'")},
        {QStringLiteral(", geo_data"), QStringLiteral(", 'not json'")},
    };
    const QStringList messages = {"Invalid PlantLayer: X", "Invalid PlantStatus: gone",
                                  "TypeError: geo_data is not a JSON object", "FormatException: geo_data is not JSON"};
    for (size_t i = 0; i < cases.size(); ++i) {
        const auto read = db::gardenPlantFromDAO(storedGardenPlant(cases[i].first, cases[i].second), plant, {});
        ASSERT_FALSE(read.has_value()) << i;
        const auto *failure = hortana::domain::failureAs<hortana::domain::InvalidValueFailure>(read.error());
        ASSERT_NE(failure, nullptr) << i;
        EXPECT_EQ(failure->message(), messages[static_cast<qsizetype>(i)]);
    }
    // No layer and no positions are simply absent.
    const auto plain = db::gardenPlantFromDAO(storedGardenPlant({}, {}), plant, {});
    ASSERT_TRUE(plain.has_value());
    EXPECT_FALSE(plain->fields().layer);
    EXPECT_FALSE(plain->fields().geoData);
}

} // namespace
