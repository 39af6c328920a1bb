// A real database file in a fresh folder per test.
#include "db_test_fixture.h"

#include <QDateTime>

#include <ctime>

namespace hortana::test {

namespace {
std::optional<QByteArray> savedTimeZone;
} // namespace

void useBerlinTime()
{
    savedTimeZone = qEnvironmentVariableIsSet("TZ") ? std::optional(qgetenv("TZ")) : std::nullopt;
    qputenv("TZ", "Europe/Berlin");
    tzset();
}

void restoreTimeZone()
{
    if (savedTimeZone) {
        qputenv("TZ", *savedTimeZone);
    } else {
        qunsetenv("TZ");
    }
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

namespace hortana::test {

db::PlantsCompanion fullPlant(qint64 id)
{
    db::PlantsCompanion plant;
    const auto &columns = db::PlantsRow::description().columns();
    int index = 0;
    plant.visitSlots([&]<class Kind, bool nullable>(auto &slot) {
        using Value = typename Kind::Value;
        const db::ColumnDef &column = columns[static_cast<size_t>(index)];
        if constexpr (std::is_same_v<Value, QString>) {
            slot = column.field + QStringLiteral(" of %1").arg(id);
        } else if constexpr (std::is_same_v<Value, bool>) {
            slot = index % 2 == 0;
        } else if constexpr (std::is_same_v<Value, double>) {
            slot = index + 0.5;
        } else if constexpr (std::is_same_v<Value, QDateTime>) {
            slot = QDateTime(QDate(2024, 5, 1), QTime(12, 0), Qt::LocalTime);
        } else {
            slot = qint64{index};
        }
        ++index;
    });
    plant.id = id;
    return plant;
}

} // namespace hortana::test
