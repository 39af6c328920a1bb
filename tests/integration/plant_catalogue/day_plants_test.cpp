// The plant of the day from the cloud schedule: the seeded row, the latest
// start date winning (also ahead of today, rows without a date last), and the
// failures for an empty schedule or a plant the catalogue lacks.
#include "integration/plant_catalogue/catalogue_app_fixture.h"

#include "domain/core/db_failure.h"
#include "infrastructure/repositories/day_plants/day_plants_multisource_repository_impl.h"
#include "infrastructure/repositories/day_plants/day_plants_repository_supabase_impl.h"

#include <QSignalSpy>

using hortana::test::awaitTask;
using hortana::test::CatalogueApp;
namespace domain = hortana::domain;
namespace infra = hortana::infrastructure;

// The schedule is one for the whole cloud, and the first test rewrites it.
class DayPlantsTest : public hortana::test::OwnCloudTest
{
protected:
    static qint64 idOf(const QString &latin)
    {
        return sqlValue(u"SELECT id FROM plants WHERE name_latin = '"_qs + latin + u"'"_qs).toLongLong();
    }
};

TEST_F(DayPlantsTest, TheLatestStartDateIsThePlantOfTheDay)
{
    const auto cloud = client();
    (void)signedInUser(*cloud, u"day-plant"_qs);
    CatalogueApp app(*cloud);
    infra::DayPlantsRepositorySupabaseImpl remote(*cloud, app.repository);
    infra::DayPlantsMultisourceRepositoryImpl repository(remote);
    const QString saved = sqlValue(u"SELECT coalesce(json_agg(d)::text, '[]') FROM \"dayPlants\" d"_qs);

    // The seeded row: the seed catalogue's apple, with the full plant of the local copy.
    const auto seeded = awaitTask(repository.get());
    ASSERT_TRUE(seeded.has_value());
    EXPECT_EQ(seeded->plant().name_latin(), u"Malus domestica"_qs);
    EXPECT_EQ(seeded->plant().name_common(), u"Kultur-Apfel"_qs);
    EXPECT_EQ(seeded->id(), sqlValue(u"SELECT max(id) FROM \"dayPlants\""_qs).toLongLong());

    struct Case
    {
        const char *name;
        QString rows;
        std::optional<QString> latin;
    };
    const QString oak = QString::number(idOf(u"Quercus robur"_qs));
    const QString acer = QString::number(idOf(u"Acer campestre"_qs));
    const std::vector<Case> cases{
        {"a start ahead of today still wins",
         u"(%1, now() - interval '3 days'), (%2, now() + interval '4 days'), (%1, NULL)"_qs.arg(oak, acer),
         u"Acer campestre"_qs},
        {"only rows without a start date: one of them", u"(%1, NULL)"_qs.arg(oak), u"Quercus robur"_qs},
        {"empty schedule", QString(), std::nullopt},
        {"a plant the catalogue lacks", u"(%1, now())"_qs.arg(oak), std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        sql(u"DELETE FROM \"dayPlants\""_qs);
        if (!c.rows.isEmpty())
            sql(u"INSERT INTO \"dayPlants\" (fk_plant, \"startDate\") VALUES "_qs + c.rows);
        if (std::string_view(c.name) == "a plant the catalogue lacks")
            app.execute(u"DELETE FROM plants WHERE id = "_qs + oak);
        const auto result = awaitTask(repository.get());
        if (c.latin) {
            ASSERT_TRUE(result.has_value());
            EXPECT_EQ(result->plant().name_latin(), *c.latin);
        } else {
            ASSERT_FALSE(result.has_value());
            EXPECT_TRUE(domain::isFailure<domain::UnexpectedFailure>(result.error()));
        }
    }
    sql(u"DELETE FROM \"dayPlants\"; INSERT INTO \"dayPlants\" SELECT * FROM json_populate_recordset(NULL::\"dayPlants\", '"_qs
        + saved + u"')"_qs);

    // Nothing is followed: watching delivers nothing, and there is no local copy to refresh.
    QSignalSpy spy(&repository, &domain::DayPlantsRepository::dayPlantChanged);
    repository.watch();
    // Nothing follows the cloud, so no later event can tell that a change would have come by
    // now: a short pause stands for the time one would take.
    EXPECT_FALSE(spy.wait(300));
    EXPECT_FALSE(awaitTask(repository.updateLocalFromRemote()).has_value());
}

TEST_F(DayPlantsTest, OnlyAdministratorsKeepTheSchedule)
{
    const auto cloud = client();
    (void)signedInUser(*cloud, u"day-plant-writer"_qs);
    CloudQuery insert = CloudQuery::from(u"dayPlants"_qs);
    insert.insert(Json{{"fk_plant", idOf(u"Malus domestica"_qs)}});
    EXPECT_THROW((void)awaitTask(cloud->execute(std::move(insert))), hortana::infrastructure::CloudServiceError);
}
