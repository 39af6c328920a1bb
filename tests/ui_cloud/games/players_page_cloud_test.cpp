// The players page against the local cloud: who has played more than ten games, with their
// balance and games; a player without a picture shows the app's logo, one without a
// nickname an empty title; players the signed-in user blocked never appear; and what the
// view of active players shows of the others.
#include "application/players/players_cubit.h"
#include "infrastructure/datasources/user_block/user_block_supabase_data_source.h"
#include "infrastructure/repositories/user/user_repository_supabase_impl.h"
#include "infrastructure/repositories/user_block/user_block_repository_impl.h"
#include "integration/cloud_client/cloud_client_fixture.h"
#include "presentation/games/players_model.h"
#include "support/await_task.h"
#include "support/ui_harness.h"

#include <QQuickItem>

using namespace hortana;
using presentation::PlayersModel;
using test::UiHarness;

namespace {

// Loads the players page for a signed-in viewer and compares the model's rows with accounts
// prepared straight in the database. SetUp gives PlayersModel a factory that builds its cubit on
// the fixture's user and block repositories. player() signs up further accounts and sets their
// figures by SQL, and rowOf() finds one of them in the loaded model. Accounts and blocks must be
// in place before the page is loaded, and the rows count only once the model's state is "loaded".
class PlayersPageCloudTest : public test::CloudClientTest
{
protected:
    void SetUp() override
    {
        CloudClientTest::SetUp();
        cloud = client();
        viewer = signedInUser(*cloud, u"players-viewer"_qs);
        users = std::make_unique<infrastructure::UserRepositorySupabaseImpl>(*cloud);
        blockSource = std::make_unique<infrastructure::UserBlockSupabaseDataSource>(*cloud);
        blocks = std::make_unique<infrastructure::UserBlockRepositoryImpl>(*blockSource);
        // The cubit gets plain pointers, so the fixture keeps both repositories and has to outlive
        // the cubits made here.
        PlayersModel::install([this] {
            return std::make_shared<application::PlayersCubit>(users.get(), blocks.get(), domain::TextLookup());
        });
    }
    // Removes the factory, which holds this fixture's `this`, before the fixture is destroyed.
    void TearDown() override { PlayersModel::install(std::nullopt); }

    // Another account with these figures.
    QString player(const QString &label, qint64 playedGames, const QString &nickname, const QString &avatar = {})
    {
        // A client of its own, so that signing in the new account leaves the viewer's session in
        // `cloud` as it is.
        auto other = client();
        const test::TestUser made = signedInUser(*other, label);
        // An empty nickname or avatar is written as an unquoted NULL, other text in quotes:
        // "Eleven" gives nickname = 'Eleven', an empty one nickname = NULL. The 77 mossbits are
        // the same for each account made here and are looked for in the row later.
        sql(u"UPDATE users SET played_games = %1, mossbits = 77, nickname = %2, avatar_url = %3 WHERE id = '%4'"_qs
                .arg(playedGames)
                .arg(nickname.isEmpty() ? u"NULL"_qs : u"'"_qs + nickname + u"'"_qs)
                .arg(avatar.isEmpty() ? u"NULL"_qs : u"'"_qs + avatar + u"'"_qs)
                .arg(made.id));
        return made.id;
    }
    // The row of the player with this id, or an empty map.
    static QVariantMap rowOf(PlayersModel &model, const QString &id)
    {
        // Compares ids as text and stops at the first match. A found row holds at least its id, so
        // an empty map can only mean that the player is not listed.
        for (const QVariant &row : model.players()) {
            if (row.toMap().value(u"id"_qs).toString() == id)
                return row.toMap();
        }
        return {};
    }

    std::unique_ptr<infrastructure::SupabaseCloudService> cloud;
    test::TestUser viewer;
    std::unique_ptr<infrastructure::UserRepositorySupabaseImpl> users;
    std::unique_ptr<infrastructure::UserBlockSupabaseDataSource> blockSource;
    std::unique_ptr<infrastructure::UserBlockRepositoryImpl> blocks;
};

} // namespace

TEST_F(PlayersPageCloudTest, ListsThePlayersOfMoreThanTenGamesWithoutTheBlockedOnes)
{
    // Ten and eleven games lie on either side of the limit: the first must be missing, the second
    // listed.
    const QString ten = player(u"players-ten"_qs, 10, u"Tenner"_qs);
    const QString eleven = player(u"players-eleven"_qs, 11, u"Eleven"_qs, u"https://example.org/a.png"_qs);
    // Neither nickname nor picture, but enough games to be listed, so both fallbacks show in one
    // row.
    const QString nameless = player(u"players-nameless"_qs, 40, QString());
    // With 99 games this player would be listed, so only the block can explain a missing row.
    const QString blocked = player(u"players-blocked"_qs, 99, u"Blocked"_qs);
    sql(u"INSERT INTO user_blocks (blocker_id, blocked_id) VALUES ('%1', '%2')"_qs.arg(viewer.id, blocked));

    UiHarness ui;
    ASSERT_TRUE(ui.loadPage(u"Hortana.Games"_qs, u"GamePlayersPage"_qs, {}, {900, 900}))
        << ui.errors().join(u'\n').toStdString();
    auto *model = qobject_cast<PlayersModel *>(ui.object(u"playersModel"_qs));
    ASSERT_TRUE(model);
    // The load is asynchronous. Without this wait the checks for missing players would pass on a
    // list that is still empty.
    ASSERT_TRUE(UiHarness::waitFor([&] { return model->state() == u"loaded"; }, 30000)) << model->state().toStdString();
    EXPECT_TRUE(rowOf(*model, ten).isEmpty()) << "ten games are not yet more than ten";
    EXPECT_TRUE(rowOf(*model, blocked).isEmpty());
    const QVariantMap elevenRow = rowOf(*model, eleven);
    // Fatal, because an empty map would answer the lookups below with zeros and empty texts.
    ASSERT_FALSE(elevenRow.isEmpty());
    EXPECT_EQ(elevenRow.value(u"mossbits"_qs).toLongLong(), 77);
    EXPECT_EQ(elevenRow.value(u"playedGames"_qs).toLongLong(), 11);
    EXPECT_EQ(elevenRow.value(u"avatar"_qs).toString(), u"https://example.org/a.png"_qs);
    const QVariantMap namelessRow = rowOf(*model, nameless);
    ASSERT_FALSE(namelessRow.isEmpty());
    // A null and an empty QString compare equal, so this holds for either form of a missing
    // nickname.
    EXPECT_EQ(namelessRow.value(u"nickname"_qs).toString(), QString());
    EXPECT_EQ(namelessRow.value(u"avatar"_qs).toString(), PlayersModel::logoAsset);
    // Lets the page come to rest first, so that the picture does not catch it in motion.
    ASSERT_TRUE(ui.waitUntilStill(UiHarness::defaultTimeoutMs));
    ui.screenshot(u"games/players"_qs);

    // The view of active players hands out no one else and no other column.
    EXPECT_EQ(sqlValue(u"SELECT count(*) FROM game_players WHERE id IN ('%1', '%2')"_qs.arg(ten, viewer.id)), u"0"_qs);
    // Asks through the viewer's own session and selects every column, so a column the view hands
    // out would turn up in the row.
    const auto other = awaitTask(cloud->list(infrastructure::CloudQuery::from(u"game_players"_qs)
                                                 .select(u"*"_qs)
                                                 .eq(u"id"_qs, eleven)));
    // Fatal, since the checks below read the first row.
    ASSERT_EQ(other.size(), 1u);
    EXPECT_FALSE(other[0].contains("email"));
    EXPECT_FALSE(other[0].contains("referral_code"));
}
