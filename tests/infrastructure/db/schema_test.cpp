// Creating a new file and upgrading files of every older version to the current schema.
#include "db_test_fixture.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <mutex>

using namespace hortana::test;
using db::SqlValue;

namespace {

QString readFixture(const QString &name)
{
    QFile file(QStringLiteral(HORTANA_TEST_DATA_DIR "/db/") + name);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    return QString::fromUtf8(file.readAll());
}

QString goldenCreate(const QString &table)
{
    return readFixture(QStringLiteral("schema/%1.sql").arg(table)).trimmed();
}

struct StepStatement {
    int step;
    QString sql;
};

// The upgrade statements as the schema's history lists them, creates spelled out.
std::vector<StepStatement> upgradeStatements()
{
    std::vector<StepStatement> statements;
    for (const QString &line : readFixture(QStringLiteral("upgrade_steps.txt")).split(QLatin1Char('\n'))) {
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) {
            continue;
        }
        const int tab = line.indexOf(QLatin1Char('\t'));
        QString sql = line.mid(tab + 1);
        if (sql.startsWith(QStringLiteral("@create "))) {
            sql = goldenCreate(sql.mid(8));
        }
        statements.push_back({line.left(tab).toInt(), sql});
    }
    return statements;
}

const QJsonObject &history()
{
    static const QJsonObject object = QJsonDocument::fromJson(readFixture(QStringLiteral("schema_history.json")).toUtf8()).object();
    return object;
}

bool tableExistsAt(const QString &table, int version)
{
    const QJsonValue created = history()[QStringLiteral("tables_created_at")][table];
    return created.isUndefined() || created.toInt() <= version;
}

bool columnExistsAt(const QString &table, const QString &column, int version)
{
    const QJsonValue added = history()[QStringLiteral("columns_added_at")][table][column];
    if (added.isUndefined()) {
        return true;
    }
    return !added.isNull() && added.toInt() <= version;
}

// A file as an older version of the app left it.
void writeOldFile(const QString &path, int version)
{
    db::SqliteConnection connection(path);
    for (const db::TableDescription *table : db::allSchemaEntities()) {
        if (tableExistsAt(table->name(), version)) {
            connection.execute(table->createSql([&](const db::ColumnDef &column) {
                return columnExistsAt(table->name(), column.sqlName, version);
            }));
        }
    }
    for (const StepStatement &statement : upgradeStatements()) {
        if (statement.step <= version && statement.sql.startsWith(QStringLiteral("CREATE INDEX"))) {
            connection.execute(statement.sql);
        }
    }
    db::writeUserVersion(connection, version);
}

class SchemaTest : public DbTest {
protected:
    // Opens the file as the app does and returns the schema statements the opening ran.
    QStringList openRecording()
    {
        auto seen = std::make_shared<QStringList>();
        db::ExecutorOptions options;
        options.path = dbPath();
        options.openRoutine = [seen](db::SqliteConnection &connection) {
            db::openSchema(connection, [seen](const QString &sql) { seen->append(sql); });
        };
        db::DatabaseExecutor executor(std::move(options));
        m_openError.clear();
        try {
            await(executor.run([](db::DbSession &session) { return session.query(QStringLiteral("SELECT 1")).size(); }));
        } catch (const db::DbError &error) {
            m_openError = error.message();
        }
        return *seen;
    }

    [[nodiscard]] qint64 userVersion() const { return std::get<qint64>(scalar(QStringLiteral("PRAGMA user_version"))); }

    [[nodiscard]] QStringList objects(const QString &type) const
    {
        QStringList names;
        for (const auto &row : rawConnection()->query(
                 QStringLiteral("SELECT name FROM sqlite_master WHERE type = ? AND name NOT LIKE 'sqlite_%' ORDER BY rowid"),
                 std::vector<SqlValue>{type})) {
            names.append(std::get<QString>(row.at(0)));
        }
        return names;
    }

    QString m_openError;
};

TEST_F(SchemaTest, NewFileHasTheFourteenTablesInOrderNoIndexAndTheCurrentVersion)
{
    const QStringList statements = openRecording();
    EXPECT_TRUE(m_openError.isEmpty()) << m_openError.toStdString();

    const QStringList expected = {"plants",          "users",        "tables_last_modified",    "favorites",
                                  "day_plants",      "gardens",      "garden_plants",           "groups",
                                  "groups_of_garden_plants", "garden_plant_events", "garden_layers", "pending_ops",
                                  "notes",           "note_photos"};
    EXPECT_EQ(objects(QStringLiteral("table")), expected);
    EXPECT_TRUE(objects(QStringLiteral("index")).isEmpty());
    EXPECT_EQ(userVersion(), db::schemaVersion);
    ASSERT_EQ(statements.size(), 14);

    for (int i = 0; i < expected.size(); ++i) {
        const QString golden = goldenCreate(expected[i]);
        EXPECT_EQ(statements[i], golden);
        // SQLite keeps the statement without IF NOT EXISTS and the final semicolon.
        QString stored = golden;
        stored.replace(QStringLiteral("CREATE TABLE IF NOT EXISTS "), QStringLiteral("CREATE TABLE "));
        stored.chop(1);
        auto rows = rawConnection()->query(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = ?"),
                                           std::vector<SqlValue>{expected[i]});
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(std::get<QString>(rows.front().at(0)), stored) << expected[i].toStdString();
    }
}

TEST_F(SchemaTest, OpeningACurrentFileAgainRunsNothing)
{
    openRecording();
    EXPECT_TRUE(openRecording().isEmpty());
    EXPECT_EQ(userVersion(), db::schemaVersion);
}

class UpgradeTest : public SchemaTest, public ::testing::WithParamInterface<int> {};

TEST_P(UpgradeTest, RunsExactlyTheLaterStepsAndEndsWithTheCurrentColumns)
{
    const int version = GetParam();
    writeOldFile(dbPath(), version);
    {
        // An existing garden and note of the old file must survive and read with defaults.
        auto connection = rawConnection();
        if (tableExistsAt(QStringLiteral("gardens"), version)) {
            connection->execute(QStringLiteral("INSERT INTO gardens (id, user_id, name) VALUES (7, 'u', 'Old garden')"));
        }
    }

    QStringList expected;
    for (const StepStatement &statement : upgradeStatements()) {
        if (statement.step > version) {
            expected.append(statement.sql);
        }
    }
    EXPECT_EQ(openRecording(), expected);
    EXPECT_TRUE(m_openError.isEmpty()) << m_openError.toStdString();
    EXPECT_EQ(userVersion(), db::schemaVersion);

    for (const db::TableDescription *table : db::allSchemaEntities()) {
        QStringList current;
        for (const db::ColumnDef &column : table->columns()) {
            current.append(column.sqlName);
        }
        QStringList stored = columnNames(table->name());
        stored.sort();
        current.sort();
        EXPECT_EQ(stored, current) << table->name().toStdString() << " after upgrade from " << version;
    }

    QStringList indexes = objects(QStringLiteral("index"));
    QStringList expectedIndexes;
    for (const QString &name : history()[QStringLiteral("indexes_created_at")].toObject().keys()) {
        expectedIndexes.append(name);
    }
    indexes.sort();
    EXPECT_EQ(indexes, expectedIndexes);

    if (tableExistsAt(QStringLiteral("gardens"), version)) {
        db::LocalDriftDatabase &local = database();
        const auto gardens = await(local.select(local.gardens()));
        ASSERT_EQ(gardens.size(), 1u);
        EXPECT_EQ(gardens[0].name, u"Old garden");
        EXPECT_EQ(gardens[0].likesCount, 0);
        EXPECT_EQ(gardens[0].countryCode, u"DE");
        EXPECT_TRUE(gardens[0].tags.isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(EveryOlderVersion, UpgradeTest, ::testing::Range(1, db::schemaVersion));

TEST_F(SchemaTest, NewerFileRunsNoStepAndIsMarkedCurrent)
{
    writeOldFile(dbPath(), db::schemaVersion);
    rawConnection()->execute(QStringLiteral("PRAGMA user_version = %1;").arg(db::schemaVersion + 1));
    EXPECT_TRUE(openRecording().isEmpty());
    EXPECT_EQ(userVersion(), db::schemaVersion);
}

TEST_F(SchemaTest, FailedCreateLeavesTheVersionAndFailsEveryLaterJob)
{
    writeOldFile(dbPath(), 16);
    // An index already holds the name of the table step 17 creates.
    rawConnection()->execute(QStringLiteral("CREATE INDEX pending_ops ON plants(category);"));

    const QStringList statements = openRecording();
    EXPECT_FALSE(m_openError.isEmpty());
    EXPECT_EQ(userVersion(), 16);
    ASSERT_FALSE(statements.isEmpty());
    EXPECT_EQ(statements.back(), goldenCreate(QStringLiteral("pending_ops")));
    // The add-column of step 16 ran before the failure and stays.
    EXPECT_TRUE(columnNames(QStringLiteral("garden_plants")).contains(QStringLiteral("more_info")));

    db::LocalDriftDatabase &local = database();
    EXPECT_THROW(await(local.select(local.notes())), db::SqliteError);
    EXPECT_THROW(await(local.select(local.plants())), db::SqliteError);
}

} // namespace
