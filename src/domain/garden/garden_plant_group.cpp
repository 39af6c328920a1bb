// Plant groups: map form, id copy, colour and icon by kind.
#include "domain/garden/garden_plant_group.h"

#include "domain/core/map_reader.h"

#include <array>

namespace hortana::domain {

namespace {

struct KindStyle
{
    const char *kind;
    quint32 color; // opaque ARGB, Material palette shade 200 (grey 300)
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

GardenPlantGroup::GardenPlantGroup(qint64 id, QString name, std::optional<qint64> gardenid,
                                   std::optional<QString> type, std::optional<QString> note)
    : m_id(id), m_name(std::move(name)), m_gardenid(gardenid), m_type(std::move(type)), m_note(std::move(note))
{
}

Json GardenPlantGroup::toJson() const
{
    Json json = Json::object();
    json["id"] = m_id;
    json["name"] = domain::toJson(m_name);
    json["gardenid"] = domain::toJson(m_gardenid);
    json["type"] = domain::toJson(m_type);
    json["note"] = domain::toJson(m_note);
    return json;
}

GardenPlantGroup GardenPlantGroup::copyWith(qint64 id) const
{
    GardenPlantGroup copy = *this;
    copy.m_id = id;
    return copy;
}

quint32 GardenPlantGroup::color() const
{
    return (styleOf(m_type).color & 0x00FFFFFFu) | 0x80000000u;
}

QString GardenPlantGroup::icon() const
{
    return QString::fromLatin1(styleOf(m_type).icon);
}

} // namespace hortana::domain
