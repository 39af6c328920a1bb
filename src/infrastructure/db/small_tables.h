// The four small tables: users and day plants (created, never used), favourites and the
// last-modified stamps of the catalogue copy.
#pragma once

#include "infrastructure/db/table_macros.h"

#define HORTANA_USERS_COLUMNS(X)                                   \
    X(id, "id", TextColumn, NotNull, plain())                      \
    X(firstName, "first_name", TextColumn, NotNull, plain())       \
    X(lastName, "last_name", TextColumn, NotNull, plain())         \
    X(email, "email", TextColumn, NotNull, plain())                \
    X(customerId, "customer_id", TextColumn, Nullable, plain())

#define HORTANA_TABLES_LAST_MODIFIED_COLUMNS(X)                        \
    X(table_name, "table_name", TextColumn, NotNull, plain())          \
    X(last_modified, "last_modified", DateTimeColumn, NotNull, plain())

#define HORTANA_FAVORITES_COLUMNS(X)                                       \
    X(user_id, "user_id", TextColumn, NotNull, plain())                    \
    X(timestamp, "timestamp", DateTimeColumn, NotNull, plain())            \
    X(favorite_plants, "favorite_plants", IntListColumn, NotNull, plain())

#define HORTANA_DAY_PLANTS_COLUMNS(X)                                  \
    X(id, "id", IntegerColumn, NotNull, plain())                       \
    X(fk_plant, "fk_plant", IntegerColumn, NotNull, plain())           \
    X(startDate, "start_date", DateTimeColumn, NotNull, plain())

namespace hortana::infrastructure::db {

// Nothing writes users or day_plants, so they have no companion.
struct NoCompanion {};

HORTANA_DB_DECLARE_ROW(UsersRow, HORTANA_USERS_COLUMNS)
HORTANA_DB_DECLARE_TABLE(UsersTable, UsersRow, NoCompanion, HORTANA_USERS_COLUMNS)

HORTANA_DB_DECLARE_ROW(TablesLastModifiedData, HORTANA_TABLES_LAST_MODIFIED_COLUMNS)
HORTANA_DB_DECLARE_COMPANION_WITH_ROWID(TablesLastModifiedCompanion, TablesLastModifiedData,
                                        HORTANA_TABLES_LAST_MODIFIED_COLUMNS)
HORTANA_DB_DECLARE_TABLE(TablesLastModifiedTable, TablesLastModifiedData, TablesLastModifiedCompanion,
                         HORTANA_TABLES_LAST_MODIFIED_COLUMNS)

HORTANA_DB_DECLARE_ROW(Favorite, HORTANA_FAVORITES_COLUMNS)
HORTANA_DB_DECLARE_COMPANION_WITH_ROWID(FavoritesCompanion, Favorite, HORTANA_FAVORITES_COLUMNS)

class FavoritesTable final : public TableBase<Favorite, FavoritesCompanion> {
public:
    using TableBase::TableBase;
    [[nodiscard]] FavoritesTable createAlias(const QString &alias) const { return FavoritesTable(alias); }
    HORTANA_FAVORITES_COLUMNS(HORTANA_DB_COLUMN_ACCESSOR)
    static constexpr ListInColumnConverter converterfavorite_plants{};
};

HORTANA_DB_DECLARE_ROW(DayPlantsRow, HORTANA_DAY_PLANTS_COLUMNS)
HORTANA_DB_DECLARE_TABLE(DayPlantsTable, DayPlantsRow, NoCompanion, HORTANA_DAY_PLANTS_COLUMNS)

} // namespace hortana::infrastructure::db
