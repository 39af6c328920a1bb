// The row model of the plant catalogue: the one conversion point between a
// cloud catalogue row, a local plants row and the Plant entity, with the
// tolerant readers the cloud rows are read with.
#pragma once

#include "domain/core/map_reader.h"
#include "domain/core/number.h"
#include "domain/plant/plant.h"
#include "infrastructure/db/plants_table.h"
#include "infrastructure/models/plant/plant_model_fields.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace hortana::infrastructure {

#define HORTANA_PLANT_MODEL_TYPE_INT qint64
#define HORTANA_PLANT_MODEL_TYPE_OINT std::optional<qint64>
#define HORTANA_PLANT_MODEL_TYPE_TEXT QString
#define HORTANA_PLANT_MODEL_TYPE_OTEXT std::optional<QString>
#define HORTANA_PLANT_MODEL_TYPE_NUM ::hortana::domain::Number
#define HORTANA_PLANT_MODEL_TYPE_ONUM std::optional<::hortana::domain::Number>
#define HORTANA_PLANT_MODEL_TYPE_BOOL bool
#define HORTANA_PLANT_MODEL_TYPE_DATE std::optional<QDateTime>
#define HORTANA_PLANT_MODEL_TYPE(kind) HORTANA_PLANT_MODEL_TYPE_##kind

class PlantModel final
{
public:
    using Json = domain::Json;

#define HORTANA_PLANT_MODEL_MEMBER(name, kind, key, reader, rowField, role, props) \
    HORTANA_PLANT_MODEL_TYPE(kind) name{};
    HORTANA_PLANT_MODEL_FIELDS(HORTANA_PLANT_MODEL_MEMBER)
#undef HORTANA_PLANT_MODEL_MEMBER

    // Logs each of the thirteen required integers that is null or missing,
    // then reads every field with its reader. Throws domain::MapReadError when
    // a strictly read field holds a value of another kind, when a reader meets
    // a number that cannot be rounded, or when the row is not a map.
    [[nodiscard]] static PlantModel fromMap(const Json &row);
    [[nodiscard]] static PlantModel fromRow(const db::PlantsRow &row);
    // Takes the row's values over instead of copying them (catalogue reads map
    // tens of thousands of rows).
    [[nodiscard]] static PlantModel fromRow(db::PlantsRow &&row);
    [[nodiscard]] static PlantModel fromDomain(const domain::Plant &plant);

    // The cloud form: no image keys, "id" only when positive, the agroforestry
    // value under both spellings, the date as ISO-8601 text (or null).
    [[nodiscard]] Json toMap() const;
    [[nodiscard]] QString toJson() const;
    // All 144 columns present; the date is the time of the call.
    [[nodiscard]] db::PlantsCompanion toCompanion() const;
    [[nodiscard]] domain::Plant toDomain() const &;
    [[nodiscard]] domain::Plant toDomain() &&;

    // Equality over every field except the date and the sixteen image fields.
    friend bool operator==(const PlantModel &a, const PlantModel &b);
    [[nodiscard]] size_t hash() const;

    // The tolerant readers; a null pointer stands for a missing key or null.
    [[nodiscard]] static QString safeString(const Json *value);
    [[nodiscard]] static qint64 safeInt(const Json *value);
    [[nodiscard]] static std::optional<qint64> safeIntNull(const Json *value);
    [[nodiscard]] static domain::Number safeNum(const Json *value);
    [[nodiscard]] static std::optional<domain::Number> safeNumNull(const Json *value);
    [[nodiscard]] static bool safeBool(const Json *value);
    [[nodiscard]] static std::optional<QDateTime> safeDate(const Json *value);
};

} // namespace hortana::infrastructure
