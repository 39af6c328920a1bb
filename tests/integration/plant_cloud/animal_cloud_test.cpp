// The animal catalogue and the animals kept in gardens against the local
// cloud: the seeded animals in the asked language with the English fallback
// and their order, the unknown id; kept animals created, read with their
// catalogue animal, updated (a cleared field is cleared), deleted, and never
// seen or written by another user.
#include "integration/cloud_client/cloud_client_fixture.h"

#include "domain/core/db_failure.h"
#include "infrastructure/repositories/animal/animal_repository_supabase_impl.h"
#include "infrastructure/repositories/garden_animal/garden_animal_repository_supabase_impl.h"

using hortana::domain::Animal;
using hortana::domain::GardenAnimal;
using hortana::domain::GardenAnimalProductOverride;
using hortana::infrastructure::AnimalRepositorySupabaseImpl;
using hortana::infrastructure::GardenAnimalRepositorySupabaseImpl;
using hortana::test::awaitTask;

namespace {

// Keeps the order of the input, so one comparison with a QStringList checks the texts, their order
// and that no animal is missing or extra.
QStringList names(const QList<Animal> &animals)
{
    QStringList list;
    for (const Animal &animal : animals)
        list << animal.nameCommon;
    return list;
}

} // namespace

class AnimalCloudTest : public hortana::test::CloudClientTest
{
protected:
    // Inserts through the given client, not through direct SQL, so the request runs in that
    // client's session. Callers sign the client in first and use the returned id for the animals
    // they keep there.
    static qint64 gardenOf(hortana::infrastructure::CloudService &cloud, const QString &name)
    {
        const Json row = awaitTask(cloud.single(
            CloudQuery::from(u"gardens"_qs).insert(Json{{"name", name.toStdString()}}).select(u"id"_qs)));
        return row["id"].get<qint64>();
    }
    // Looks the id up by slug so the tests don't depend on how the seed numbers its rows. Text
    // that is not a number becomes 0 in toLongLong, so a misspelt slug would show up only later,
    // as an animal id of 0.
    static qint64 animalId(const QString &slug)
    {
        return sqlValue(u"SELECT id FROM animals WHERE slug = '%1'"_qs.arg(slug)).toLongLong();
    }
};

TEST_F(AnimalCloudTest, TheCatalogueComesInTheAskedLanguageOrderedByNameDescending)
{
    const auto ida = client();
    (void)signedInUser(*ida, u"ani-i"_qs);
    // The lambda below reads this variable by reference, so assigning it later switches the
    // language of the same repository. It is declared before the repository so that it outlives
    // it.
    QString lang = u"de"_qs;
    AnimalRepositorySupabaseImpl animals(*ida, [&lang] { return lang; });

    const auto german = awaitTask(animals.getAll());
    ASSERT_TRUE(german) << hortana::domain::failureName(german.error()).toStdString();
    // Ordered by the base (English) name, Z to A.
    EXPECT_EQ(names(*german), QStringList({u"Schaf"_qs, u"Kaninchen"_qs, u"Ziege"_qs, u"Ente"_qs, u"Huhn"_qs,
                                           u"Bienenvolk"_qs}));
    // Index 2 follows from the English order: Sheep, Rabbit, Goat. Sorted by the German names,
    // Ziege would stand first instead.
    const Animal &goat = (*german)[2];
    EXPECT_EQ(goat.nameLatin, u"Capra aegagrus hircus"_qs);
    EXPECT_EQ(goat.housingText->left(20), u"Ein trockener Stall "_qs);
    EXPECT_EQ(goat.weightKg, hortana::domain::Number(60));
    // An ASSERT, because the lines after it index both products.
    ASSERT_EQ(goat.products.size(), 2);
    EXPECT_EQ(goat.products[0].type, u"milk"_qs);
    EXPECT_EQ(goat.products[0].amountPerYear, 700.0);
    EXPECT_FALSE(goat.products[1].edible);
    EXPECT_TRUE(goat.feedPlants.contains(u"Medicago sativa"_qs));

    // A language without texts falls back to English.
    lang = u"fr"_qs;
    // Same repository object, new language: the six animals keep their places and only the names
    // change, which shows that the order doesn't depend on the language asked for.
    const auto french = awaitTask(animals.getAll());
    ASSERT_TRUE(french);
    EXPECT_EQ(names(*french), QStringList({u"Sheep"_qs, u"Rabbit"_qs, u"Goat"_qs, u"Duck"_qs, u"Chicken"_qs,
                                           u"Bee colony"_qs}));

    lang = u"de"_qs;
    // The single read has to pick the language texts as well, so lang is set back to German first;
    // left at French, the name would be the English fallback.
    const auto one = awaitTask(animals.getOneById(animalId(u"bee_colony"_qs)));
    ASSERT_TRUE(one);
    EXPECT_EQ(one->nameCommon, u"Bienenvolk"_qs);
    EXPECT_EQ(one->subtitleCommon, u"Honigbiene"_qs);

    // An id without a row is a failure that names the id, not an empty success. failureAs gives a
    // null pointer for a failure of another type, hence the check before the message is read.
    const auto missing = awaitTask(animals.getOneById(999999));
    ASSERT_FALSE(missing);
    const auto *notFound = hortana::domain::failureAs<hortana::domain::NotFoundFailure>(missing.error());
    ASSERT_NE(notFound, nullptr);
    EXPECT_EQ(notFound->message(), u"animal id 999999"_qs);
}

TEST_F(AnimalCloudTest, WithoutASessionTheCatalogueFailsWithTheErrorText)
{
    // This client is never signed in, while the language is given as before, so the missing
    // session is what makes the read fail. The failure arrives in the result and is not thrown out
    // of awaitTask.
    const auto anon = client();
    AnimalRepositorySupabaseImpl animals(*anon, [] { return u"de"_qs; });
    const auto all = awaitTask(animals.getAll());
    ASSERT_FALSE(all);
    const auto *failure = hortana::domain::failureAs<hortana::domain::UnexpectedWithMessageFailure>(all.error());
    ASSERT_NE(failure, nullptr);
    EXPECT_FALSE(failure->message().isEmpty());
}

TEST_F(AnimalCloudTest, KeptAnimalsAreCreatedReadUpdatedAndDeleted)
{
    const auto ida = client();
    const hortana::test::TestUser idaUser = signedInUser(*ida, u"gan-i"_qs);
    GardenAnimalRepositorySupabaseImpl kept(*ida);
    const qint64 garden = gardenOf(*ida, u"Hof"_qs);

    // A garden without animals is a success with an empty list.
    EXPECT_TRUE(awaitTask(kept.getForGarden(garden))->isEmpty());

    // The id, the user and the creation time stay unset here; the checks after the insert expect
    // the server to have supplied them.
    GardenAnimal goats;
    goats.gardenId = garden;
    goats.animalId = animalId(u"goat"_qs);
    goats.nickname = u"Heidi"_qs;
    goats.count = 3;
    goats.femalesCount = 2;
    goats.acquisitionCost = 450.5;
    goats.moreInfo = Json{{"shed", "north"}};
    goats.productOverrides = {GardenAnimalProductOverride{u"milk"_qs, 650.0, 1.8}};
    const auto stored = awaitTask(kept.insert(goats));
    ASSERT_TRUE(stored) << hortana::domain::failureName(stored.error()).toStdString();
    ASSERT_TRUE(stored->id);
    EXPECT_EQ(stored->userId, idaUser.id);
    ASSERT_TRUE(stored->createdAt);
    ASSERT_TRUE(stored->animal);
    EXPECT_EQ(stored->animal->nameCommon, u"Goat"_qs); // the catalogue table itself
    // Starts from the goats as sent and takes over only the id, the user and the catalogue animal
    // from the stored row, so the other compared fields must come back unchanged, such as count 3
    // and cost 450.5. The creation time is not taken over although the stored row has one, so this
    // relies on the comparison leaving it out.
    EXPECT_EQ(*stored, [&] {
        GardenAnimal expected = goats;
        expected.id = stored->id;
        expected.userId = idaUser.id;
        expected.animal = stored->animal;
        return expected;
    }());

    GardenAnimal hens;
    hens.gardenId = garden;
    hens.animalId = animalId(u"chicken"_qs);
    hens.count = 6;
    const auto storedHens = awaitTask(kept.insert(hens));
    ASSERT_TRUE(storedHens);
    // Moves the goats a day back, so the newest-first order expected below doesn't hang on the
    // short time between the two inserts.
    sql(u"UPDATE gardenanimals SET created_at = now() - interval '1 day' WHERE id = %1"_qs.arg(*stored->id));
    const auto listed = awaitTask(kept.getForGarden(garden));
    ASSERT_TRUE(listed);
    ASSERT_EQ(listed->size(), 2);
    EXPECT_EQ((*listed)[0].id, storedHens->id); // newest first
    EXPECT_EQ((*listed)[1].nickname, u"Heidi"_qs);

    // Copied from the stored row to keep its id. The nickname and the overrides are emptied
    // because an update that skipped empty fields would leave "Heidi" and the milk override in
    // place.
    GardenAnimal edited = *stored;
    edited.nickname.reset();
    edited.count = 4;
    edited.productOverrides.clear();
    ASSERT_TRUE(awaitTask(kept.update(edited)));
    // Reads four columns as one text. In SQL, joining a null makes the whole text null, so
    // coalesce turns a cleared nickname into a visible "<null>".
    EXPECT_EQ(sqlValue(u"SELECT coalesce(nickname, '<null>') || ' ' || count || ' ' || product_overrides::text"
                       " || ' ' || (last_edit IS NOT NULL) FROM gardenanimals WHERE id = %1"_qs.arg(*stored->id)),
              u"<null> 4 [] true"_qs);
    // The edit time is the real instant, whatever zone the server assumes.
    EXPECT_LT(sqlValue(u"SELECT abs(extract(epoch FROM last_edit - now())) FROM gardenanimals WHERE id = %1"_qs.arg(
                           *stored->id))
                  .toDouble(),
              120.0);

    // The insert returned a new value and left goats without an id, so this update has no row to
    // aim at and must report a failure.
    GardenAnimal withoutId = goats;
    const auto refused = awaitTask(kept.update(withoutId));
    ASSERT_FALSE(refused);
    EXPECT_TRUE(hortana::domain::isFailure<hortana::domain::UpdateFailure>(refused.error()));

    // Removes the hens, so the goats are the one animal left in the count below.
    ASSERT_TRUE(awaitTask(kept.remove(*storedHens->id)));
    ASSERT_TRUE(awaitTask(kept.remove(*storedHens->id))); // already gone: still a success
    EXPECT_EQ(awaitTask(kept.getForGarden(garden))->size(), 1);
}

TEST_F(AnimalCloudTest, AnotherUserNeitherSeesNorWritesSomeoneElsesAnimals)
{
    const auto ida = client();
    (void)signedInUser(*ida, u"gan-o"_qs);
    // Each user gets a client and a repository of their own, so every request below carries the
    // session of the user it is meant to come from.
    const auto eve = client();
    const hortana::test::TestUser eveUser = signedInUser(*eve, u"gan-e"_qs);
    GardenAnimalRepositorySupabaseImpl idas(*ida);
    GardenAnimalRepositorySupabaseImpl eves(*eve);
    const qint64 garden = gardenOf(*ida, u"Idas Garten"_qs);

    GardenAnimal ducks;
    ducks.gardenId = garden;
    ducks.animalId = animalId(u"duck"_qs);
    ducks.count = 2;
    const auto stored = awaitTask(idas.insert(ducks));
    ASSERT_TRUE(stored);

    // Reading someone else's garden is no error: the rows are simply not there. Writing into it,
    // in the next step, does fail.
    EXPECT_TRUE(awaitTask(eves.getForGarden(garden))->isEmpty());
    const auto intruding = awaitTask(eves.insert(ducks));
    ASSERT_FALSE(intruding);
    EXPECT_TRUE(hortana::domain::isFailure<hortana::domain::InsertFailure>(intruding.error()));

    GardenAnimal taken = *stored;
    taken.count = 99;
    EXPECT_TRUE(awaitTask(eves.update(taken))); // matches no row of eve's
    EXPECT_TRUE(awaitTask(eves.remove(*stored->id)));
    // Both calls above report success without touching a row, so only the table can show that
    // nothing happened: 99 would mean the update went through, and no value that the delete did.
    EXPECT_EQ(sqlValue(u"SELECT count FROM gardenanimals WHERE id = %1"_qs.arg(*stored->id)), u"2"_qs);

    // The owner column is the server's: a row claiming someone else is stamped with the caller.
    GardenAnimal own = ducks;
    // The garden is Ida's, and the insert with it was refused above. Without it the row can be
    // stored, and the test reaches the question of who owns it.
    own.gardenId.reset();
    // Goes round the repository and sends the row directly, so that a foreign user_id can be put
    // into it; Ida's id is taken from her garden's row.
    Json row = own.toInsertMap();
    row["user_id"] = sqlValue(u"SELECT user_id FROM gardens WHERE id = %1"_qs.arg(garden)).toStdString();
    const Json inserted = awaitTask(eve->single(CloudQuery::from(u"gardenanimals"_qs).insert(row).select(u"user_id"_qs)));
    EXPECT_EQ(QString::fromStdString(inserted["user_id"].get<std::string>()), eveUser.id);
}
