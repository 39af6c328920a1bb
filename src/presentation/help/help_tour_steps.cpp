// The help tours' step tables.
#include "presentation/help/help_tour_steps.h"

namespace hortana::presentation {

namespace {

// Turns a tour's name or type into its list of translated steps. The static tables hold text keys
// rather than texts, and forType() looks them up through the caller's function on each call, so a
// new language takes effect at the next call. Names and types are converted by position, which
// ties the order of the name list to the enumeration. The names are also the keys of the stored
// done flags, so renaming one leaves its old flag unread.
struct StepRow
{
    const char *icon;
    const char *title;
    const char *body;
    // Empty for steps that do not picture a map button.
    std::optional<MapButtonPreview> preview;
};

// Colours are written as 0xAARRGGBB, the layout QColor::fromRgba() reads: 0xFF03A9F4 is alpha 255,
// red 3, green 169, blue 244.
constexpr quint32 lightBlue = 0xFF03A9F4;
constexpr quint32 red = 0xFFF44336;
constexpr quint32 blue = 0xFF2196F3;
constexpr quint32 white = 0xFFFFFFFF;

// Gives the previews one common size, and a white icon unless the caller names another colour.
MapButtonPreview button(const char *icon, quint32 background, quint32 iconColor = white)
{
    return {QString::fromLatin1(icon), background, iconColor, 52};
}

// The tables are function-local statics, so the returned reference stays valid after the call. The
// first call builds every table, whichever type it asks for.
const QList<StepRow> &rowsOf(HelpOverlayType type)
{
    using T = HelpOverlayType;
    // A row is icon, title key, body key and preview, and rows are shown in the order written. The
    // strings are read as Latin-1, so they must stay within that range.
    static const QList<StepRow> start{
        {"waving_hand", "tAPP_INTRODUCTION_TEXT_TITLE", "tAPP_INTRODUCTION_TEXT_INTRO", {}},
        {"search", "tTOUR_START_2_TITLE", "menu_search_info", {}},
        {"local_florist", "tTOUR_START_3_TITLE", "menu_garden_info", {}},
        {"storefront", "tTOUR_START_4_TITLE", "menu_market_info", {}},
        {"videogame_asset", "tTOUR_START_5_TITLE", "menu_game_info", {}},
        {"account_circle", "tTOUR_START_6_TITLE", "open_user_info", {}}};
    static const QList<StepRow> gardenDetail{
        {"park", "tAPP_INTRODUCTION_HELP_GARDEN_PAGE", "tAPP_INTRODUCTION_TEXT_HELP_GARDEN_PAGE_PLANTS", {}},
        {"photo_camera", "tTOUR_GARDEN_PAGE_2_TITLE", "tAPP_INTRODUCTION_TEXT_HELP_GARDEN_PAGE_PHOTO", {}},
        {"tune", "tTOUR_GARDEN_PAGE_3_TITLE", "open_add_garden_options", {}},
        {"timeline", "tTOUR_GARDEN_PAGE_4_TITLE", "tAPP_INTRODUCTION_TEXT_HELP_GARDEN_PAGE_END", {}}};
    static const QList<StepRow> gardenPlant{
        {"local_florist", "tAPP_INTRODUCTION_HELP_GARDENPLANT_PAGE", "tAPP_INTRODUCTION_TEXT_HELP_GARDENPLANT_PAGE", {}},
        {"event_note", "tTOUR_GARDENPLANT_2_TITLE", "tAPP_INTRODUCTION_TEXT_HELP_GARDENPLANT_PAGE2", {}},
        {"keyboard_control", "tTOUR_GARDENPLANT_3_TITLE", "open_add_gardenplant_options", {}}};
    // The dashboard step shares its body key with the one in the market table, so a change to that
    // text appears in both tours.
    static const QList<StepRow> gardens{
        {"yard", "tAPP_INTRODUCTION_HELP_GARDENS", "tAPP_INTRODUCTION_TEXT_HELP_GARDENS", {}},
        {"add_circle_outline", "tTOUR_GARDENS_2_TITLE", "tAPP_INTRODUCTION_TEXT_GARDENS2", {}},
        {"dashboard", "tTOUR_GARDENS_3_TITLE", "tAPP_INTRODUCTION_INFO_ICON_TEXT2", {}},
        {"note_alt", "tTOUR_GARDENS_4_TITLE", "menu_notes_info", {}},
        {"checklist", "tTOUR_GARDENS_5_TITLE", "menu_tasks_info", {}}};
    static const QList<StepRow> search{
        {"search", "tAPP_INTRODUCTION_HELP_SEARCH", "tAPP_INTRODUCTION_TEXT_HELP_SEARCH", {}},
        {"tune", "tTOUR_SEARCH_2_TITLE", "tAPP_INTRODUCTION_TEXT_SEARCH2", {}},
        {"restart_alt", "tTOUR_SEARCH_3_TITLE", "search_reset_info", {}}};
    static const QList<StepRow> market{
        {"storefront", "tAPP_INTRODUCTION_HELP_MARKET", "tAPP_INTRODUCTION_TEXT_HELP_MARKET", {}},
        {"swap_horiz", "tTOUR_MARKET_2_TITLE", "tTOUR_MARKET_2_BODY", {}},
        {"dashboard", "tTOUR_MARKET_3_TITLE", "tAPP_INTRODUCTION_INFO_ICON_TEXT2", {}}};
    static const QList<StepRow> game{
        {"videogame_asset", "tAPP_INTRODUCTION_HELP_GAME", "tAPP_INTRODUCTION_TEXT_HELP_GAME", {}},
        {"lock_clock", "tTOUR_GAME_2_TITLE", "tTOUR_GAME_2_BODY", {}},
        {"emoji_events", "tTOUR_GAME_3_TITLE", "tTOUR_GAME_3_BODY", {}}};
    static const QList<StepRow> searchresult{
        {"list_alt", "tAPP_INTRODUCTION_RESULTS", "tAPP_INTRODUCTION_TEXT_RESULTS", {}},
        {"view_module", "tTOUR_RESULTS_2_TITLE", "tAPP_INTRODUCTION_TEXT2_RESULTS", {}},
        {"dashboard_customize", "tTOUR_RESULTS_3_TITLE", "open_results_visual_menu", {}}};
    static const QList<StepRow> srplant{
        {"menu_book", "tAPP_INTRODUCTION_HELP_SRPLANT_PAGE", "tAPP_INTRODUCTION_TEXT_HELP_SRPLANT_PAGE", {}},
        {"style", "tTOUR_SRPLANT_2_TITLE", "tAPP_INTRODUCTION_TEXT_HELP_SRPLANT_PAGE2", {}},
        {"tune", "tTOUR_SRPLANT_3_TITLE", "open_plantdesign_options", {}}};
    static const QList<StepRow> groupmanagement{
        {"groups", "tAPP_INTRODUCTION_HELP_GARDENPLANT_GROUPS_PAGE", "tAPP_INTRODUCTION_TEXT_HELP_GARDENPLANT_GROUPS_PAGE", {}},
        {"account_tree", "tTOUR_GROUPS_2_TITLE", "tAPP_INTRODUCTION_TEXT_HELP_GARDENPLANT__GROUPS_PAGE2", {}},
        {"add_circle_outline", "tTOUR_GROUPS_3_TITLE", "open_add_group", {}}};
    // The first row and the last two have no preview; the rows between picture a button. There the
    // icon is given twice, for the step and for its preview, and both must be changed together.
    // The navigation button has a white background, so it passes its own dark icon colour: the
    // default white would not be visible on it.
    static const QList<StepRow> gardenMap{
        {"map", "tTOUR_MAP_INTRO_TITLE", "tTOUR_MAP_INTRO_BODY", {}},
        {"add", "tTOUR_MAP_ZOOM_TITLE", "tTOUR_MAP_ZOOM_BODY", button("add", lightBlue)},
        {"remove", "tTOUR_MAP_ZOOMOUT_TITLE", "tTOUR_MAP_ZOOMOUT_BODY", button("remove", lightBlue)},
        {"grid_on", "tTOUR_MAP_GRID_TITLE", "tTOUR_MAP_GRID_BODY", button("grid_on", red)},
        {"wb_shade", "tTOUR_MAP_SHADOW_TITLE", "tTOUR_MAP_SHADOW_BODY", button("wb_shade", lightBlue)},
        {"layers", "tTOUR_MAP_STYLE_TITLE", "tTOUR_MAP_STYLE_BODY", button("layers", lightBlue)},
        {"terrain", "tTOUR_MAP_CONTOURS_TITLE", "tTOUR_MAP_CONTOURS_BODY", button("terrain", lightBlue)},
        {"text_fields", "tTOUR_MAP_LABEL_TOGGLE_TITLE", "tTOUR_MAP_LABEL_TOGGLE_BODY", button("text_fields", lightBlue)},
        {"menu_open_sharp", "tTOUR_MAP_LABEL_PICKER_TITLE", "tTOUR_MAP_LABEL_PICKER_BODY",
         button("menu_open_sharp", lightBlue)},
        {"park", "tTOUR_MAP_PLANT_MODE_TITLE", "tTOUR_MAP_PLANT_MODE_BODY", button("park", 0xFF1B5E20)},
        {"straighten", "tTOUR_MAP_MEASURE_TITLE", "tTOUR_MAP_MEASURE_BODY", button("straighten", red)},
        {"edit", "tTOUR_MAP_DRAW_TITLE", "tTOUR_MAP_DRAW_BODY", button("edit", blue)},
        {"gps_not_fixed", "tTOUR_MAP_GPS_TITLE", "tTOUR_MAP_GPS_BODY", button("gps_not_fixed", lightBlue)},
        {"location_on_outlined", "tTOUR_MAP_CENTER_TITLE", "tTOUR_MAP_CENTER_BODY",
         button("location_on_outlined", lightBlue)},
        {"navigation", "tTOUR_MAP_NORTH_TITLE", "tTOUR_MAP_NORTH_BODY", button("navigation", white, 0xDE000000)},
        {"photo_camera", "tTOUR_MAP_DRONE_TITLE", "tTOUR_MAP_DRONE_BODY", button("photo_camera", 0xFF00897B)},
        {"remove_red_eye", "tTOUR_MAP_LAYERS_TITLE", "tTOUR_MAP_LAYERS_BODY", button("remove_red_eye", blue)},
        {"adjust", "tTOUR_MAP_PLANT_CIRCLES_TITLE", "tTOUR_MAP_PLANT_CIRCLES_BODY", {}},
        {"ac_unit", "tTOUR_MAP_WINTER_TITLE", "tTOUR_MAP_WINTER_BODY", {}}};
    // Without a default label, compilers that check switches over enumerations can warn when a new
    // type has no case here.
    switch (type) {
    case T::start: return start;
    case T::gardenDetail: return gardenDetail;
    case T::gardenPlant: return gardenPlant;
    case T::gardens: return gardens;
    case T::search: return search;
    case T::market: return market;
    case T::game: return game;
    case T::searchresult: return searchresult;
    case T::srplant: return srplant;
    case T::groupmanagement: return groupmanagement;
    case T::gardenMap: return gardenMap;
    }
    // Reached only by a value outside the cases above, which then gets the start tour's rows.
    return start;
}

} // namespace

const QStringList &helpOverlayNames()
{
    // A name's position must equal its enumerator's value. "gardens" stands at index 3, so it
    // converts to HelpOverlayType(3) and back. Inserting or moving a name without the same change
    // in the enumeration would pair later tours with the wrong steps and flags.
    static const QStringList names{u"start"_qs,   u"gardenDetail"_qs, u"gardenPlant"_qs,    u"gardens"_qs,
                                   u"search"_qs,  u"market"_qs,       u"game"_qs,           u"searchresult"_qs,
                                   u"srplant"_qs, u"groupmanagement"_qs, u"gardenMap"_qs};
    return names;
}

QString helpOverlayName(HelpOverlayType type)
{
    // value() gives an empty string for a position outside the list, where operator[] would
    // require a valid index.
    return helpOverlayNames().value(int(type));
}

std::optional<HelpOverlayType> helpOverlayType(const QString &name)
{
    // The match is exact and case-sensitive: "gardenMap" is found at 10, while "gardenmap" gives
    // -1 and so no type.
    const qsizetype index = helpOverlayNames().indexOf(name);
    if (index < 0)
        return std::nullopt;
    // The cast does not check its value; it relies on the enumerators counting up from 0 without
    // gaps.
    return HelpOverlayType(index);
}

HelpStep HelpStep::tr(const domain::TextLookup &texts, const QString &titleKey, const QString &bodyKey,
                      const QString &icon, std::optional<MapButtonPreview> preview)
{
    // With an empty lookup the key itself becomes the text, so steps can be built without
    // translations. The texts are requested with no arguments, so a placeholder in one would get
    // no value from here.
    const auto text = [&](const QString &key) { return texts ? texts(key, {}) : key; };
    // The fields are filled by position, icon first, although the icon comes after the keys in the
    // parameters.
    return {icon, text(titleKey), text(bodyKey), std::move(preview)};
}

QList<HelpStep> HelpTourSteps::forType(HelpOverlayType type, const domain::TextLookup &texts)
{
    // A new list on each call: the caller may change or keep it without touching the tables, but
    // texts it keeps stay in the language they were built in.
    QList<HelpStep> steps;
    for (const StepRow &row : rowsOf(type))
        steps.append(HelpStep::tr(texts, QString::fromLatin1(row.title), QString::fromLatin1(row.body),
                                  QString::fromLatin1(row.icon), row.preview));
    return steps;
}

} // namespace hortana::presentation
