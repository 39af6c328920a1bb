// Plant groups: map form, id copy, colour and icon by kind.
#include "domain/garden/garden_plant_group.h"

#include "domain/json/json_values.h"

#include <array>

namespace hortana::domain {

namespace {

struct KindStyle
{
    const char *kind;
    std::uint32_t color; // opaque ARGB, Material palette shade 200 (grey 300)
    const char *icon;
};

constexpr std::array<KindStyle, 7> kindStyles{{
    {"row", 0xFFA5D6A7, "view_column"},
    {"guild", 0xFF90CAF9, "nature_people_outlined"},
    {"area", 0xFFFFCC80, "crop_square"},
    {"zone", 0xFFCE93D8, "grid_view"},
    {"type", 0xFF80CBC4, "category"},
    {"needs", 0xFFEF9A9A, "volunteer_activism"},
    {"other", 0xFFE0E0E0, "folder_open"},
}};

const KindStyle &styleOf(const std::optional<QString> &type)
{
    if (type) {
        for (const KindStyle &style : kindStyles) {
            if (*type == QLatin1String(style.kind))
                return style;
        }
    }
    return kindStyles.back();
}

} // namespace

GardenPlantGroup::GardenPlantGroup(std::int64_t id, QString name, std::optional<std::int64_t> gardenid,
                                   std::optional<QString> type, std::optional<QString> note)
    : m_id(id), m_name(std::move(name)), m_gardenid(gardenid), m_type(std::move(type)), m_note(std::move(note))
{
}

nlohmann::ordered_json GardenPlantGroup::toJson() const
{
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["id"] = m_id;
    json["name"] = m_name.toStdString();
    json["gardenid"] = json::orNull(m_gardenid);
    json["type"] = json::orNull(m_type);
    json["note"] = json::orNull(m_note);
    return json;
}

GardenPlantGroup GardenPlantGroup::copyWith(std::int64_t id) const
{
    GardenPlantGroup copy = *this;
    copy.m_id = id;
    return copy;
}

std::uint32_t GardenPlantGroup::color() const
{
    return (styleOf(m_type).color & 0x00FFFFFFu) | 0x80000000u;
}

QString GardenPlantGroup::icon() const
{
    return QString::fromLatin1(styleOf(m_type).icon);
}

} // namespace hortana::domain
