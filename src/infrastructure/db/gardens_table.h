// The local gardens table: a garden's settings, seasons, public settings, tags and awards.
#pragma once

#include "infrastructure/db/table_macros.h"

#define HORTANA_GARDENS_COLUMNS(X)                                                \
    X(id, "id", IntegerColumn, NotNull, plain())                                  \
    X(userId, "user_id", TextColumn, NotNull, plain())                            \
    X(name, "name", TextColumn, NotNull, plain())                                 \
    X(gardenType, "garden_type", GardenTypeColumn, Nullable, plain())             \
    X(hardinessZone, "hardiness_zone", IntegerColumn, Nullable, plain())          \
    X(soilType, "soil_type", SoilTypeColumn, Nullable, plain())                   \
    X(soilFertility, "soil_fertility", IntegerColumn, Nullable, plain())          \
    X(soilConditions, "soil_conditions", TextColumn, Nullable, plain())           \
    X(landscapeType, "landscape_type", TextColumn, Nullable, plain())             \
    X(isActive, "is_active", BoolColumn, Nullable, plain())                       \
    X(location, "location", TextColumn, Nullable, plain())                        \
    X(geoData, "geo_data", TextColumn, Nullable, plain())                         \
    X(size, "size", IntegerColumn, NotNull, dflt("1000"))                         \
    X(phValue, "ph_value", RealColumn, Nullable, plain())                         \
    X(winterStart0, "winter_start0", IntegerColumn, NotNull, dflt("0"))           \
    X(springStart1, "spring_start1", IntegerColumn, NotNull, dflt("50"))          \
    X(summerStart4, "summer_start4", IntegerColumn, NotNull, dflt("140"))         \
    X(autumnStart7, "autumn_start7", IntegerColumn, NotNull, dflt("240"))         \
    X(creationDate, "creation_date", DateTimeColumn, Nullable, plain())           \
    X(isPublic, "is_public", BoolColumn, NotNull, dflt("0"))                      \
    X(postalCode, "postal_code", TextColumn, Nullable, plain())                   \
    X(countryCode, "country_code", TextColumn, NotNull, dflt("'DE'"))             \
    X(publicDescription, "public_description", TextColumn, Nullable, plain())     \
    X(coverImageUrl, "cover_image_url", TextColumn, Nullable, plain())            \
    X(tags, "tags", StringListColumn, NotNull, dflt("'[]'"))                      \
    X(showOwner, "show_owner", BoolColumn, NotNull, dflt("1"))                    \
    X(unlockedAwards, "unlocked_awards", StringListColumn, NotNull, dflt("'[]'")) \
    X(likesCount, "likes_count", IntegerColumn, NotNull, dflt("0"))               \
    X(viewsCount, "views_count", IntegerColumn, NotNull, dflt("0"))               \
    X(lastActivityAt, "last_activity_at", DateTimeColumn, Nullable, plain())      \
    X(publicVisibility, "public_visibility", TextColumn, NotNull, dflt("'private'"))

namespace hortana::infrastructure::db {

// The local row; not the domain's Garden.
HORTANA_DB_DECLARE_ROW(Garden, HORTANA_GARDENS_COLUMNS)
HORTANA_DB_DECLARE_COMPANION(GardensCompanion, Garden, HORTANA_GARDENS_COLUMNS)

class GardensTable final : public TableBase<Garden, GardensCompanion> {
public:
    using TableBase::TableBase;
    [[nodiscard]] GardensTable createAlias(const QString &alias) const { return GardensTable(alias); }
    HORTANA_GARDENS_COLUMNS(HORTANA_DB_COLUMN_ACCESSOR)

    static constexpr GardenTypeConverter convertergardenType{};
    static constexpr NullAwareConverter<GardenTypeConverter, GardenType> convertergardenTypen{};
    static constexpr SoilTypeConverter convertersoilType{};
    static constexpr NullAwareConverter<SoilTypeConverter, SoilType> convertersoilTypen{};
    static constexpr StringListConverter convertertags{};
    static constexpr StringListConverter converterunlockedAwards{};
};

} // namespace hortana::infrastructure::db
