// Public gardens, garden likes, recent plant events, garden views and the
// garden log against the local cloud: what each visibility level shows, a
// community map without strangers' private positions, literal search texts,
// one like per user and garden, and the newest event per garden.
#include "integration/cloud_client/cloud_client_fixture.h"

#include "infrastructure/repositories/client/client_subentities_repo.h"
#include "infrastructure/repositories/garden_events/recent_garden_events_repository.h"
#include "infrastructure/repositories/like/garden_like_repository_supabase_impl.h"
#include "infrastructure/mappers/public_garden/public_garden_plant_mapper.h"
#include "infrastructure/repositories/public_garden/public_garden_repository_impl.h"
#include "infrastructure/repositories/user/user_repository_supabase_impl.h"

#include <QDateTime>


using hortana::domain::PublicGardenWithUser;
using hortana::domain::RecentGardenEvent;
using hortana::infrastructure::ClientSubentitiesRepo;
using hortana::infrastructure::GardenLikeRepositorySupabaseImpl;
using hortana::infrastructure::PublicGardenRepositoryImpl;
using hortana::infrastructure::PublicGardenVisionMapper;
using hortana::infrastructure::RecentGardenEventsRepository;
using hortana::infrastructure::UserRepositorySupabaseImpl;
using hortana::test::awaitTask;

namespace {

// Returns the text as a complete SQL literal, outer quotes included, so the placeholder it fills
// must stand without quotes of its own. Inner single quotes are doubled: O'Hara becomes 'O''Hara'.
QString quoted(const QString &text)
{
    return u"'"_qs + QString(text).replace(u"'"_qs, u"''"_qs) + u"'"_qs;
}

} // namespace

// The helpers write rows with plain SQL, while the assertions read mostly through signed-in
// clients, so a missing row points at what the cloud shows that user and not at the set-up.
// Because rows outlive a run, a test may compare whole results only where its own ids or a fresh
// token narrow them; otherwise it checks for membership.
class RepoPublicGardensTest : public hortana::test::CloudClientTest
{
protected:
    // A text no other run of these tests has used (gardens stay between runs).
    static QString token() { return u"t"_qs + freshTag(); }

    // Keeps a signed-in client together with its user. The unique_ptr makes it movable but not
    // copyable, and the tests declare it before the repositories built on *cloud, so the client is
    // destroyed after them.
    struct Owner
    {
        std::unique_ptr<hortana::infrastructure::SupabaseCloudService> cloud;
        hortana::test::TestUser user;
    };

    // The sign-in happens on the very client that is returned, so everything later sent through
    // cloud runs as this user.
    static Owner owner(const QString &label)
    {
        Owner o;
        o.cloud = client();
        o.user = signedInUser(*o.cloud, label);
        return o;
    }

    // A garden of `userId` at `level`, with a boundary and a position.
    static qint64 garden(const QString &userId, const QString &name, const QString &level, bool showOwner = true)
    {
        // The columns say 52.5 / 13.4 but the boundary point says 52.51 / 13.41, which lets a test
        // tell which source a position came from. The name brings its own quotes through quoted(),
        // hence the bare %2. All four strings go into one arg() call, which fills them in a single
        // pass, so a percent sign in a name is not taken for a placeholder.
        return sqlValue(u"INSERT INTO gardens (user_id, name, public_visibility, show_owner, tags, lat, lon, geo_data, "
                        "postal_code, creation_date) VALUES ('%1', %2, '%3', %4, ARRAY['kräuter'], 52.5, 13.4, "
                        "'{\"paths\": [[{\"type\": \"Point\", \"coordinates\": [13.41, 52.51]}]]}', '10115', now()) "
                        "RETURNING id"_qs.arg(userId, quoted(name), level, showOwner ? u"true"_qs : u"false"_qs))
            .toLongLong();
    }

    static qint64 catalogPlant(const QString &latin)
    {
        return sqlValue(u"INSERT INTO plants (name_latin, read_permission) VALUES (%1, 'TEST') RETURNING id"_qs.arg(quoted(latin))).toLongLong();
    }

    // Adds one planting and returns its own id, which event() needs; the garden's id will not do
    // there. Calling it twice with the same plant gives two plantings of one species. The point is
    // longitude first, so its latitude is 52.5.
    static qint64 gardenPlant(qint64 gardenId, qint64 plantId, const QString &layer)
    {
        return sqlValue(u"INSERT INTO \"gardenPlants\" (garden_id, plant_id, nickname, layer, germyear, geo_data) "
                        "VALUES (%1, %2, 'Sunny', '%3', 2020, '{\"type\": \"Point\", \"coordinates\": [13.4, 52.5]}') "
                        "RETURNING id"_qs.arg(gardenId)
                            .arg(plantId)
                            .arg(layer))
            .toLongLong();
    }

    static void event(qint64 gardenPlantId, const QDateTime &when, const QString &type = u"harvest"_qs)
    {
        // The first arg() fills %1 and the second call fills the remaining %2 and %3 in order.
        // Milliseconds are written out so that a date read back can equal the QDateTime it was
        // made from.
        sql(u"INSERT INTO \"gardenPlant_events\" (gardenplant_id, type, event_date, note) VALUES (%1, '%2', '%3', 'n')"_qs
                .arg(gardenPlantId)
                .arg(type, when.toString(Qt::ISODateWithMs)));
    }

    // Keeps order and duplicates, so callers can compare whole lists or count an id. A garden
    // without an id becomes -1 instead of being dropped, which makes it show up as a mismatch.
    static QList<qint64> ids(const QList<PublicGardenWithUser> &gardens)
    {
        QList<qint64> out;
        for (const PublicGardenWithUser &g : gardens)
            out.append(g.id.value_or(-1));
        return out;
    }
};

// Builds the same garden once per level, with the same name, plants and vision, so that any
// difference in what Eve reads comes from the level alone.
TEST_F(RepoPublicGardensTest, EachVisibilityLevelShowsItsOwnPart)
{
    Owner ida = owner(u"pg-vi"_qs);
    const auto eve = client();
    (void)signedInUser(*eve, u"pg-ve"_qs);
    // Ida gets a nickname so that its absence further down can only come from show_owner being
    // false.
    sql(u"UPDATE users SET nickname = %1 WHERE id = '%2'"_qs.arg(quoted(token()), ida.user.id));
    const QString name = token();
    const qint64 plant = catalogPlant(u"Malus "_qs + token());
    // The rights build up from level to level, and a level the cloud does not know counts as
    // private. public3_events has the same flags as public2_vision because its extra right, the
    // events, is tested with the recent events below.
    const struct
    {
        QString level;
        bool listed;
        bool vision;
        bool geo;
    } cases[] = {
        {u"private"_qs, false, false, false},      {u"some_future_level"_qs, false, false, false},
        {u"public1_view"_qs, true, false, false},  {u"public2_vision"_qs, true, true, false},
        {u"public3_events"_qs, true, true, false}, {u"public4_geodata"_qs, true, true, true},
    };
    PublicGardenRepositoryImpl gardens(*eve);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.level.toStdString());
        const qint64 id = garden(ida.user.id, name, c.level);
        // One species planted in two layers keeps the three counters apart: two plants, one
        // species, two layers.
        gardenPlant(id, plant, u"B"_qs);
        gardenPlant(id, plant, u"C"_qs);
        // The vision row is written for every level, including those that must not show it.
        // weight_learning is an explicit NULL and the autarky weight is left out altogether; the
        // two are expected to read differently below.
        sql(u"INSERT INTO garden_vision (user_id, garden_id, vision, inspiration, weight_sales, weight_learning) "
            "VALUES ('%1', %2, 'A food forest for the village', 'grandmother''s notes', 5, NULL)"_qs
                .arg(ida.user.id)
                .arg(id));
        const std::optional<PublicGardenWithUser> row = awaitTask(gardens.getPublicGardenById(id));
        // For the two unlisted levels the check ends here with an empty result; the continue keeps
        // the empty optional from being dereferenced.
        ASSERT_EQ(row.has_value(), c.listed);
        if (!row)
            continue;
        EXPECT_EQ(row->name, name);
        EXPECT_TRUE(row->ownerNickname.has_value());
        EXPECT_EQ(row->plantCount, 2);
        EXPECT_EQ(row->speciesCount, 1);
        EXPECT_EQ(row->layerCount, 2);
        ASSERT_TRUE(row->speciesList.has_value());
        EXPECT_EQ(row->speciesList->size(), 1);
        EXPECT_EQ(row->geoData().has_value(), c.geo);
        const auto vision = row->vision(&PublicGardenVisionMapper::fromPublicVision);
        ASSERT_EQ(vision.has_value(), c.vision);
        if (vision) {
            EXPECT_EQ(vision->vision, u"A food forest for the village"_qs);
            EXPECT_EQ(vision->weightSales, 5);
            // The insert did not name this weight and it reads as 3, whereas the explicit NULL for
            // learning stays unset. A mapper that turned every missing value into a default would
            // fail on the next line.
            EXPECT_EQ(vision->weightAutarky, 3);
            EXPECT_FALSE(vision->weightLearning.has_value());
            // The inspiration notes are stored in the row but stay with the keeper even at the
            // levels that publish the vision, so the key itself must be missing.
            EXPECT_FALSE(row->publicVision()->contains("inspiration"));
        }
        const std::optional<Json> plants = row->publicPlants();
        ASSERT_TRUE(plants.has_value());
        // The size is asserted first because the loop below would pass without checking anything
        // on an empty list.
        ASSERT_EQ(plants->size(), 2u);
        for (const auto &[key, entry] : plants->items()) {
            EXPECT_EQ(entry["plant_id"], plant);
            EXPECT_EQ(entry["nickname"], "Sunny");
            // The age is the difference of calendar years, without regard to the month: a germyear
            // of 2020 gives 6 throughout 2026.
            EXPECT_EQ(entry["age_years"], QDate::currentDate().year() - 2020);
            EXPECT_EQ(entry["geodata"].is_null(), !c.geo) << key;
        }
        // Reads the view's row without the repository in between. This shows that the coordinates
        // are already withheld by the cloud and not merely dropped while mapping.
        const Json raw = awaitTask(eve->single(CloudQuery::from(u"public_gardens"_qs).eq(u"id"_qs, id)));
        EXPECT_EQ(raw["lat"].is_null(), !c.geo);
    }

    // The vision rows themselves are the garden keeper's: others neither read nor write them.
    const qint64 privateGarden = garden(ida.user.id, name, u"private"_qs);
    sql(u"INSERT INTO garden_vision (user_id, garden_id, vision) VALUES ('%1', %2, 'secret')"_qs.arg(ida.user.id)
            .arg(privateGarden));
    EXPECT_EQ(awaitTask(eve->list(CloudQuery::from(u"garden_vision"_qs).eq(u"garden_id"_qs, privateGarden))).size(), 0u);
    // The upsert names garden_id as its conflict key, so if it were let through it would overwrite
    // the existing 'secret'. Reading is answered with an empty list, but writing must fail
    // outright.
    EXPECT_THROW((void)awaitTask(eve->execute(CloudQuery::from(u"garden_vision"_qs)
                                                  .upsert(Json{{"garden_id", privateGarden}, {"vision", "mine"}},
                                                          u"garden_id"_qs))),
                 std::exception);
    // Checked through SQL, since Eve's own client could not see whether the row had changed.
    EXPECT_EQ(sqlValue(u"SELECT vision FROM garden_vision WHERE garden_id = %1"_qs.arg(privateGarden)), u"secret"_qs);

    // A hidden owner is not named; the record stays.
    const qint64 anonymous = garden(ida.user.id, name, u"public1_view"_qs, false);
    const auto hidden = awaitTask(gardens.getPublicGardenById(anonymous));
    ASSERT_TRUE(hidden.has_value());
    EXPECT_FALSE(hidden->ownerNickname.has_value());
    EXPECT_FALSE(hidden->ownerAvatarUrl.has_value());

    // Signed out, the view shows nothing.
    const auto anon = client();
    EXPECT_THROW((void)awaitTask(anon->list(CloudQuery::from(u"public_gardens"_qs).eq(u"id"_qs, anonymous))),
                 std::exception);
}

TEST_F(RepoPublicGardensTest, CommunityMapShowsNoStrangersPrivatePositions)
{
    Owner ida = owner(u"pg-mi"_qs);
    Owner eve = owner(u"pg-me"_qs);
    const qint64 idaPrivate = garden(ida.user.id, token(), u"private"_qs);
    const qint64 idaCard = garden(ida.user.id, token(), u"public1_view"_qs);
    const qint64 idaMap = garden(ida.user.id, token(), u"public4_geodata"_qs);
    // Eve needs a private garden too: the map must leave out Ida's private one yet keep her own,
    // so filtering by level alone would not pass.
    const qint64 evePrivate = garden(eve.user.id, token(), u"private"_qs);

    // The gardens table itself holds no other user's private garden for Eve.
    EXPECT_EQ(awaitTask(eve.cloud->list(CloudQuery::from(u"gardens"_qs).eq(u"id"_qs, idaPrivate))).size(), 0u);

    PublicGardenRepositoryImpl map(*eve.cloud);
    // The result also holds gardens of other tests and earlier runs, so only the ids made here are
    // looked up and the total size is left alone.
    const QList<PublicGardenWithUser> markers = awaitTask(map.loadPublicGardensWithGeoData());
    const QList<qint64> shown = ids(markers);
    EXPECT_FALSE(shown.contains(idaPrivate));
    EXPECT_FALSE(shown.contains(idaCard)); // public, but its position is not
    // Exactly one marker each: this rules out duplicates and guarantees that both branches in the
    // loop below really run.
    ASSERT_EQ(shown.count(idaMap), 1);
    ASSERT_EQ(shown.count(evePrivate), 1);
    for (const PublicGardenWithUser &g : markers) {
        if (g.id == idaMap) {
            ASSERT_TRUE(g.mapPosition.has_value());
            // The lat column holds 52.5, so 52.51 proves that the boundary was used and that its
            // longitude-first pair was swapped.
            EXPECT_DOUBLE_EQ(g.mapPosition->first, 52.51); // the first boundary point, latitude second
            EXPECT_DOUBLE_EQ(g.mapPosition->second, 13.41);
            EXPECT_EQ(g.publicVisibility, u"public4_geodata"_qs);
        }
        if (g.id == evePrivate) {
            EXPECT_EQ(g.publicVisibility, u"private"_qs); // her own, as an anonymous marker
        }
    }
}

TEST_F(RepoPublicGardensTest, SearchTakesCommasFullStopsAndParenthesesLiterally)
{
    Owner ida = owner(u"pg-si"_qs);
    const auto eve = client();
    (void)signedInUser(*eve, u"pg-se"_qs);
    // All names share this token, which ties the hits to this run and lets the cases compare
    // complete result lists. The private garden with the same "Beet 1,5" text must therefore be
    // absent from the first case.
    const QString t = token();
    const qint64 comma = garden(ida.user.id, t + u" Beet 1,5"_qs, u"public1_view"_qs);
    const qint64 stop = garden(ida.user.id, t + u" St. Georg"_qs, u"public1_view"_qs);
    const qint64 paren = garden(ida.user.id, t + u" Hof (alt)"_qs, u"public1_view"_qs);
    // The stored name contains double quotes and a single backslash, characters that have a
    // meaning of their own inside a quoted filter value.
    const qint64 quote = garden(ida.user.id, t + u" \"Eden\" \\ 2"_qs, u"public1_view"_qs);
    (void)garden(ida.user.id, t + u" Beet 1,5 geheim"_qs, u"private"_qs);
    // No garden name contains this text, so a hit for it can only come from the species planted in
    // the garden.
    const QString species = u"Ribes "_qs + t;
    gardenPlant(paren, catalogPlant(species), u"C"_qs);

    PublicGardenRepositoryImpl gardens(*eve);
    // Between them the cases cover letter case, surrounding blanks, an unclosed parenthesis and
    // word order: "(alt)" placed before the token finds nothing, because the text must occur as
    // one piece.
    const struct
    {
        QString text;
        QList<qint64> expected;
    } cases[] = {
        {t + u" beet 1,5"_qs, {comma}},
        {u"  "_qs + t.toUpper() + u" ST. GEORG "_qs, {stop}},
        {t + u" hof (alt)"_qs, {paren}},
        {t + u" hof (alt"_qs, {paren}},
        {u"(alt)"_qs + t, {}},
        {t + u" \"eden\" \\"_qs, {quote}},
        // Texts that would add or end conditions match nothing instead of everything.
        {t + u",name.ilike.*"_qs, {}},
        {t + u"\"),id.gt.0,name.ilike.(\""_qs, {}},
        {species.toLower(), {paren}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(ids(awaitTask(gardens.searchPublicGardens(c.text))), c.expected);
    }
    // A tag matches as a whole element.
    EXPECT_TRUE(ids(awaitTask(gardens.searchPublicGardens(u"kräuter"_qs))).contains(comma));
}

TEST_F(RepoPublicGardensTest, GardenLikesOncePerUserKeepTheCount)
{
    Owner ida = owner(u"pg-li"_qs);
    Owner eve = owner(u"pg-le"_qs);
    Owner bob = owner(u"pg-lb"_qs);
    const qint64 shown = garden(ida.user.id, token(), u"public2_vision"_qs);
    const qint64 secret = garden(ida.user.id, token(), u"private"_qs);
    // Puts the stored counter and the number of like rows into one string, such as "2/2". A
    // counter that drifts from its rows shows at once, for example as "2/1".
    const auto likes = [&](qint64 id) {
        return sqlValue(u"SELECT likes_count || '/' || (SELECT count(*) FROM garden_likes WHERE garden_id = %1) "
                        "FROM gardens WHERE id = %1"_qs.arg(id));
    };

    GardenLikeRepositorySupabaseImpl eveLikes(*eve.cloud);
    GardenLikeRepositorySupabaseImpl bobLikes(*bob.cloud);
    GardenLikeRepositorySupabaseImpl idaLikes(*ida.cloud);
    ASSERT_TRUE(awaitTask(eveLikes.like(shown)).has_value());
    ASSERT_TRUE(awaitTask(eveLikes.like(shown)).has_value()); // the second like is the same like
    EXPECT_EQ(likes(shown), u"1/1"_qs);
    ASSERT_TRUE(awaitTask(bobLikes.like(shown)).has_value());
    EXPECT_EQ(likes(shown), u"2/2"_qs);

    const auto eveLoad = awaitTask(eveLikes.loadFor({shown, secret})).value();
    EXPECT_EQ(eveLoad.likedIds, QSet<qint64>{shown});
    EXPECT_TRUE(eveLoad.ownedIds.isEmpty());
    const auto idaLoad = awaitTask(idaLikes.loadFor({shown, secret})).value();
    EXPECT_TRUE(idaLoad.likedIds.isEmpty()); // Eve's and Bob's likes are theirs to read
    // Ownership is reported regardless of the level, so the private garden is included for Ida
    // while Eve gets no owned ids for the same request.
    EXPECT_EQ(idaLoad.ownedIds, (QSet<qint64>{shown, secret}));
    // An empty request succeeds with an empty load; it is not an error.
    EXPECT_EQ(awaitTask(eveLikes.loadFor({})).value(), hortana::domain::GardenLikeLoad{});

    // Likes that cannot be stored report failure and change nothing.
    EXPECT_FALSE(awaitTask(eveLikes.like(secret)).has_value());
    EXPECT_FALSE(awaitTask(idaLikes.like(shown)).has_value()); // one's own garden
    EXPECT_FALSE(awaitTask(eveLikes.like(-7)).has_value());
    const auto anon = client();
    GardenLikeRepositorySupabaseImpl anonLikes(*anon);
    EXPECT_FALSE(awaitTask(anonLikes.like(shown)).has_value());
    EXPECT_FALSE(awaitTask(anonLikes.unlike(shown)).has_value());
    // Signed out, loading still succeeds with nothing liked or owned, unlike the two writes above,
    // which report failure.
    EXPECT_EQ(awaitTask(anonLikes.loadFor({shown})).value(), hortana::domain::GardenLikeLoad{});
    EXPECT_EQ(likes(secret), u"0/0"_qs);
    EXPECT_EQ(likes(shown), u"2/2"_qs);

    // The count is the server's; a client cannot write it.
    Json bump = Json::object();
    bump["likes_count"] = 99;
    // Ida tries this on her own garden, so the refusal concerns the column and not the ownership
    // of the row.
    EXPECT_THROW((void)awaitTask(ida.cloud->execute(CloudQuery::from(u"gardens"_qs).update(bump).eq(u"id"_qs, shown))),
                 std::exception);

    ASSERT_TRUE(awaitTask(eveLikes.unlike(shown)).has_value());
    // Removing a like that is already gone succeeds as well, but must not lower the counter again:
    // it goes from 2 to 1 and stays there.
    ASSERT_TRUE(awaitTask(eveLikes.unlike(shown)).has_value());
    EXPECT_EQ(likes(shown), u"1/1"_qs);
    PublicGardenRepositoryImpl gardens(*eve.cloud);
    EXPECT_EQ(awaitTask(gardens.getPublicGardenById(shown))->likesCount, 1);
}

TEST_F(RepoPublicGardensTest, ViewsCountOnlyForGardensTheCallerMaySee)
{
    Owner ida = owner(u"pg-wi"_qs);
    Owner eve = owner(u"pg-we"_qs);
    const qint64 shown = garden(ida.user.id, token(), u"public1_view"_qs);
    const qint64 secret = garden(ida.user.id, token(), u"private"_qs);
    const auto views = [&](qint64 id) { return sqlValue(u"SELECT views_count FROM gardens WHERE id = %1"_qs.arg(id)); };
    // Returns the call's result but is used for its effect; a refused call surfaces as an
    // exception from awaitTask.
    const auto open = [](hortana::infrastructure::SupabaseCloudService &cloud, qint64 id) {
        Json params = Json::object();
        params["garden_id"] = id;
        return awaitTask(cloud.rpc(u"increment_garden_views"_qs, params));
    };

    (void)open(*eve.cloud, shown);
    (void)open(*eve.cloud, shown);
    // Unlike likes, views are not limited to one per user: Eve opens the garden twice and both
    // count.
    EXPECT_EQ(views(shown), u"2"_qs);
    EXPECT_THROW((void)open(*eve.cloud, secret), std::exception);
    // The refused call must also leave the counter alone, so it is read again through SQL.
    EXPECT_EQ(views(secret), u"0"_qs);
    (void)open(*ida.cloud, secret); // the owner sees her own
    EXPECT_EQ(views(secret), u"1"_qs);
    const auto anon = client();
    EXPECT_THROW((void)open(*anon, shown), std::exception);
    EXPECT_EQ(views(shown), u"2"_qs);
}

TEST_F(RepoPublicGardensTest, RecentEventsNewestPerGardenAndOnlyWhereTheyArePublic)
{
    Owner ida = owner(u"pg-ei"_qs);
    Owner eve = owner(u"pg-ee"_qs);
    const qint64 plant = catalogPlant(u"Prunus "_qs + token());
    const qint64 a = garden(ida.user.id, token(), u"public3_events"_qs);
    const qint64 b = garden(ida.user.id, token(), u"public4_geodata"_qs);
    const qint64 cardOnly = garden(ida.user.id, token(), u"public2_vision"_qs);
    const qint64 secret = garden(ida.user.id, token(), u"private"_qs);
    const qint64 gpA = gardenPlant(a, plant, u"B"_qs);
    const qint64 gpB = gardenPlant(b, plant, u"B"_qs);
    // Later than anything earlier runs wrote (they were seconds apart at least),
    // so these are the newest events.
    const QDateTime base = QDateTime::currentDateTimeUtc().addYears(100);
    // The two latest events belong to gardens that do not publish events. If either leaked, it
    // would take one of the two places requested below.
    event(gardenPlant(secret, plant, u"B"_qs), base.addSecs(9));
    event(gardenPlant(cardOnly, plant, u"B"_qs), base.addSecs(8));
    // Garden a has events at 5, 4, 3 and 1 seconds, garden b only at 2. The newest per garden are
    // therefore a at 5 and b at 2; taking simply the two newest events would give a twice. The
    // times are inserted out of order between the gardens, so insertion order cannot stand in for
    // the date.
    event(gpA, base.addSecs(5), u"pruning"_qs);
    event(gpA, base.addSecs(4));
    event(gpA, base.addSecs(3));
    event(gpB, base.addSecs(2), u"sowing"_qs);
    event(gpA, base.addSecs(1));

    RecentGardenEventsRepository eveEvents(*eve.cloud);
    const QList<RecentGardenEvent> newest = awaitTask(eveEvents.loadRecentEvents(2));
    ASSERT_EQ(newest.size(), 2);
    EXPECT_EQ(newest[0].gardenId, a);
    EXPECT_EQ(newest[0].eventType, u"pruning"_qs);
    EXPECT_EQ(newest[0].eventDate, base.addSecs(5));
    EXPECT_FALSE(newest[0].latitude.has_value()); // level 3 shows no position
    EXPECT_EQ(newest[1].gardenId, b);
    EXPECT_EQ(newest[1].eventType, u"sowing"_qs);
    EXPECT_EQ(newest[1].latitude, 52.5);
    EXPECT_EQ(newest[1].gardenPlantNickname, u"Sunny"_qs);

    // For a single garden the reduction to the newest event does not apply: a limit of 2 cuts the
    // list, a limit of 10 returns all four.
    EXPECT_EQ(awaitTask(eveEvents.loadRecentEventsForPublicGarden(a, 2)).size(), 2);
    EXPECT_EQ(awaitTask(eveEvents.loadRecentEventsForPublicGarden(a, 10)).size(), 4);
    EXPECT_TRUE(awaitTask(eveEvents.loadRecentEventsForPublicGarden(cardOnly, 10)).isEmpty());
    EXPECT_TRUE(awaitTask(eveEvents.loadRecentEventsForPublicGarden(secret, 10)).isEmpty());
    EXPECT_TRUE(awaitTask(eveEvents.loadRecentEventsForPrivateGarden(secret, 10)).isEmpty());
    // Gardens a and b publish their events, yet the look-up by plant gives Eve nothing: it covers
    // the caller's own gardens only.
    EXPECT_TRUE(awaitTask(eveEvents.loadRecentEventsForPlant(plant, 100)).isEmpty());

    // The public view carries no e-mail address; the private one only the caller's own.
    const Json publicRow =
        awaitTask(eve.cloud->list(CloudQuery::from(RecentGardenEventsRepository::PublicView).eq(u"garden_id"_qs, a)))
            .at(0);
    EXPECT_FALSE(publicRow.contains("user_email"));
    RecentGardenEventsRepository idaEvents(*ida.cloud);
    EXPECT_EQ(awaitTask(idaEvents.loadRecentEventsForPrivateGarden(secret, 10)).size(), 1);
    // Ida sees all seven across her four gardens: four in a and one each in b, cardOnly and
    // secret.
    EXPECT_EQ(awaitTask(idaEvents.loadRecentEventsForPlant(plant, 100)).size(), 7);
    const Json privateRow = awaitTask(
        ida.cloud->list(CloudQuery::from(RecentGardenEventsRepository::PrivateView).eq(u"garden_id"_qs, secret)))
                                .at(0);
    // The view gives the address in lower case, so the test user's address is lowered before
    // comparing.
    EXPECT_EQ(privateRow["user_email"], ida.user.email.toLower().toStdString());
}

TEST_F(RepoPublicGardensTest, GardenLogIsKeptByTheGardensKeeper)
{
    Owner ida = owner(u"pg-gi"_qs);
    Owner eve = owner(u"pg-ge"_qs);
    const qint64 plot = garden(ida.user.id, token(), u"public1_view"_qs);
    ClientSubentitiesRepo idaBook(*ida.cloud);
    ClientSubentitiesRepo eveBook(*eve.cloud);

    // The entry returned here supplies the id for both delete attempts further down.
    const auto march = awaitTask(idaBook.insertGardenLog(plot, QDate(2026, 3, 1), u"Mulch"_qs, u"straw"_qs));
    ASSERT_TRUE(march.has_value());
    EXPECT_EQ(march->date, QDate(2026, 3, 1));
    EXPECT_EQ(march->description, u"straw"_qs);
    // Two entries share a date so that the date alone cannot decide their order; neither has a
    // description, which must come back as unset.
    ASSERT_TRUE(awaitTask(idaBook.insertGardenLog(plot, QDate(2026, 4, 2), u"Prune"_qs, std::nullopt)));
    ASSERT_TRUE(awaitTask(idaBook.insertGardenLog(plot, QDate(2026, 4, 2), u"Water"_qs, std::nullopt)));
    const auto entries = awaitTask(idaBook.fetchGardenLog(plot));
    ASSERT_EQ(entries.size(), 3);
    EXPECT_EQ(entries[0].title, u"Water"_qs); // same day: the later entry first
    EXPECT_EQ(entries[1].title, u"Prune"_qs);
    EXPECT_EQ(entries[2].title, u"Mulch"_qs);
    EXPECT_FALSE(entries[1].description.has_value());

    // A public garden's log is still its keeper's.
    EXPECT_TRUE(awaitTask(eveBook.fetchGardenLog(plot)).isEmpty());
    EXPECT_FALSE(awaitTask(eveBook.insertGardenLog(plot, QDate(2026, 5, 1), u"x"_qs, std::nullopt)).has_value());
    // Success here means only that the request went through, so the count of three on the next
    // line is what shows that Ida's entry survived.
    EXPECT_TRUE(awaitTask(eveBook.deleteGardenLog(march->id))); // no row of hers matched
    EXPECT_EQ(awaitTask(idaBook.fetchGardenLog(plot)).size(), 3);
    EXPECT_TRUE(awaitTask(idaBook.deleteGardenLog(march->id)));
    EXPECT_EQ(awaitTask(idaBook.fetchGardenLog(plot)).size(), 2);
    // Confirms in the table that both remaining entries are stored under Ida's user id, which
    // insertGardenLog was not given as an argument.
    EXPECT_EQ(sqlValue(u"SELECT count(*) FROM garden_log WHERE garden_id = %1 AND user_id = '%2'"_qs.arg(plot).arg(
                  ida.user.id)),
              u"2"_qs);
}

// The message sheet finds a public garden's owner through the cloud's owner look-up: a
// stranger learns the owner of a public garden that shows it, never of one that hides it
// nor of a private one, whose row stays the owner's.
TEST_F(RepoPublicGardensTest, APublicGardensOwnerIsReadableForAMessageAPrivateOnesIsNot)
{
    Owner ida = owner(u"pg-oi"_qs);
    Owner eve = owner(u"pg-oe"_qs);
    const qint64 shown = garden(ida.user.id, token(), u"public1_view"_qs);
    // Differs from the garden above only in show_owner, so the two results isolate the effect of
    // that flag.
    const qint64 hidden = garden(ida.user.id, token(), u"public1_view"_qs, false);
    const qint64 secret = garden(ida.user.id, token(), u"private"_qs);
    const auto ownerOf = [&](hortana::infrastructure::SupabaseCloudService &cloud, qint64 id) {
        return awaitTask(UserRepositorySupabaseImpl::readGardenOwnerId(cloud, id));
    };
    EXPECT_EQ(ownerOf(*eve.cloud, shown), std::optional<QString>(ida.user.id));
    // A hidden owner and a private garden give the same empty answer, so a stranger cannot tell
    // the two cases apart from it.
    EXPECT_EQ(ownerOf(*eve.cloud, hidden), std::nullopt);
    EXPECT_EQ(ownerOf(*eve.cloud, secret), std::nullopt);
    EXPECT_EQ(ownerOf(*ida.cloud, secret), std::optional<QString>(ida.user.id));
    // The garden rows themselves are not the stranger's to read.
    EXPECT_FALSE(awaitTask(eve.cloud->maybeSingle(CloudQuery::from(u"gardens"_qs).select(u"user_id"_qs).eq(u"id"_qs, shown)))
                     .has_value());
    // The repository's look-up reads the same.
    UserRepositorySupabaseImpl users(*eve.cloud);
    const auto found = awaitTask(users.getUserIdByGardenId(shown));
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(*found, ida.user.id);
    EXPECT_FALSE(awaitTask(users.getUserIdByGardenId(hidden)).has_value());
}
