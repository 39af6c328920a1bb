// The combined plant repository's source choice for every operation under
// each state of the local copy and the connection, the slug lookups on both
// sides, the cloud lookups' quoted or-expression and the cloud filter query.
#include "integration/plant_catalogue/catalogue_app_fixture.h"

#include "domain/core/db_failure.h"

#include <QSet>
#include <QTest>

using hortana::domain::Plant;
using hortana::domain::SearchFilterPlants;
using hortana::test::awaitTask;
using hortana::test::CatalogueApp;
namespace domain = hortana::domain;

namespace {

template<class F, class T>
bool failsWith(const domain::Result<T> &result)
{
    return !result.has_value() && domain::isFailure<F>(result.error());
}

} // namespace

// The copy is checked against the whole cloud catalogue, which other tests add plants to.
class PlantLookupsTest : public hortana::test::OwnCloudTest
{
protected:
    static qint64 seedCount() { return sqlValue(u"SELECT count(*) FROM plants"_qs).toLongLong(); }
    static qint64 idOf(const QString &latin)
    {
        return sqlValue(u"SELECT id FROM plants WHERE name_latin = '"_qs + latin + u"'"_qs).toLongLong();
    }
};

TEST_F(PlantLookupsTest, EmptyCopyOfflineFailsEveryReadWithoutRefreshing)
{
    const auto cloud = client();
    (void)signedInUser(*cloud, u"look-empty-off"_qs);
    CatalogueApp app(*cloud);
    app.online = false;
    const qint64 apple = idOf(u"Malus domestica"_qs);

    EXPECT_TRUE(failsWith<domain::UnexpectedFailure>(awaitTask(app.repository.getOneByID(apple))));
    EXPECT_TRUE(failsWith<domain::UnexpectedFailure>(awaitTask(app.repository.getByName(u"malus"_qs))));
    EXPECT_TRUE(failsWith<domain::UnexpectedFailure>(awaitTask(app.repository.getLatinName(u"Malus"_qs))));
    EXPECT_TRUE(failsWith<domain::UnexpectedFailure>(awaitTask(app.repository.getAllByIDs({apple}))));
    EXPECT_TRUE(failsWith<domain::UnexpectedFailure>(awaitTask(app.repository.getAll())));
    // Only the local scan runs offline; an empty copy has no such plant.
    EXPECT_TRUE(failsWith<domain::PlantNotFoundFailure>(awaitTask(app.repository.getBySlug(u"malus_domestica"_qs))));
    EXPECT_TRUE(awaitTask(app.repository.getManyByIdsOffline({apple})).empty());
    EXPECT_TRUE(failsWith<domain::UpsertFailure>(awaitTask(app.repository.upsert(Plant(apple, u"x"_qs, u"Malus domestica"_qs),
                                                                                 QDateTime::currentDateTime()))));
    EXPECT_EQ(app.localCount(), 0);
    EXPECT_FALSE(app.marker.has_value());
}

TEST_F(PlantLookupsTest, EmptyCopyOnlineRefreshesBeforeEachLookup)
{
    const auto cloud = client();
    (void)signedInUser(*cloud, u"look-empty-on"_qs);
    CatalogueApp app(*cloud);
    const qint64 apple = idOf(u"Malus domestica"_qs);
    struct Case
    {
        const char *name;
        std::function<bool()> run;
    };
    const std::vector<Case> cases{
        {"getOneByID",
         [&] {
             const auto r = awaitTask(app.repository.getOneByID(apple));
             return r && r->name_common() == u"Kultur-Apfel"_qs;
         }},
        {"getByName",
         [&] {
             const auto r = awaitTask(app.repository.getByName(u"ACER"_qs));
             return r && !r->isEmpty();
         }},
        {"getLatinName",
         [&] {
             const auto r = awaitTask(app.repository.getLatinName(u"malus"_qs));
             return r && r->name_latin().startsWith(u"Malus"_qs);
         }},
        {"getAllByIDs",
         [&] {
             const auto r = awaitTask(app.repository.getAllByIDs({apple}));
             return r && r->size() == 1;
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        app.clearLocal();
        EXPECT_TRUE(c.run());
        EXPECT_EQ(app.localCount(), seedCount());
    }
    // The offline map never waits for the network: an empty copy gives an empty map, also online.
    app.clearLocal();
    EXPECT_TRUE(awaitTask(app.repository.getManyByIdsOffline({apple})).empty());
    EXPECT_EQ(app.localCount(), 0);
}

TEST_F(PlantLookupsTest, LocalLookupsAnswerFromTheCopy)
{
    const auto cloud = client();
    (void)signedInUser(*cloud, u"look-local"_qs);
    CatalogueApp app(*cloud);
    ASSERT_TRUE(awaitTask(app.repository.updateLocalFromRemote()).has_value());
    const qint64 apple = idOf(u"Malus domestica"_qs);
    const qint64 oak = idOf(u"Quercus robur"_qs);
    // A plant the cloud has but the copy lacks is not found, and not fetched.
    app.execute(u"DELETE FROM plants WHERE id = "_qs + QString::number(oak));

    EXPECT_TRUE(failsWith<domain::PlantNotFoundFailure>(awaitTask(app.repository.getOneByID(oak))));
    EXPECT_EQ(app.localCount(), seedCount() - 1);

    const auto acer = awaitTask(app.repository.getByName(u"ACER"_qs));
    ASSERT_TRUE(acer.has_value());
    QStringList latin;
    for (const Plant &plant : *acer) {
        latin.append(plant.name_latin());
        EXPECT_TRUE(plant.name_latin().contains(u"acer"_qs, Qt::CaseInsensitive)
                    || plant.name_common().contains(u"acer"_qs, Qt::CaseInsensitive));
    }
    EXPECT_TRUE(latin.contains(u"Acer campestre"_qs));
    for (qsizetype i = 1; i < acer->size(); ++i)
        EXPECT_LE(acer->at(i - 1).name_common(), acer->at(i).name_common());
    EXPECT_TRUE(failsWith<domain::PlantNotFoundFailure>(awaitTask(app.repository.getByName(u"zzqq"_qs))));
    // "%" and "_" in the text act as wildcards.
    const auto wild = awaitTask(app.repository.getByName(u"m_lus%mestica"_qs));
    ASSERT_TRUE(wild.has_value());
    EXPECT_EQ(wild->front().name_latin(), u"Malus domestica"_qs);

    const auto malus = awaitTask(app.repository.getLatinName(u"malus"_qs));
    ASSERT_TRUE(malus.has_value());
    EXPECT_TRUE(malus->name_latin().startsWith(u"Malus"_qs));
    EXPECT_TRUE(failsWith<domain::UnexpectedFailure>(awaitTask(app.repository.getLatinName(u"zzqq"_qs))));

    const auto ids = awaitTask(app.repository.getAllByIDs({apple, oak, apple, idOf(u"Acer campestre"_qs)}));
    ASSERT_TRUE(ids.has_value());
    ASSERT_EQ(ids->size(), 2);
    EXPECT_LE(ids->at(0).name_common(), ids->at(1).name_common());
    EXPECT_TRUE(awaitTask(app.repository.getAllByIDs({}))->isEmpty());

    const auto map = awaitTask(app.repository.getManyByIdsOffline({apple, oak}));
    ASSERT_EQ(map.size(), 1u);
    EXPECT_EQ(map.at(apple).name_latin(), u"Malus domestica"_qs);
    EXPECT_TRUE(awaitTask(app.repository.getManyByIdsOffline({})).empty());

    app.online = false;
    EXPECT_EQ(awaitTask(app.repository.getOneByID(apple))->name_latin(), u"Malus domestica"_qs);
}

TEST_F(PlantLookupsTest, OnlyCatalogueWideReadsRefreshAStaleLanguage)
{
    const auto cloud = client();
    (void)signedInUser(*cloud, u"look-stale"_qs);
    CatalogueApp app(*cloud);
    ASSERT_TRUE(awaitTask(app.repository.updateLocalFromRemote()).has_value());
    const qint64 apple = idOf(u"Malus domestica"_qs);
    app.langCode = u"en"_qs;

    EXPECT_EQ(awaitTask(app.repository.getOneByID(apple))->name_common(), u"Kultur-Apfel"_qs);
    EXPECT_EQ(awaitTask(app.repository.getLatinName(u"Malus domestica"_qs))->name_common(), u"Kultur-Apfel"_qs);
    EXPECT_EQ(app.marker, u"de"_qs);

    app.online = false;
    EXPECT_EQ(awaitTask(app.repository.getAllByIDs({apple}))->front().name_common(), u"Kultur-Apfel"_qs);
    app.online = true;
    EXPECT_EQ(awaitTask(app.repository.getAllByIDs({apple}))->front().name_common(), u"Apple"_qs);
    EXPECT_EQ(app.marker, u"en"_qs);
}

TEST_F(PlantLookupsTest, SlugLookupAsksTheCloudFirstAndFallsBackToTheCopy)
{
    const auto cloud = client();
    (void)signedInUser(*cloud, u"look-slug"_qs);
    CatalogueApp app(*cloud);
    ASSERT_TRUE(awaitTask(app.repository.updateLocalFromRemote()).has_value());
    // The stamp watcher's first check may still be refreshing the copy: let it
    // end, so the local-only plant below is not replaced.
    ASSERT_TRUE(hortana::test::waitUntilSettled({cloud.get()}, {&app.database}));
    // A plant only the copy has, with a Latin name that needs the slug rule. The copy's stamp
    // lies ahead of the cloud's: tests beside this one add catalogue plants, and a newer cloud
    // catalogue would replace the copy, renamed row and all, in the middle of the cases.
    app.execute(u"UPDATE plants SET name_latin = 'Sorbus × hybrida', name_common = 'Bastard-Eberesche' "
                "WHERE name_latin = 'Sorbus torminalis'"_qs);
    app.execute(u"UPDATE tables_last_modified SET last_modified = 4102444800 WHERE table_name = 'plants'"_qs);

    struct Case
    {
        const char *text;
        bool online;
        QString latin;
        bool fromCloud;
    };
    const std::vector<Case> cases{
        {"Malus domestica", true, u"Malus domestica"_qs, true},
        {"malus-domestica", true, u"Malus domestica"_qs, true},
        {"malus_domestica", true, u"Malus domestica"_qs, true},
        {"Malus domestica", false, u"Malus domestica"_qs, false},
        // The cloud has no row with this slug: the local scan answers.
        {"Sorbus × hybrida", true, u"Sorbus × hybrida"_qs, false},
        {"sorbus_x_hybrida", false, u"Sorbus × hybrida"_qs, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.text) + (c.online ? " online" : " offline"));
        app.online = c.online;
        const auto found = awaitTask(app.repository.getBySlug(QString::fromUtf8(c.text)));
        ASSERT_TRUE(found.has_value());
        EXPECT_EQ(found->name_latin(), c.latin);
        // A cloud table row carries no localized texts, so no common name.
        EXPECT_EQ(found->name_common().isEmpty(), c.fromCloud);
    }
    app.online = true;
    EXPECT_TRUE(failsWith<domain::PlantNotFoundFailure>(awaitTask(app.repository.getBySlug(u"no such plant"_qs))));
    EXPECT_TRUE(failsWith<domain::PlantNotFoundFailure>(awaitTask(app.remote.getBySlug(u"Sorbus × hybrida"_qs))));
}

TEST_F(PlantLookupsTest, CloudLookupsOnTheTable)
{
    const auto cloud = client();
    (void)signedInUser(*cloud, u"look-cloud"_qs);
    CatalogueApp app(*cloud);
    const qint64 apple = idOf(u"Malus domestica"_qs);

    const auto byId = awaitTask(app.remote.getOneByID(apple));
    ASSERT_TRUE(byId.has_value());
    EXPECT_EQ(byId->name_latin(), u"Malus domestica"_qs);
    EXPECT_TRUE(failsWith<domain::UnexpectedFailure>(awaitTask(app.remote.getOneByID(-1))));
    EXPECT_EQ(awaitTask(app.remote.getLatinName(u"Malus domestica"_qs))->plantId(), apple);
    EXPECT_TRUE(failsWith<domain::UnexpectedFailure>(awaitTask(app.remote.getLatinName(u"malus"_qs))));

    const auto byName = awaitTask(app.remote.getByName(u"MALUS"_qs));
    ASSERT_TRUE(byName.has_value());
    QSet<QString> latin;
    for (const Plant &plant : *byName)
        latin.insert(plant.name_latin());
    EXPECT_TRUE(latin.contains(u"Malus domestica"_qs));
    EXPECT_TRUE(latin.contains(u"Malus sylvestris"_qs));
    // Commas, dots, parentheses and quotes stay inside the one quoted value:
    // the request is accepted and matches nothing.
    for (const QString &text : {u"a,b"_qs, u"x),id.eq.1,(y"_qs, u"say \"hi\""_qs, u"back\\slash"_qs}) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_TRUE(failsWith<domain::PlantNotFoundFailure>(awaitTask(app.remote.getByName(text))));
    }
    const auto many = awaitTask(app.remote.getAllByIDs({apple, idOf(u"Acer campestre"_qs)}));
    ASSERT_TRUE(many.has_value());
    EXPECT_EQ(many->size(), 2);
    EXPECT_TRUE(awaitTask(app.remote.getManyByIdsOffline({apple})).empty());
}

TEST_F(PlantLookupsTest, CloudFilterQueryRefusedByTheServiceIsAFailureValue)
{
    const auto cloud = client();
    (void)signedInUser(*cloud, u"look-filter"_qs);
    CatalogueApp app(*cloud);
    // The local cloud keeps the flag columns as truth values, on which the
    // service refuses the contains conditions the query always sends; an
    // empty zone list is refused as an empty or-expression. Both are values.
    const auto flags = awaitTask(app.remote.getFiltered(SearchFilterPlants::init().copyWith({.plantname = u"malus"_qs})));
    EXPECT_TRUE(failsWith<domain::UnexpectedFailure>(flags));
    const auto zones = awaitTask(
        app.remote.getFiltered(SearchFilterPlants::init().copyWith({.climateZoneRange = domain::ClimatezoneRange(6.0, 7.0)})));
    EXPECT_TRUE(failsWith<domain::UnexpectedFailure>(zones));
}
