// Drawing types of the map layers: names, families and the defaults table.
#include "domain/map_layers/draw_mode_type.h"

namespace hortana::domain {

namespace {

enum class Family { point, line, area, none };

struct TypeRow
{
    DrawModeType type;
    const char *name;
    Family family;
    const char *titleKey;
    std::uint32_t color;
    const char *icon;
    double width;
};

// One row per value, in declared order.
constexpr std::array<TypeRow, drawModeTypeCount> typeTable{{
    {DrawModeType::pointOfInterest, "pointOfInterest", Family::point, "tPOINT_OF_INTEREST", 0xFFFF5252, "location_on", 5.0},
    {DrawModeType::contour, "contour", Family::line, "tCONTOUR_LINES", 0xFFE4FFE5, "terrain", 1.5},
    {DrawModeType::waterways, "waterways", Family::line, "tWATERWAYS", 0xFF448AFF, "water", 3.5},
    {DrawModeType::pathes, "pathes", Family::line, "tPATHS_AND_STREETS", 0xFF795548, "alt_route", 3.0},
    {DrawModeType::row, "row", Family::line, "tROWS", 0xFF2E7D32, "grass", 2.5},
    {DrawModeType::swales, "swales", Family::line, "tSWALES", 0xFF009688, "waterfall_chart", 4.0},
    {DrawModeType::walls, "walls", Family::line, "tWALLS_AND_FENCES", 0xFF000000, "fence", 3.0},
    {DrawModeType::infrastructureWires, "infrastructureWires", Family::line, "tINFRASTRUCTURE_WIRES", 0xFFFFC107, "bolt", 2.0},
    {DrawModeType::undergroundTubes, "undergroundTubes", Family::line, "tUNDERGROUND_TUBES", 0xFF9C27B0, "cable", 2.0},
    {DrawModeType::structures, "structures", Family::area, "tSTRUCTURES", 0xFF797979, "home_work", 2.5},
    {DrawModeType::waterareas, "waterareas", Family::area, "tWATER_AREAS", 0xFF03A9F4, "water_damage", 2.5},
    {DrawModeType::zones, "zones", Family::area, "tZONES", 0xFFD4AD00, "layers", 2.0},
    {DrawModeType::spaces, "spaces", Family::area, "tSPACES", 0xFF89FF22, "landscape", 2.0},
    {DrawModeType::view, "view", Family::area, "tVIEW_SECTOR", 0xFF3F51B5, "visibility", 1.5},
    {DrawModeType::sector, "sector", Family::area, "tSECTOR", 0xFFE91E63, "circle", 2.5},
    {DrawModeType::sealed, "sealed", Family::area, "tSEALED_AREAS", 0xFF645D4F, "block", 2.5},
    {DrawModeType::drone_image, "drone_image", Family::none, "tDRONE_IMAGE", 0xFFFF9800, "location_on", 5.0},
}};

const TypeRow &rowOf(DrawModeType type)
{
    return typeTable[static_cast<std::size_t>(type)];
}

bool inFamily(std::optional<DrawModeType> type, Family family)
{
    return type && rowOf(*type).family == family;
}

constexpr std::array<DrawModeType, drawModeTypeCount> makeAll()
{
    std::array<DrawModeType, drawModeTypeCount> all{};
    for (std::size_t i = 0; i < all.size(); ++i)
        all[i] = typeTable[i].type;
    return all;
}

} // namespace

const std::array<DrawModeType, drawModeTypeCount> &allDrawModeTypes()
{
    static constexpr auto all = makeAll();
    return all;
}

QString drawModeTypeName(DrawModeType type)
{
    return QString::fromLatin1(rowOf(type).name);
}

QString drawModeTypeText(DrawModeType type)
{
    return QStringLiteral("DrawModeType.") + drawModeTypeName(type);
}

std::optional<DrawModeType> drawModeTypeFromName(const QString &name)
{
    for (const TypeRow &row : typeTable) {
        if (name == QLatin1String(row.name))
            return row.type;
    }
    return std::nullopt;
}

bool isPointType(std::optional<DrawModeType> type)
{
    return inFamily(type, Family::point);
}

bool isLineType(std::optional<DrawModeType> type)
{
    return inFamily(type, Family::line);
}

bool isPolygonType(std::optional<DrawModeType> type)
{
    return inFamily(type, Family::area);
}

QString LayerSettingsDefaults::titleKey(std::optional<DrawModeType> type)
{
    return type ? QString::fromLatin1(rowOf(*type).titleKey) : QString();
}

QString LayerSettingsDefaults::title(std::optional<DrawModeType> type, const TextLookup &lookup)
{
    if (!type)
        return {};
    return lookup ? lookup(titleKey(type), {}) : titleKey(type);
}

std::uint32_t LayerSettingsDefaults::color(std::optional<DrawModeType> type)
{
    return type ? rowOf(*type).color : 0xFF607D8B;
}

QString LayerSettingsDefaults::icon(std::optional<DrawModeType> type)
{
    return type ? QString::fromLatin1(rowOf(*type).icon) : QString();
}

double LayerSettingsDefaults::width(std::optional<DrawModeType> type)
{
    return type ? rowOf(*type).width : 2.0;
}

double LayerSettingsDefaults::opacity(std::optional<DrawModeType>)
{
    return 0.8;
}

} // namespace hortana::domain
