// The schema: version 21, the fourteen tables in creation order, and how a file is created
// or brought up to date when the connection opens.
#pragma once

#include "infrastructure/db/sqlite_connection.h"
#include "infrastructure/db/table_description.h"

#include <functional>
#include <vector>

namespace hortana::infrastructure::db {

inline constexpr int schemaVersion = 21;

// The tables in the order a new file creates them.
[[nodiscard]] const std::vector<const TableDescription *> &allSchemaEntities();

// The three schema operations, each one statement on the opening connection.
class SchemaTool {
public:
    explicit SchemaTool(SqliteConnection &connection, std::function<void(const QString &)> observer = {})
        : m_connection(connection), m_observer(std::move(observer))
    {
    }

    void createTable(const TableDescription &table);
    void addColumn(const TableDescription &table, const QString &column);
    void createIndex(const QString &sql);
    // Adds a column and drops every failure (typically: the column exists already).
    void safeAddColumn(const TableDescription &table, const QString &column);

private:
    void execute(const QString &sql);

    SqliteConnection &m_connection;
    std::function<void(const QString &)> m_observer;
};

[[nodiscard]] int readUserVersion(SqliteConnection &connection);
void writeUserVersion(SqliteConnection &connection, int version);

void createSchema(SchemaTool &tool);
// Runs every upgrade step whose number is above the stored version, in ascending order.
void upgradeSchema(SchemaTool &tool, int storedVersion);

// The opening routine: creates a new file (user_version 0) or upgrades an older or newer
// one, then marks it current. A failed step leaves the stored version unchanged.
// The observer, when given, sees every schema statement before it runs.
void openSchema(SqliteConnection &connection, const std::function<void(const QString &)> &observer = {});

} // namespace hortana::infrastructure::db
