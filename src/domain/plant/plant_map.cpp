// The plant's map form: toMap, toJson, fromMap and safeList, generated from
// the field table.
#include "domain/plant/plant.h"

#include "domain/core/logger.h"

#include <cmath>
#include <stdexcept>

namespace hortana::domain {

namespace {

// Strict readers by kind, with the reader defaults (not the constructor's).
qint64 readKind_INT(const Json &map, const char *key) { return readInt(map, key); }
std::optional<qint64> readKind_OINT(const Json &map, const char *key) { return readOptInt(map, key); }
QString readKind_TEXT(const Json &map, const char *key) { return readText(map, key); }
std::optional<QString> readKind_OTEXT(const Json &map, const char *key) { return readOptText(map, key); }
bool readKind_BOOL(const Json &map, const char *key) { return readBool(map, key); }
Number readKind_NUM(const Json &map, const char *key) { return readNumber(map, key); }
std::optional<Number> readKind_ONUM(const Json &map, const char *key) { return readOptNumber(map, key); }

std::optional<QString> readAgroforestry(const Json &map)
{
    if (presentValue(map, "agroforestry_services"))
        return readOptText(map, "agroforestry_services");
    return readOptText(map, "agrofrestry_services");
}

void requireFinite(const Json &value)
{
    if (value.is_number_float() && !std::isfinite(value.get<double>()))
        throw std::invalid_argument("Plant.toJson: a real that is not finite has no JSON form");
    if (value.is_structured()) {
        for (const auto &element : value)
            requireFinite(element);
    }
}

} // namespace

// Writers by map rule.
// Keys are unique and come in order: append without the ordered map's
// linear search per key.
#define HORTANA_PLANT_WRITE_ID(name, kind)                                                       \
    if (m_shared->values.name > 0)                                                                       \
        entries.emplace_back("id", ::hortana::domain::toJson(m_shared->values.name));
#define HORTANA_PLANT_WRITE_S(name, kind) entries.emplace_back(#name, ::hortana::domain::toJson(m_shared->values.name));
#define HORTANA_PLANT_WRITE_T(name, kind) HORTANA_PLANT_WRITE_S(name, kind)
#define HORTANA_PLANT_WRITE_U(name, kind) HORTANA_PLANT_WRITE_S(name, kind)
#define HORTANA_PLANT_WRITE_R(name, kind) HORTANA_PLANT_WRITE_S(name, kind)
#define HORTANA_PLANT_WRITE_A(name, kind)                                                        \
    entries.emplace_back(#name, ::hortana::domain::toJson(m_shared->values.name));                       \
    entries.emplace_back("agrofrestry_services", ::hortana::domain::toJson(m_shared->values.name));
#define HORTANA_PLANT_WRITE_N(name, kind)

Json Plant::toMap() const
{
    Json map = Json::object();
    auto &entries = static_cast<std::vector<Json::object_t::value_type> &>(map.get_ref<Json::object_t &>());
    entries.reserve(144);
#define HORTANA_PLANT_WRITE(name, kind, def, role, rule, copy, props) HORTANA_PLANT_WRITE_##rule(name, kind)
    HORTANA_PLANT_FIELDS(HORTANA_PLANT_WRITE)
#undef HORTANA_PLANT_WRITE
    return map;
}

QString Plant::toJson() const
{
    const Json map = toMap();
    requireFinite(map);
    return toQString(map.dump(-1, ' ', false, Json::error_handler_t::replace));
}

// Readers by map rule.
#define HORTANA_PLANT_READ_ID(name, kind) values.name = readInt(map, "id");
#define HORTANA_PLANT_READ_S(name, kind) values.name = readKind_##kind(map, #name);
#define HORTANA_PLANT_READ_T(name, kind) values.name = readOptAnyAsText(map, #name);
#define HORTANA_PLANT_READ_U(name, kind) values.name = safeList(presentValue(map, #name));
#define HORTANA_PLANT_READ_R(name, kind) values.name = readNumber(map, #name);
#define HORTANA_PLANT_READ_A(name, kind) values.name = readAgroforestry(map);
#define HORTANA_PLANT_READ_N(name, kind) values.name = {};

Plant Plant::fromMap(const Json &map)
{
    try {
        requireObject(map, "Plant.fromMap");
        Values values;
#define HORTANA_PLANT_READ(name, kind, def, role, rule, copy, props) HORTANA_PLANT_READ_##rule(name, kind)
        HORTANA_PLANT_FIELDS(HORTANA_PLANT_READ)
#undef HORTANA_PLANT_READ
        return Plant(std::move(values));
    } catch (const MapReadError &error) {
        logger.debug(u"❌ Plant.fromMap failed: "_qs + QString::fromUtf8(error.what()) + u", map = "_qs
                     + jsonValueText(map));
        throw;
    }
}

QStringList Plant::safeList(const Json *value)
{
    if (!value || value->is_null())
        return {};
    if (value->is_array()) {
        QStringList texts;
        for (const auto &element : *value) {
            if (element.is_string())
                texts << toQString(element);
        }
        return texts;
    }
    const QString text = jsonValueText(*value);
    if (text.isEmpty())
        return {};
    if (!text.contains(u','))
        return {text};
    return text.split(u',', Qt::SkipEmptyParts);
}

} // namespace hortana::domain
