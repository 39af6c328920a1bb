// Plant statistics and photo credits against the local cloud: counts over
// every user's gardens with their ranks and nicknames, a plant nobody uses,
// the top list; the newest card credit per plant in one request, the credit
// line, a plant without credit, and the public photo address.
#include "integration/cloud_client/cloud_client_fixture.h"

#include "infrastructure/datasources/plant_photo_credit/plant_photo_credit_service.h"
#include "infrastructure/datasources/plant_stats/plant_stats.h"

using hortana::infrastructure::fetchPlantStats;
using hortana::infrastructure::fetchTopPlantStats;
using hortana::infrastructure::PlantPhotoCreditService;
using hortana::test::awaitTask;

// The ranks and the top list span every plant the cloud holds.
class PlantStatsCreditsCloudTest : public hortana::test::OwnCloudTest
{
protected:
    // An empty or non-numeric answer becomes 0 through toLongLong, so a plant missing from the
    // catalogue shows up as id 0 and not as an exception.
    static qint64 plantId(const QString &latin)
    {
        return sqlValue(u"SELECT id FROM plants WHERE name_latin = '%1'"_qs.arg(latin)).toLongLong();
    }
    // The inserted row carries a name and no owner, so the client passed in must already be signed
    // in as the user who is meant to have the garden.
    static qint64 gardenOf(hortana::infrastructure::CloudService &cloud, const char *name)
    {
        return awaitTask(cloud.single(CloudQuery::from(u"gardens"_qs).insert(Json{{"name", name}}).select(u"id"_qs)))["id"]
            .get<qint64>();
    }
    static qint64 plantIn(hortana::infrastructure::CloudService &cloud, qint64 garden, qint64 plant, const char *nickname)
    {
        Json row{{"garden_id", garden}, {"plant_id", plant}};
        // A missing nickname has to go through Json(nullptr): building a Json string from a null
        // char pointer is undefined. The key is sent either way, with an explicit null as its
        // value.
        row["nickname"] = nickname ? Json(nickname) : Json(nullptr);
        return awaitTask(cloud.single(CloudQuery::from(u"gardenPlants"_qs).insert(row).select(u"id"_qs)))["id"].get<qint64>();
    }
};

TEST_F(PlantStatsCreditsCloudTest, StatisticsCountEveryUsersGardensAndRankThePlant)
{
    const auto ida = client();
    (void)signedInUser(*ida, u"pst-i"_qs);
    const auto eve = client();
    (void)signedInUser(*eve, u"pst-e"_qs);
    const qint64 medlar = plantId(u"Mespilus germanica"_qs);
    ASSERT_GT(medlar, 0);
    // The cloud may already hold gardens with this plant, so the test measures growth against this
    // reading and not absolute counts.
    const Json before = awaitTask(fetchPlantStats(*ida, medlar));

    // The rows are laid out so that the three counters must differ where they can: two medlars in
    // Ida's garden and one in Eve's give three plantings, but two gardens and two users.
    const qint64 idaGarden = gardenOf(*ida, "Obstwiese");
    const qint64 first = plantIn(*ida, idaGarden, medlar, "Mispelchen");
    (void)plantIn(*ida, idaGarden, medlar, nullptr);
    (void)plantIn(*eve, gardenOf(*eve, "Eves Garten"), medlar, "Mispelchen");
    // Both events hang on Ida's first medlar, because arg() replaces both occurrences of %1 with
    // the same id. They are written in SQL, past the signed-in clients.
    sql(u"INSERT INTO \"gardenPlant_events\" (gardenplant_id, type, event_date) VALUES (%1, 'harvest', now()),"
        " (%1, 'pruning', now())"_qs.arg(first));

    // Eve reads the result although Ida owns two of the three plantings and both events, so a
    // count limited to the caller's own rows would come out too small.
    const Json after = awaitTask(fetchPlantStats(*eve, medlar));
    // Both readings are const, and operator[] on a const Json needs an existing key. Use this for
    // counters alone, since a rank can fall while the counts rise.
    const auto grew = [&](const char *key) { return after[key].get<qint64>() - before[key].get<qint64>(); };
    EXPECT_EQ(grew("in_gardens"), 3);
    EXPECT_EQ(grew("in_unique_gardens"), 2);
    EXPECT_EQ(grew("by_users"), 2);
    EXPECT_EQ(grew("plant_events"), 2);
    EXPECT_EQ(grew("plant_ratings"), 0);
    EXPECT_GE(after["rank_in_gardens"].get<qint64>(), 1);
    // A plant nobody used had no rank; one used before ranks no lower now.
    if (before["rank_in_gardens"].get<qint64>() > 0) {
        // A smaller number is a better rank. Equality must pass as well, because a plant already
        // in first place cannot climb further.
        EXPECT_LE(after["rank_in_gardens"].get<qint64>(), before["rank_in_gardens"].get<qint64>());
    }
    EXPECT_TRUE(after["nicknames"].is_array());
    // Two of the three plantings share this nickname. The check asks for its presence and does not
    // fix how often it appears.
    EXPECT_NE(std::find(after["nicknames"].begin(), after["nicknames"].end(), Json("Mispelchen")), after["nicknames"].end());
    // Ten keys: five counters, four ranks and the nickname list. A column added to the answer
    // fails here until the number is changed.
    EXPECT_EQ(after.size(), 10u);

    // The top list carries the same row with its Latin name.
    const QList<Json> rows = awaitTask(fetchTopPlantStats(*ida));
    // One row per catalogue plant is expected, unused plants included, so the list must not be cut
    // to a top few.
    EXPECT_EQ(qint64(rows.size()), sqlValue(u"SELECT count(*) FROM plants"_qs).toLongLong());
    const auto row = std::find_if(rows.begin(), rows.end(), [&](const Json &r) { return r["plant_id"] == medlar; });
    // This has to be an ASSERT, since the next lines dereference the iterator.
    ASSERT_NE(row, rows.end());
    EXPECT_EQ((*row)["name_latin"], "Mespilus germanica");
    EXPECT_EQ((*row)["in_gardens"], after["in_gardens"]);

    // A plant with no row gives zeros, not an error.
    EXPECT_EQ(awaitTask(fetchPlantStats(*ida, -5)).dump(),
              R"({"in_gardens":0,"in_unique_gardens":0,"by_users":0,"plant_events":0,"plant_ratings":0,)"
              R"("rank_in_gardens":0,"rank_in_unique_gardens":0,"rank_by_users":0,"rank_in_events":0,"nicknames":[]})");
    // The view is not for anonymous callers.
    EXPECT_THROW((void)awaitTask(fetchPlantStats(*client(), medlar)), hortana::infrastructure::CloudServiceError);
}

TEST_F(PlantStatsCreditsCloudTest, EachPlantKeepsItsNewestCardCredit)
{
    const auto ida = client();
    (void)signedInUser(*ida, u"pcr-i"_qs);
    const qint64 apple = plantId(u"Malus domestica"_qs);
    const qint64 rowan = plantId(u"Sorbus aucuparia"_qs);
    const qint64 hazel = plantId(u"Corylus avellana"_qs);
    // The bark photo is the newest apple row, so a lookup that forgets to filter on image_card
    // would return bark.jpg. Between the two card rows, one day old beats two days old. Rowan
    // leaves provider, source and the attribution flag null to exercise the defaults, and hazel
    // gets no row.
    sql(u"INSERT INTO plant_photo_credits (plant_id, image_category, filename, license, author, source_url, provider,"
        " attribution_required, created_at) VALUES"
        " (%1, 'image_card', 'old.jpg', 'CC BY 4.0', 'Old Author', 'https://a.example/old', 'wikimedia', true, now() - interval '2 days'),"
        " (%1, 'image_card', 'new.jpg', 'CC BY 4.0', 'Jane Doe', 'https://a.example/new', 'wikimedia', true, now() - interval '1 day'),"
        " (%1, 'image_bark', 'bark.jpg', 'CC0', NULL, NULL, NULL, false, now()),"
        " (%2, 'image_card', 'rowan.jpg', 'CC BY-SA 4.0', 'Max', NULL, NULL, NULL, now())"_qs.arg(apple).arg(rowan));
    PlantPhotoCreditService credits(*ida);

    const auto found = awaitTask(credits.cardCreditsFor({apple, rowan, hazel}));
    // Three plants are asked for and two come back: a plant without a credit is absent from the
    // result, not stored with a null value.
    ASSERT_EQ(found.size(), 2);
    ASSERT_TRUE(found.value(apple));
    EXPECT_EQ(found.value(apple)->filename(), u"new.jpg"_qs);
    // The line is not a plain copy of the columns: 'CC BY 4.0' is shown as 'CC-BY 4.0', and the
    // provider 'wikimedia' as 'Wikimedia Commons'.
    EXPECT_EQ(found.value(apple)->attributionLine(), u"📷 Jane Doe · CC-BY 4.0 · Wikimedia Commons"_qs);
    ASSERT_TRUE(found.value(rowan));
    // The column is null in this row, and null has to count as required, so that an unset flag
    // still leads to the author being named.
    EXPECT_TRUE(found.value(rowan)->attributionRequired());
    // QString compares null and empty strings as equal, so this accepts either form for a null
    // column.
    EXPECT_EQ(found.value(rowan)->provider(), QString());
    EXPECT_EQ(found.value(rowan)->sourceUrl(), QString());
    EXPECT_FALSE(found.contains(hazel));

    const auto one = awaitTask(credits.cardCreditFor(apple));
    ASSERT_TRUE(one);
    EXPECT_EQ(one->filename(), u"new.jpg"_qs);
    EXPECT_EQ(awaitTask(credits.cardCreditFor(hazel)), nullptr);
    EXPECT_TRUE(awaitTask(credits.cardCreditsFor({})).isEmpty());

    // The path inside the bucket is plant id, image category and file name. The next check repeats
    // it as a literal ending, so a mistake shared by both address builders would still show.
    EXPECT_EQ(credits.publicUrlFor(*one), ida->publicUrl(u"plant-images"_qs, u"%1/image_card/new.jpg"_qs.arg(apple)));
    EXPECT_TRUE(credits.publicUrlFor(*one).endsWith(u"/storage/v1/object/public/plant-images/%1/image_card/new.jpg"_qs.arg(apple)))
        << credits.publicUrlFor(*one).toStdString();

    // An anonymous caller sees no credits.
    const auto anon = client();
    PlantPhotoCreditService anonymous(*anon);
    // Here the refusal is silent: the anonymous caller gets an empty result, whereas the
    // statistics request throws for such a caller.
    EXPECT_TRUE(awaitTask(anonymous.cardCreditsFor({apple})).isEmpty());
    EXPECT_EQ(awaitTask(anonymous.cardCreditFor(apple)), nullptr);
    // Users do not write credits.
    EXPECT_THROW((void)awaitTask(ida->execute(CloudQuery::from(u"plant_photo_credits"_qs)
                                                  .insert(Json{{"plant_id", hazel}, {"image_category", "image_card"},
                                                               {"filename", "x.jpg"}, {"license", "CC0"}}))),
                 hortana::infrastructure::CloudServiceError);
}
