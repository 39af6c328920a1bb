// The games hub under Xvfb against a fixed clock: the tiles in order, a locked tile's layer
// with its countdown and no taps, a tile that opens when the balance reaches its rule, the
// tycoon for administrators only, and the game-mode badges with their tooltips.
#include "domain/games/game_unlock.h"
#include "presentation/games/game_hub_model.h"
#include "presentation/games/game_modes.h"
#include "support/ui_harness.h"
#include "ui/home/home_fixture.h"

#include <QQuickItem>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

using namespace hortana;
using namespace std::chrono;
using domain::GameUnlockChecker;
using presentation::GameHubModel;
using presentation::GameModes;
using test::UiHarness;

namespace {

// 2026-12-21 12:00:00 UTC.
const GameUnlockChecker::Instant Now = GameUnlockChecker::Instant(sys_days(year(2026) / 12 / 21)) + hours(12);

// With the defaults a player is an ordinary user. The registration time is fixed against Now, so
// moving either one changes the countdown text that the locked tile is expected to show.
domain::CustomUser player(qint64 mossbits, const QString &role = domain::CustomUser::UserRole)
{
    domain::CustomUser user;
    user.id = u"player"_qs;
    user.nickname = u"Player"_qs;
    user.role = role;
    user.mossbits = mossbits;
    // Six days and 23 hours before the clock.
    user.registeredOn = u"2026-12-14T13:00:00Z"_qs;
    return user;
}

// The hub gets its player from the fake state in users and its time from a lambda that returns
// Now. A test signs a player in, opens the page and may sign in again to change the balance while
// the page is shown.
class GamePageTest : public ::testing::Test
{
protected:
    // The backend keeps the address of users, a member of this fixture. TearDown therefore takes
    // the backend out before the member is destroyed.
    void SetUp() override { GameHubModel::install(GameHubModel::Backend{&users, [] { return Now; }}); }
    void TearDown() override { GameHubModel::install(std::nullopt); }

    void signIn(const domain::CustomUser &user) { users.set(application::UserState{user.id, user}); }

    // A failed ASSERT in here ends only this helper, not the test that called it, so later lines
    // of the test still run after a page that did not load.
    void open(UiHarness &ui, int width)
    {
        ASSERT_TRUE(ui.loadPage(u"Hortana.Games"_qs, u"GamePage"_qs, {}, {width, 900}))
            << ui.errors().join(u'\n').toStdString();
        ASSERT_TRUE(ui.waitUntilStill(UiHarness::defaultTimeoutMs));
    }

    // The tiles shown, top to bottom.
    static QStringList tileKeys(UiHarness &ui)
    {
        // Pairs compare by their first part, so sorting puts the tiles in order of their height on
        // the scene, and the key decides only between tiles at the same height. A tile that is not
        // built or not visible is left out.
        QList<std::pair<qreal, QString>> shown;
        for (const QString &key : domain::hubGameKeys()) {
            if (QQuickItem *tile = ui.item(u"gameTile_"_qs + key); tile && tile->isVisible())
                shown.append({tile->mapToScene({0, 0}).y(), key});
        }
        std::sort(shown.begin(), shown.end());
        QStringList keys;
        for (const auto &entry : shown)
            keys << entry.second;
        return keys;
    }

    test::homeui::FakeState<application::UserState> users;
};

} // namespace

TEST_F(GamePageTest, LockedTilesShowTheirCountdownAndOpenWithTheBalance)
{
    // 150 is 50 short of the balance that opens the mandala tile further down.
    signIn(player(150));
    UiHarness ui;
    open(ui, 900);
    EXPECT_EQ(ui.item(u"gameTiles"_qs)->property("count").toInt(), 6);
    EXPECT_EQ(tileKeys(ui), (QStringList{u"plant_duel"_qs, u"relate_photos"_qs, u"relate_mandala"_qs,
                                         u"whoami_text"_qs, u"whoami_tcg"_qs, u"design_duell_cards"_qs}));

    QQuickItem *mandala = ui.item(u"gameTile_relate_mandala"_qs);
    ASSERT_TRUE(mandala);
    EXPECT_FALSE(mandala->isEnabled()) << "a locked tile takes no taps";
    QQuickItem *lock = UiHarness::visualChild(mandala, u"gameTileLock"_qs);
    ASSERT_TRUE(lock);
    EXPECT_TRUE(lock->isVisible());
    // Both halves follow from player(): 6 days and 23 hours since registration leave 1 hour to a
    // full seven days, and 200 - 150 leaves 50 Mossbits.
    EXPECT_EQ(UiHarness::visualChild(mandala, u"gameTileCountdown"_qs)->property("text").toString(),
              u"Opens in 1 h 0 min, or with 50 more Mossbits"_qs);
    EXPECT_FALSE(UiHarness::visualChild(ui.item(u"gameTile_plant_duel"_qs), u"gameTileLock"_qs)->isVisible());
    EXPECT_FALSE(UiHarness::visualChild(ui.item(u"gameTile_relate_photos"_qs), u"gameTileLock"_qs)->isVisible());
    ui.screenshot(u"games/hub_locked_900"_qs);

    // A refreshed balance opens the tile at once.
    signIn(player(200));
    // The tile is looked up again on each try, so the wait does not depend on the list keeping the
    // same item when the state changes.
    ASSERT_TRUE(UiHarness::waitFor([&] {
        QQuickItem *tile = ui.item(u"gameTile_relate_mandala"_qs);
        return tile && tile->isEnabled() && !UiHarness::visualChild(tile, u"gameTileLock"_qs)->isVisible();
    }));
    EXPECT_TRUE(ui.errors().isEmpty()) << ui.errors().join(u'\n').toStdString();
}

TEST_F(GamePageTest, OnlyAnAdministratorSeesTheTycoonAndNobodySeesAnEmptyPage)
{
    // The balance is 0, so it is the role and not the Mossbits that brings the seventh tile.
    signIn(player(0, u"admin"_qs));
    {
        // The block ends this harness before the state changes and the second one is made.
        UiHarness ui;
        open(ui, 420);
        // The list builds the tiles it shows: the last comes into view at the end.
        ui.screenshot(u"games/hub_admin_420"_qs);
        QMetaObject::invokeMethod(ui.item(u"gameTiles"_qs), "positionViewAtEnd");
        ASSERT_TRUE(UiHarness::waitFor([&] { return ui.item(u"gameTile_hortana_tycoon"_qs) != nullptr; }));
        EXPECT_EQ(ui.item(u"gameTiles"_qs)->property("count").toInt(), 7);
        // Narrow, the section's own bar marks the hub.
        QQuickItem *bar = ui.item(u"appBottomBarGames"_qs);
        ASSERT_TRUE(bar && bar->isVisible());
        EXPECT_EQ(bar->property("currentIndex").toInt(), 1);
    }
    // Unlike signIn(), this sets a state with neither id nor user, and it must be in place before
    // the page is opened again.
    users.set(application::UserState{});
    UiHarness ui;
    open(ui, 900);
    EXPECT_FALSE(ui.item(u"gameTiles"_qs)->isVisible());
    EXPECT_EQ(ui.item(u"gameTile_plant_duel"_qs), nullptr);
}

TEST(GameModesTest, AGameAndItsScoreTypeShareTheirIcon)
{
    // Each pair holds the game type of a score and then the key of its game in the hub. Case
    // matters: "compare" has an icon, while "Compare" is among the names without one below.
    const std::pair<const char *, const char *> pairs[] = {{"text", "whoami_text"},  {"TCG", "whoami_tcg"},
                                                          {"mandala", "relate_mandala"}, {"image", "relate_photos"},
                                                          {"compare", "plant_duel"}};
    for (const auto &[type, game] : pairs) {
        // Checked first because two unknown names would both give an empty icon and so pass the
        // comparison that follows.
        EXPECT_FALSE(GameModes::icon(QString::fromLatin1(type)).isEmpty()) << type;
        EXPECT_EQ(GameModes::icon(QString::fromLatin1(type)), GameModes::icon(QString::fromLatin1(game))) << game;
    }
    EXPECT_EQ(GameModes::icon(u"design_duell_cards"_qs), u"dashboard"_qs);
    for (const char *none : {"hortana_tycoon", "", "Compare", "unknown"})
        EXPECT_TRUE(GameModes::icon(QString::fromLatin1(none)).isEmpty()) << none;
}

TEST(GameModesTest, EveryIconIsAGlyphOfTheIconFontAndAnUnknownModeKeepsItsTooltip)
{
    UiHarness ui;
    ASSERT_TRUE(ui.loadPage(u"Hortana.Games"_qs, u"GameModeBadge"_qs, {{u"mode"_qs, u"compare"_qs}}, {200, 100}))
        << ui.errors().join(u'\n').toStdString();
    QQuickItem *badge = ui.item(u"gameModeBadge"_qs);
    ASSERT_TRUE(badge);
    // A name the font does not know shows as its letters, many times wider than one glyph.
    for (const char *mode : {"text", "TCG", "mandala", "image", "compare", "design_duell_cards"}) {
        // One badge is used for all modes, so this also checks that it follows a change of its
        // mode.
        badge->setProperty("mode", QString::fromLatin1(mode));
        EXPECT_LE(badge->property("contentWidth").toReal(), 24) << mode;
    }
    badge->setProperty("mode", u"compare"_qs);
    EXPECT_EQ(badge->property("tip").toString(), u"Plant duel"_qs);
    badge->setProperty("mode", u"hortana_tycoon"_qs);
    EXPECT_EQ(badge->property("text").toString(), QString());
    EXPECT_EQ(badge->property("tip").toString(), u"Garden tycoon"_qs);
    badge->setProperty("mode", u"unknown"_qs);
    // A mode without a text of its own shows its key: "game_mode." followed by the mode.
    EXPECT_EQ(badge->property("tip").toString(), u"game_mode.unknown"_qs);
}
