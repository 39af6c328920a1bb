// A real database file in a fresh folder per test.
#include "db_test_fixture.h"

#include <QDateTime>

#include <ctime>

namespace hortana::test {

void useBerlinTime()
{
    qputenv("TZ", "Europe/Berlin");
    tzset();
}

void DbTest::SetUp()
{
    ASSERT_TRUE(m_dir.isValid());
}

void DbTest::TearDown()
{
    m_database.reset();
}

db::LocalDriftDatabase &DbTest::database()
{
    if (!m_database) {
        m_database = std::make_unique<db::LocalDriftDatabase>(db::openConnection(m_dir.path()));
    }
    return *m_database;
}

std::unique_ptr<db::SqliteConnection> DbTest::rawConnection() const
{
    return std::make_unique<db::SqliteConnection>(dbPath());
}

db::SqlValue DbTest::scalar(const QString &sql) const
{
    auto connection = rawConnection();
    const auto rows = connection->query(sql);
    return rows.empty() ? db::SqlValue{} : rows.front().at(0);
}

QStringList DbTest::columnNames(const QString &table) const
{
    auto connection = rawConnection();
    QStringList names;
    for (const auto &row : connection->query(QStringLiteral("SELECT name FROM pragma_table_info(?)"),
                                             std::vector<db::SqlValue>{table})) {
        names.append(std::get<QString>(row.at(0)));
    }
    return names;
}

} // namespace hortana::test
