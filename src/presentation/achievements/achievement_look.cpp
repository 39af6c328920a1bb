// Icons, accents, tier palettes, goal routes, the reset countdown and the lifetime order.
#include "presentation/achievements/achievement_look.h"

#include <algorithm>
#include <array>
#include <initializer_list>

namespace hortana::presentation {

namespace {

// Turns an achievement's key and tier into what a page shows: colours, icon, target route,
// countdown text and place in the list. A known tier picks a fixed palette, and any other tier
// derives one from the accent found by words in the key. Palettes leave as maps of colour names.
// The functions keep no changing state between calls, but claimedDividerIndex relies on the order
// that lifetimeOrder makes.
QColor rgb(const char *hex)
{
    return QColor(QString::fromLatin1(hex));
}

QList<QColor> colors(std::initializer_list<const char *> hexes)
{
    QList<QColor> list;
    for (const char *hex : hexes)
        list << rgb(hex);
    return list;
}

// `accent` with its hue, saturation and opacity and the lightness `lightness` (clamped).
QColor atLightness(const QColor &accent, double lightness)
{
    const QColor hsl = accent.toHsl();
    // The clamp lets callers add or subtract freely: a lightness of 0.7 raised by 0.4 becomes 1.0,
    // where fromHslF would give an invalid colour for 1.1.
    QColor shifted = QColor::fromHslF(hsl.hslHueF(), hsl.hslSaturationF(), std::clamp(lightness, 0.0, 1.0),
                                      hsl.alphaF());
    return shifted.toRgb();
}

// QColor::name() gives "#rrggbb", so opacity is not carried into the strings.
QStringList names(const QList<QColor> &list)
{
    QStringList out;
    for (const QColor &color : list)
        out << color.name();
    return out;
}

} // namespace

// The values are matched by position, so the four fixed palettes and fromAccent must keep the same
// order: name, three gradients, then four single colours.
TierPalette TierPalette::bronze()
{
    return {u"bronze"_qs,     colors({"#FFF1E0", "#E9C295", "#CD7F32"}), colors({"#FFE0B8", "#CD7F32", "#7A4A1E"}),
            colors({"#E9C295", "#B97739"}), rgb("#A8651F"), rgb("#B97739"), rgb("#4A2A0D"), rgb("#CD7F32")};
}

TierPalette TierPalette::silver()
{
    return {u"silver"_qs,     colors({"#FFFFFF", "#E3E3E5", "#B6B6BA"}), colors({"#FAFAFA", "#C0C0C0", "#7E7E84"}),
            colors({"#E3E3E5", "#B0B0B5"}), rgb("#8A8A92"), rgb("#6E6E78"), rgb("#2C2C32"), rgb("#B6B6BA")};
}

TierPalette TierPalette::gold()
{
    return {u"gold"_qs,       colors({"#FFF7C8", "#FFD75A", "#B8860B"}), colors({"#FFE898", "#FFC107", "#8B6914"}),
            colors({"#FFD75A", "#B8860B"}), rgb("#8B6914"), rgb("#B8860B"), rgb("#3C2B05"), rgb("#FFC107")};
}

TierPalette TierPalette::legendary()
{
    return {u"legendary"_qs,
            colors({"#FFF7C8", "#FFD27A", "#FFA08C", "#C994FF", "#7ED0FF"}),
            colors({"#FFE898", "#FFC107", "#E54AA8"}),
            colors({"#FFD27A", "#E54AA8"}),
            rgb("#B8860B"),
            rgb("#B8860B"),
            rgb("#3C2B05"),
            rgb("#FFD700")};
}

// Builds the palette by moving only the accent's lightness. For "#34A853", whose lightness is
// about 0.43, the first gradient starts near 0.83, passes 0.57 and ends at the accent itself,
// while the darkest single colour sits near 0.11. Very light or dark accents reach the clamp, and
// neighbouring shades may then coincide.
TierPalette TierPalette::fromAccent(const QColor &accent)
{
    const QColor a = accent.toRgb();
    const double l = accent.toHsl().lightnessF();
    return {u"single"_qs,
            {atLightness(a, l + 0.4), atLightness(a, l + 0.14), a},
            {atLightness(a, l + 0.3), a, atLightness(a, l - 0.22)},
            {atLightness(a, l + 0.12), atLightness(a, l - 0.1)},
            atLightness(a, l - 0.08),
            a,
            atLightness(a, l - 0.32),
            a};
}

// The key matters only when the tier is none of the four names, an empty tier included. The
// comparison is case-sensitive, so "Gold" also takes the accent palette.
TierPalette TierPalette::forAchievement(const QString &tier, const QString &key)
{
    if (tier == u"bronze")
        return bronze();
    if (tier == u"silver")
        return silver();
    if (tier == u"gold")
        return gold();
    if (tier == u"legendary")
        return legendary();
    return fromAccent(accentForAchievement(key));
}

// Makes a translation key from the palette's name: "bronze" gives "tACHIEVEMENT_TIER_BRONZE", and
// an accent palette gives "tACHIEVEMENT_TIER_SINGLE".
QString TierPalette::chipKey() const
{
    return u"tACHIEVEMENT_TIER_"_qs + name.toUpper();
}

QVariantMap TierPalette::toMap() const
{
    return {{u"name"_qs, name},
            {u"cardGradient"_qs, names(cardGradient)},
            {u"badgeGradient"_qs, names(badgeGradient)},
            {u"chipGradient"_qs, names(chipGradient)},
            {u"border"_qs, border.name()},
            {u"strong"_qs, strong.name()},
            {u"ink"_qs, ink.name()},
            {u"glow"_qs, glow.name()},
            {u"chipKey"_qs, chipKey()}};
}

// Looks for the whole key, unlike accentForAchievement, which searches for words inside it. A new
// tier of a known achievement therefore needs its own row, or it falls back to
// "workspace_premium".
QString iconForAchievement(const QString &key)
{
    struct Icon
    {
        const char *key;
        const char *icon;
    };
    static constexpr std::array icons{
        Icon{"daily_play_game", "sports_esports"},
        Icon{"daily_like_community", "favorite"},
        Icon{"daily_write_note", "edit_note"},
        Icon{"daily_garden_event", "event_available"},
        Icon{"daily_write_comment", "chat_bubble_outline"},
        Icon{"daily_read_3_plants", "menu_book"},
        Icon{"daily_combo", "star"},
        Icon{"weekly_play_3_games", "sports_esports"},
        Icon{"weekly_3_notes", "edit_note"},
        Icon{"weekly_3_garden_events", "event_available"},
        Icon{"weekly_read_10_plants", "menu_book"},
        Icon{"weekly_combo", "workspace_premium"},
        Icon{"note_scholar_bronze", "edit_note"},
        Icon{"note_scholar_silver", "edit_note"},
        Icon{"note_scholar_gold", "edit_note"},
        Icon{"harvest_helper_bronze", "agriculture"},
        Icon{"harvest_helper_silver", "agriculture"},
        Icon{"harvest_helper_gold", "agriculture"},
        Icon{"community_voice_bronze", "forum"},
        Icon{"community_voice_silver", "forum"},
        Icon{"community_voice_gold", "forum"},
        Icon{"plant_dex_bronze", "local_library"},
        Icon{"plant_dex_silver", "local_library"},
        Icon{"plant_dex_gold", "local_library"},
        Icon{"first_plant", "eco"},
        Icon{"polyglot_planter", "public"},
        Icon{"green_thumb_master", "spa"},
        Icon{"permaculture_pioneer", "architecture"},
        Icon{"game_champion", "emoji_events"},
        Icon{"legend_status", "auto_awesome"},
    };
    for (const Icon &icon : icons)
        if (key == QLatin1String(icon.key))
            return QString::fromLatin1(icon.icon);
    return u"workspace_premium"_qs;
}

QColor accentForAchievement(const QString &key)
{
    struct Rule
    {
        std::initializer_list<const char *> words;
        const char *accent;
    };
    // The order matters: "polyglot_planter" is a language key before it is a plant key.
    static const std::array rules{
        Rule{{"note"}, "#13A89B"},
        Rule{{"harvest"}, "#EE7D2B"},
        Rule{{"polyglot", "language"}, "#1FA2C9"},
        Rule{{"community", "comment", "like"}, "#E0533D"},
        Rule{{"plant", "read", "dex"}, "#7CB342"},
        Rule{{"combo", "game", "play", "champion"}, "#F2B705"},
        Rule{{"garden", "event"}, "#34A853"},
        Rule{{"legend", "pioneer", "master"}, "#E8A020"},
    };
    // The first rule with a word anywhere in the key wins. "daily_read_3_plants" stops at the
    // plant rule, and "green_thumb_master" passes all the others before "master" matches in the
    // last. A short new word can catch keys meant for later rules.
    for (const Rule &rule : rules)
        for (const char *word : rule.words)
            if (key.contains(QLatin1String(word)))
                return rgb(rule.accent);
    return rgb("#34A853");
}

int tierRank(const QString &tier)
{
    if (tier == u"bronze")
        return 1;
    if (tier == u"silver")
        return 2;
    if (tier == u"gold")
        return 3;
    if (tier == u"legendary")
        return 4;
    // Unknown tiers, the empty one included, sort after "legendary".
    return 99;
}

// Only daily and weekly keys have a goal page here. The combos and the lifetime keys give no
// route, so callers must handle an empty result.
std::optional<AchievementRoute> routeForAchievement(const QString &key)
{
    if (key == u"daily_play_game" || key == u"weekly_play_3_games")
        return AchievementRoute{u"GameRoute"_qs, {}};
    if (key == u"daily_like_community")
        return AchievementRoute{u"CommunityRoute"_qs, {}};
    if (key == u"daily_write_note" || key == u"weekly_3_notes")
        return AchievementRoute{u"NotesListRoute"_qs, {{u"filter"_qs, QVariantMap()}}};
    if (key == u"daily_garden_event" || key == u"weekly_3_garden_events")
        return AchievementRoute{u"GardenRoutes"_qs, {}};
    if (key == u"daily_write_comment" || key == u"daily_read_3_plants" || key == u"weekly_read_10_plants")
        return AchievementRoute{u"PlantSwipeRoute"_qs, {}};
    return std::nullopt;
}

// Gives no countdown for a missing or invalid end, and the "now" text once the end has passed. At
// exactly zero seconds it still shows zero minutes.
std::optional<ResetCountdown> resetCountdown(const std::optional<QDateTime> &periodEnd, const QDateTime &now)
{
    if (!periodEnd || !periodEnd->isValid())
        return std::nullopt;
    const qint64 remaining = now.secsTo(*periodEnd);
    if (remaining < 0)
        return ResetCountdown{u"tACHIEVEMENTS_RESET_NOW"_qs, {}};
    const qint64 days = remaining / 86400;
    // Each unit is what remains after the larger one. With 183900 seconds left, days are 2, hours
    // are 51 % 24 = 3 and minutes are 3065 % 60 = 5; the text then uses only the days and hours.
    // With 7500 seconds it shows 2 hours and 5 minutes.
    const qint64 hours = remaining / 3600 % 24;
    const qint64 minutes = remaining / 60 % 60;
    if (days > 0)
        return ResetCountdown{u"tACHIEVEMENTS_RESET_IN_DAYS"_qs, {{u"days"_qs, days}, {u"hours"_qs, hours}}};
    if (hours < 1)
        return ResetCountdown{u"tACHIEVEMENTS_RESET_IN_MINUTES"_qs, {{u"minutes"_qs, minutes}}};
    return ResetCountdown{u"tACHIEVEMENTS_RESET_IN_HOURS"_qs, {{u"hours"_qs, hours}, {u"minutes"_qs, minutes}}};
}

QList<services::UserAchievement> lifetimeOrder(QList<services::UserAchievement> items)
{
    // Unclaimed items come first, then lower tiers, then the smaller sortOrder. The stable sort
    // keeps items equal in all three in their incoming order.
    std::stable_sort(items.begin(), items.end(), [](const auto &a, const auto &b) {
        const bool aClaimed = a.claimedAt.has_value();
        const bool bClaimed = b.claimedAt.has_value();
        if (aClaimed != bClaimed)
            return !aClaimed;
        if (tierRank(a.tier) != tierRank(b.tier))
            return tierRank(a.tier) < tierRank(b.tier);
        return a.sortOrder < b.sortOrder;
    });
    return items;
}

// Expects the list from lifetimeOrder, where claimed items stand together at the end. Five items
// with the last two claimed give 3, the index of the first claimed one. An empty list, or one with
// all or none claimed, has nothing to divide and gives -1.
int claimedDividerIndex(const QList<services::UserAchievement> &ordered)
{
    const auto first = std::find_if(ordered.begin(), ordered.end(), [](const auto &a) { return a.claimedAt.has_value(); });
    if (first == ordered.end() || first == ordered.begin())
        return -1;
    return int(first - ordered.begin());
}

} // namespace hortana::presentation
