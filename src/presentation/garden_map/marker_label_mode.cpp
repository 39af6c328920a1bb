// The label modes of the plant markers.
#include "presentation/garden_map/marker_label_mode.h"

namespace hortana::presentation {

namespace {

// Two tables drive the label modes. The first pairs each mode with its stored name and translation
// key and is indexed by the enum's value or searched by name. The second holds the order in which
// the label button steps, searched for the current mode to find its follower. Nothing here changes
// after start, so the functions depend on their arguments alone.
struct ModeInfo
{
    MarkerLabelMode mode;
    const char *name;
    const char *textKey;
};

// The rows must stand in the enum's declared order, because the name and text key lookups use
// int(mode) as the index without a search: latin has the value 3 and needs the fourth row. A mode
// added to the enum needs its row at the same place.
constexpr ModeInfo modes[] = {
    {MarkerLabelMode::none, "none", "tLABEL_NONE"},
    {MarkerLabelMode::common, "common", "tLABEL_COMMON"},
    {MarkerLabelMode::variant, "variant", "tLABEL_VARIANT"},
    {MarkerLabelMode::latin, "latin", "tLABEL_LATIN"},
    {MarkerLabelMode::idlabel, "idlabel", "tLABEL_ID"},
    {MarkerLabelMode::displayCode, "displayCode", "tLABEL_DISPLAY_CODE"},
    {MarkerLabelMode::typeicon, "typeicon", "tLABEL_TYPEICON"},
    {MarkerLabelMode::pollinationicon, "pollinationicon", "tLABEL_POLLINATION"},
    {MarkerLabelMode::rooticon, "rooticon", "tLABEL_ROOT"},
    {MarkerLabelMode::shadowicon, "shadowicon", "tSHADOWTOLERANCE"},
    {MarkerLabelMode::speedicon, "speedicon", "tGROWRATE"},
    {MarkerLabelMode::edibileicon, "edibileicon", "tLABEL_EDIBLE"},
    {MarkerLabelMode::harvesticon, "harvesticon", "tLABEL_HARVEST"},
    {MarkerLabelMode::ratingicon, "ratingicon", "tLABEL_RATING"},
    {MarkerLabelMode::honeyicon, "honeyicon", "tLABEL_HONEY"},
    {MarkerLabelMode::energyicon, "energyicon", "tLABEL_ENERGY"},
    {MarkerLabelMode::moneyicon, "moneyicon", "tLABEL_MONEY"},
};

// Each mode stands here once. A second entry would never be reached by the search, which stops at
// the first match, and the button would loop over part of the list.
constexpr MarkerLabelMode cycle[] = {
    MarkerLabelMode::none,        MarkerLabelMode::common,          MarkerLabelMode::latin,
    MarkerLabelMode::variant,     MarkerLabelMode::idlabel,         MarkerLabelMode::displayCode,
    MarkerLabelMode::typeicon,    MarkerLabelMode::pollinationicon, MarkerLabelMode::rooticon,
    MarkerLabelMode::shadowicon,  MarkerLabelMode::speedicon,       MarkerLabelMode::edibileicon,
    MarkerLabelMode::harvesticon, MarkerLabelMode::ratingicon,      MarkerLabelMode::honeyicon,
    MarkerLabelMode::moneyicon,   MarkerLabelMode::energyicon,
};

} // namespace

const QList<MarkerLabelMode> &allMarkerLabelModes()
{
    // Filled on the first call and kept until the program ends, so callers may hold the returned
    // reference.
    static const QList<MarkerLabelMode> all = [] {
        QList<MarkerLabelMode> list;
        for (const ModeInfo &info : modes)
            list.append(info.mode);
        return list;
    }();
    return all;
}

QString markerLabelModeName(MarkerLabelMode mode)
{
    return QString::fromLatin1(modes[int(mode)].name);
}

std::optional<MarkerLabelMode> markerLabelModeFromName(const QString &name)
{
    for (const ModeInfo &info : modes) {
        // The comparison is exact and case-sensitive; an unknown stored name gives none, and the
        // caller picks the fallback.
        if (name == QLatin1String(info.name))
            return info.mode;
    }
    return std::nullopt;
}

QString labelModeTextKey(MarkerLabelMode mode)
{
    return QString::fromLatin1(modes[int(mode)].textKey);
}

MarkerLabelMode getNextMarkerLabelMode(MarkerLabelMode mode)
{
    constexpr int count = int(std::size(cycle));
    for (int i = 0; i < count; ++i) {
        // The remainder closes the circle: energyicon is at index 16 of 17, and (16 + 1) % 17 is
        // 0, which is none.
        if (cycle[i] == mode)
            return cycle[(i + 1) % count];
    }
    return MarkerLabelMode::none;
}

bool isTextLabelMode(MarkerLabelMode mode)
{
    return mode == MarkerLabelMode::common || mode == MarkerLabelMode::variant || mode == MarkerLabelMode::latin
           || mode == MarkerLabelMode::idlabel || mode == MarkerLabelMode::displayCode;
}

} // namespace hortana::presentation
