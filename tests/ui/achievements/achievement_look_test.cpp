// How achievements look and where their goals lead: accents by the ordered rules, icons by
// key, the tier palettes and those made from an accent, the goal routes, the reset countdown
// on a fixed clock and the order of the lifetime cards with their divider.
#include "presentation/achievements/achievement_look.h"

#include <gtest/gtest.h>

using namespace hortana;
using presentation::AchievementRoute;
using presentation::ResetCountdown;
using presentation::TierPalette;
using services::UserAchievement;

namespace {

// Each key is matched by the words it contains, and the rules are tried in order until one fits,
// so a key with several known words takes the colour of the earliest rule. "daily_write_note" is
// gold-free for that reason: its "note" wins whatever else it holds. The empty key and
// "something_else" fit no rule and get #34a853, which is also the colour expected for
// "daily_garden_event".
TEST(AchievementLookTest, TheFirstRuleWhoseWordTheKeyHoldsGivesTheAccent)
{
    const struct
    {
        const char *key;
        const char *accent;
    } cases[] = {
        {"polyglot_planter", "#1fa2c9"},     // the language rule comes before "plant"
        {"green_thumb_master", "#e8a020"},   // no earlier word
        {"weekly_play_3_games", "#f2b705"},
        {"", "#34a853"},
        {"daily_write_note", "#13a89b"},     // "note" before everything
        {"harvest_helper_gold", "#ee7d2b"},
        {"community_voice_bronze", "#e0533d"},
        {"daily_like_community", "#e0533d"},
        {"daily_read_3_plants", "#7cb342"},
        {"plant_dex_silver", "#7cb342"},
        {"daily_combo", "#f2b705"},
        {"daily_garden_event", "#34a853"},
        {"legend_status", "#e8a020"},
        {"permaculture_pioneer", "#e8a020"},
        {"something_else", "#34a853"},
    };
    // QColor::name() gives the colour as lower-case #rrggbb, so the table has to be written in
    // lower case too. EXPECT rather than ASSERT lets the remaining rows run after a wrong one, and
    // the key in the message tells which row it was.
    for (const auto &c : cases)
        EXPECT_EQ(presentation::accentForAchievement(QString::fromLatin1(c.key)).name(), QLatin1String(c.accent)) << c.key;
}

// Icons go by the whole key, unlike the accents: "note_scholar_gold" has the note icon, while
// "note_scholar_platinum" with the same beginning falls back to the badge. "weekly_combo" expects
// the same icon as the fallback, so its row looks like an unknown key on purpose of the table, not
// by a missing entry.
TEST(AchievementLookTest, EachKnownKeyHasItsIconAndOthersThePremiumBadge)
{
    const struct
    {
        const char *key;
        const char *icon;
    } cases[] = {
        {"daily_play_game", "sports_esports"},      {"daily_like_community", "favorite"},
        {"daily_write_note", "edit_note"},           {"daily_garden_event", "event_available"},
        {"daily_write_comment", "chat_bubble_outline"}, {"daily_read_3_plants", "menu_book"},
        {"daily_combo", "star"},                     {"weekly_play_3_games", "sports_esports"},
        {"weekly_3_notes", "edit_note"},             {"weekly_3_garden_events", "event_available"},
        {"weekly_read_10_plants", "menu_book"},      {"weekly_combo", "workspace_premium"},
        {"note_scholar_gold", "edit_note"},          {"harvest_helper_silver", "agriculture"},
        {"community_voice_bronze", "forum"},         {"plant_dex_gold", "local_library"},
        {"first_plant", "eco"},                      {"polyglot_planter", "public"},
        {"green_thumb_master", "spa"},               {"permaculture_pioneer", "architecture"},
        {"game_champion", "emoji_events"},           {"legend_status", "auto_awesome"},
        {"note_scholar_platinum", "workspace_premium"}, {"", "workspace_premium"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(presentation::iconForAchievement(QString::fromLatin1(c.key)), QLatin1String(c.icon)) << c.key;
}

// The shades come from moving the accent's HSL lightness up or down while it is held between 0 and
// 1. From 0.9 the lighter stops pass 1 and become plain white, while the darker ones stay inside:
// the ink lands at 0.58, which is 0.32 lower, and the border at 0.82, which is 0.08 lower.
TEST(AchievementLookTest, AVeryLightAccentGivesWhiteWhereTheLightnessWouldPassOne)
{
    const QColor accent = QColor::fromHslF(0.55, 0.6, 0.9);
    const TierPalette palette = TierPalette::fromAccent(accent);
    const QColor white(Qt::white);
    EXPECT_EQ(palette.name, u"single"_qs);
    EXPECT_EQ(palette.chipKey(), u"tACHIEVEMENT_TIER_SINGLE"_qs);
    // The sizes are asserted before the stops are read, because indexing a QList beyond its end is
    // not allowed and would end the whole run instead of failing one test.
    ASSERT_EQ(palette.cardGradient.size(), 3);
    EXPECT_EQ(palette.cardGradient[0], white);
    EXPECT_EQ(palette.cardGradient[1], white);
    // QColor compares the colour model along with the components, so an HSL colour and its RGB
    // twin are unequal. The accent was made in HSL and the palette holds RGB, hence the
    // conversion.
    EXPECT_EQ(palette.cardGradient[2], accent.toRgb());
    ASSERT_EQ(palette.badgeGradient.size(), 3);
    EXPECT_EQ(palette.badgeGradient[0], white);
    EXPECT_NE(palette.badgeGradient[2], white);
    ASSERT_EQ(palette.chipGradient.size(), 2);
    EXPECT_EQ(palette.chipGradient[0], white);
    EXPECT_NE(palette.chipGradient[1], white);
    // Darker shades keep the hue and saturation.
    EXPECT_NEAR(palette.ink.toHsl().lightnessF(), 0.58, 0.01);
    // The tolerance of 0.01 takes up the rounding of going from HSL to RGB and back. Hue is read
    // from the ink because white and black have none to compare.
    EXPECT_NEAR(palette.ink.toHsl().hslHueF(), 0.55, 0.01);
    EXPECT_NEAR(palette.border.toHsl().lightnessF(), 0.82, 0.01);
    EXPECT_EQ(palette.strong, accent.toRgb());
    EXPECT_EQ(palette.glow, accent.toRgb());
}

// The same shifts from the other end: 0.2 less the ink's 0.32 would be negative and is held at 0,
// which is black whatever the hue. The border goes down only 0.08, to about 0.12, and so keeps
// some colour.
TEST(AchievementLookTest, AVeryDarkAccentGivesBlackWhereTheLightnessWouldFallBelowZero)
{
    const TierPalette palette = TierPalette::fromAccent(QColor::fromHslF(0.1, 0.5, 0.2));
    EXPECT_EQ(palette.ink, QColor(Qt::black));
    EXPECT_EQ(palette.badgeGradient[2], QColor(Qt::black));
    EXPECT_NE(palette.border, QColor(Qt::black));
}

// The tier is looked up first and the key's accent is used only when the tier has no palette of
// its own. A tier added to the fixed ones therefore stops following the accent of its keys.
TEST(AchievementLookTest, AKnownTierHasItsFixedPaletteAndAnyOtherOneMadeFromTheKeysAccent)
{
    const TierPalette bronze = TierPalette::forAchievement(u"bronze"_qs, u"first_plant"_qs);
    EXPECT_EQ(bronze, TierPalette::bronze());
    EXPECT_EQ(bronze.cardGradient.first().name(), u"#fff1e0"_qs);
    EXPECT_EQ(bronze.chipKey(), u"tACHIEVEMENT_TIER_BRONZE"_qs);
    // The key still chooses the icon.
    EXPECT_EQ(presentation::iconForAchievement(u"first_plant"_qs), u"eco"_qs);

    // The key "x" fits no accent rule; it can be anything here, since a fixed palette does not
    // depend on it.
    EXPECT_EQ(TierPalette::forAchievement(u"silver"_qs, u"x"_qs).border.name(), u"#8a8a92"_qs);
    EXPECT_EQ(TierPalette::forAchievement(u"gold"_qs, u"x"_qs).glow.name(), u"#ffc107"_qs);
    // Legendary has five card stops where a palette made from an accent has three, so code that
    // draws the card must not count on a fixed number of stops.
    const TierPalette legendary = TierPalette::forAchievement(u"legendary"_qs, u"x"_qs);
    EXPECT_EQ(legendary.cardGradient.size(), 5);
    EXPECT_EQ(legendary.chipKey(), u"tACHIEVEMENT_TIER_LEGENDARY"_qs);

    // "platinum" is not among the fixed tiers, so the palette is built from the accent of
    // "green_thumb_master", #e8a020, and carries the chip text of a single achievement.
    const TierPalette platinum = TierPalette::forAchievement(u"platinum"_qs, u"green_thumb_master"_qs);
    EXPECT_EQ(platinum, TierPalette::fromAccent(QColor(u"#E8A020"_qs)));
    EXPECT_EQ(platinum.chipKey(), u"tACHIEVEMENT_TIER_SINGLE"_qs);
    // The map hands the colour on in a form that reads as a lower-case name, although it was given
    // in capitals above.
    EXPECT_EQ(platinum.toMap().value(u"strong"_qs).toString(), u"#e8a020"_qs);
}

// A goal without a screen of its own gives no route at all instead of an empty one, which lets a
// caller tell "nowhere to go" from a real destination. That holds for the combo, for a lifetime
// key and for the empty key.
TEST(AchievementLookTest, GoalsLeadToTheScreenWhereTheyAreDone)
{
    // The notes list expects its "filter" argument to be present even when it filters nothing.
    // Routes are compared with their arguments, so leaving the entry out would not equal this one.
    const QVariantMap emptyFilter{{u"filter"_qs, QVariantMap()}};
    const struct
    {
        const char *key;
        std::optional<AchievementRoute> route;
    } cases[] = {
        {"daily_play_game", AchievementRoute{u"GameRoute"_qs, {}}},
        {"weekly_play_3_games", AchievementRoute{u"GameRoute"_qs, {}}},
        {"daily_like_community", AchievementRoute{u"CommunityRoute"_qs, {}}},
        {"daily_write_note", AchievementRoute{u"NotesListRoute"_qs, emptyFilter}},
        {"weekly_3_notes", AchievementRoute{u"NotesListRoute"_qs, emptyFilter}},
        {"daily_garden_event", AchievementRoute{u"GardenRoutes"_qs, {}}},
        {"weekly_3_garden_events", AchievementRoute{u"GardenRoutes"_qs, {}}},
        {"daily_write_comment", AchievementRoute{u"PlantSwipeRoute"_qs, {}}},
        {"daily_read_3_plants", AchievementRoute{u"PlantSwipeRoute"_qs, {}}},
        {"weekly_read_10_plants", AchievementRoute{u"PlantSwipeRoute"_qs, {}}},
        {"daily_combo", std::nullopt},
        {"first_plant", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(presentation::routeForAchievement(QString::fromLatin1(c.key)), c.route) << c.key;
}

// The largest unit that fits picks the label, and smaller remainders are cut off, not rounded. So
// 24 h 30 min becomes 1 day 0 hours, and 3599 s stays at 59 minutes. The end moment itself still
// counts as 0 minutes; "now" begins one second later. No end gives no label.
TEST(AchievementLookTest, TheCountdownSaysDaysAndHoursHoursAndMinutesOrMinutes)
{
    // The current time is passed in, so the cases sit exactly on the borders between labels and do
    // not depend on when the test runs.
    const QDateTime now(QDate(2026, 6, 1), QTime(12, 0), Qt::UTC);
    const struct
    {
        const char *what;
        std::optional<QDateTime> end;
        std::optional<ResetCountdown> label;
    } cases[] = {
        {"24 h 30 min", now.addSecs(24 * 3600 + 30 * 60),
         ResetCountdown{u"tACHIEVEMENTS_RESET_IN_DAYS"_qs, {{u"days"_qs, 1}, {u"hours"_qs, 0}}}},
        {"6 d 23 h 59 min", now.addSecs(7 * 86400 - 60),
         ResetCountdown{u"tACHIEVEMENTS_RESET_IN_DAYS"_qs, {{u"days"_qs, 6}, {u"hours"_qs, 23}}}},
        {"60 min", now.addSecs(3600),
         ResetCountdown{u"tACHIEVEMENTS_RESET_IN_HOURS"_qs, {{u"hours"_qs, 1}, {u"minutes"_qs, 0}}}},
        {"23 h 59 min 59 s", now.addSecs(86399),
         ResetCountdown{u"tACHIEVEMENTS_RESET_IN_HOURS"_qs, {{u"hours"_qs, 23}, {u"minutes"_qs, 59}}}},
        {"59 min 59 s", now.addSecs(3599), ResetCountdown{u"tACHIEVEMENTS_RESET_IN_MINUTES"_qs, {{u"minutes"_qs, 59}}}},
        {"now", now, ResetCountdown{u"tACHIEVEMENTS_RESET_IN_MINUTES"_qs, {{u"minutes"_qs, 0}}}},
        {"one second past", now.addSecs(-1), ResetCountdown{u"tACHIEVEMENTS_RESET_NOW"_qs, {}}},
        {"the start of 1970", QDateTime::fromSecsSinceEpoch(0), ResetCountdown{u"tACHIEVEMENTS_RESET_NOW"_qs, {}}},
        {"no end", std::nullopt, std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(presentation::resetCountdown(c.end, now), c.label) << c.what;
}

// Builds a lifetime entry with just the fields the ordering tests need. A claimed entry gets both
// times, completion before claim, as a claim follows a completion.
UserAchievement lifetime(const char *key, const char *tier, bool claimed, qint64 sortOrder = 0)
{
    UserAchievement a;
    a.achievementKey = QString::fromLatin1(key);
    a.period = u"lifetime"_qs;
    a.tier = QString::fromLatin1(tier);
    a.sortOrder = sortOrder;
    if (claimed) {
        a.completedAt = QDateTime::fromSecsSinceEpoch(1000);
        a.claimedAt = QDateTime::fromSecsSinceEpoch(2000);
    }
    return a;
}

QStringList keysOf(const QList<UserAchievement> &list)
{
    QStringList keys;
    for (const UserAchievement &a : list)
        keys << a.achievementKey;
    return keys;
}

// Three keys decide, in this order: claimed or not, the tier's rank, then the sort order. The
// input lists are shuffled so that an unsorted result would fail.
TEST(AchievementLookTest, LifetimeCardsGoUnclaimedFirstThenByTierThenBySortOrder)
{
    const QList<UserAchievement> ordered = presentation::lifetimeOrder({
        lifetime("gold_claimed", "gold", true),
        lifetime("bronze_open", "bronze", false),
        lifetime("legendary_open", "legendary", false),
        lifetime("silver_claimed", "silver", true),
    });
    EXPECT_EQ(keysOf(ordered),
              (QStringList{u"bronze_open"_qs, u"legendary_open"_qs, u"silver_claimed"_qs, u"gold_claimed"_qs}));
    // The index is that of the first claimed card, and the divider goes above it: the two open
    // cards are at 0 and 1, so it is 2.
    EXPECT_EQ(presentation::claimedDividerIndex(ordered), 2) << "above the claimed silver";

    const QList<UserAchievement> allClaimed = presentation::lifetimeOrder({
        lifetime("b", "silver", true),
        lifetime("a", "bronze", true),
    });
    EXPECT_EQ(keysOf(allClaimed), (QStringList{u"a"_qs, u"b"_qs}));
    // A divider needs cards on both sides, so a list of only claimed or only open cards answers
    // -1.
    EXPECT_EQ(presentation::claimedDividerIndex(allClaimed), -1);
    EXPECT_EQ(presentation::claimedDividerIndex(presentation::lifetimeOrder({lifetime("a", "gold", false)})), -1);

    // Other tiers after legendary; equal tiers by sort order.
    const QList<UserAchievement> mixed = presentation::lifetimeOrder({
        lifetime("master", "master", false, 1),
        lifetime("gold_late", "gold", false, 9),
        lifetime("gold_early", "gold", false, 2),
        lifetime("legendary", "legendary", false, 0),
    });
    // The legendary card has sort order 0 and still comes after both gold ones, since the tier
    // outweighs the sort order; 2 before 9 matters only between the golds.
    EXPECT_EQ(keysOf(mixed), (QStringList{u"gold_early"_qs, u"gold_late"_qs, u"legendary"_qs, u"master"_qs}));
    // Unknown tiers share this high rank, which is what puts "master" behind legendary above.
    EXPECT_EQ(presentation::tierRank(u"platinum"_qs), 99);
}

} // namespace
