// The typed database layer against a bare sqlite3 prepared-statement loop over a file with
// the app's settings, in one process: inserting 10,000 full plant rows in one batch and
// reading them all back as PlantsRow.
#include "infrastructure/db/local_drift_database.h"
#include "infrastructure/db/open_connection.h"

#include <sqlite3.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <qcoro/qcorotask.h>

#include <cstdio>

namespace db = hortana::infrastructure::db;

namespace {

// This is both the batch size and the numerator of the rates in report(), and main() expects
// exactly this many rows back from each read.
constexpr int rowCount = 10000;

// Every slot present: texts of catalogue length, numbers by column position.
std::vector<db::PlantsCompanion> fullPlants()
{
    std::vector<db::PlantsCompanion> plants;
    plants.reserve(rowCount);
    for (int id = 1; id <= rowCount; ++id) {
        db::PlantsCompanion plant;
        int index = 0;
        // The slot's kind picks the branch at compile time, and index counts the slots as they are
        // visited. For index 2 of plant 7 a text becomes "value 2 of plant 7 in the catalogue", a
        // bool false (9 is odd), a double 2 + 7 / 7.0 = 3.0 and an integer 9.
        plant.visitSlots([&]<class Kind, bool nullable>(auto &slot) {
            using Value = typename Kind::Value;
            if constexpr (std::is_same_v<Value, QString>) {
                slot = QStringLiteral("value %1 of plant %2 in the catalogue").arg(index).arg(id);
            } else if constexpr (std::is_same_v<Value, bool>) {
                slot = (index + id) % 2 == 0;
            } else if constexpr (std::is_same_v<Value, double>) {
                slot = index + id / 7.0;
            } else if constexpr (std::is_same_v<Value, QDateTime>) {
                // Whole seconds, one apart from plant to plant, so nothing is lost when the bare
                // loop stores times as seconds.
                slot = QDateTime::fromSecsSinceEpoch(1700000000 + id);
            } else {
                slot = qint64{index + id};
            }
            ++index;
        });
        // Must follow the visit, which fills the slots by position; set here, the ids run from 1
        // to rowCount without a gap.
        plant.id = qint64{id};
        plants.push_back(std::move(plant));
    }
    return plants;
}

// Passes the three codes that mean success for either an exec, a prepare or a step; anything else
// prints SQLite's message and ends the process, so callers need no error path.
void check(int code, sqlite3 *handle)
{
    if (code != SQLITE_OK && code != SQLITE_DONE && code != SQLITE_ROW) {
        std::fprintf(stderr, "sqlite: %s\n", sqlite3_errmsg(handle));
        std::exit(1);
    }
}

// The same work without the typed layer: one statement, binds and reads by position.
class BareLoop {
public:
    explicit BareLoop(const QString &path)
    {
        check(sqlite3_open(path.toUtf8().constData(), &m_db), m_db);
        // The same file settings as the app's connection, so that the two differ only by the layer.
        check(sqlite3_exec(m_db, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr), m_db);
        // The table is built from the row type's own description, so its columns stand in the
        // order that insert() names them.
        check(sqlite3_exec(m_db, db::PlantsRow::description().createSql().toUtf8().constData(), nullptr, nullptr,
                           nullptr),
              m_db);
    }
    // sqlite3_close refuses while a statement is still open, so insert() and read() finalize
    // theirs before they return.
    ~BareLoop() { sqlite3_close(m_db); }

    // Replaces the table's contents: empties it, then runs one prepared INSERT for all plants
    // inside one transaction.
    void insert(const std::vector<db::PlantsCompanion> &plants)
    {
        // Each round inserts the same ids again, so the old rows go first. The typed side clears
        // its table inside its timed part too, which keeps the two comparable.
        sqlite3_exec(m_db, "DELETE FROM plants", nullptr, nullptr, nullptr);
        QStringList names;
        QStringList marks;
        // One mark for each name, in the description's order. The values are bound by position
        // alone, so visitSlots has to walk the slots in this same order.
        for (const auto &column : db::PlantsRow::description().columns()) {
            names.append(db::quoted(column.sqlName));
            marks.append(QStringLiteral("?"));
        }
        const QByteArray sql = QStringLiteral("INSERT INTO \"plants\" (%1) VALUES (%2)")
                                   .arg(names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")))
                                   .toUtf8();
        // Without this transaction SQLite would commit after every row, and the commits would
        // outweigh the work being compared.
        check(sqlite3_exec(m_db, "BEGIN", nullptr, nullptr, nullptr), m_db);
        sqlite3_stmt *statement = nullptr;
        check(sqlite3_prepare_v2(m_db, sql.constData(), -1, &statement, nullptr), m_db);
        for (const auto &plant : plants) {
            // SQLite numbers bind parameters from 1, but result columns from 0, as read() does.
            int index = 1;
            plant.visitSlots([&]<class Kind, bool nullable>(const auto &slot) {
                using Value = typename Kind::Value;
                // Relies on every slot being filled, as fullPlants() does; no branch here binds
                // NULL.
                const Value &value = slot.value();
                if constexpr (std::is_same_v<Value, QString>) {
                    const QByteArray text = value.toUtf8();
                    // SQLITE_TRANSIENT makes SQLite copy the bytes at once; text is gone at the
                    // end of this branch, before the statement is stepped.
                    sqlite3_bind_text(statement, index, text.constData(), static_cast<int>(text.size()),
                                      SQLITE_TRANSIENT);
                } else if constexpr (std::is_same_v<Value, double>) {
                    sqlite3_bind_double(statement, index, value);
                } else if constexpr (std::is_same_v<Value, QDateTime>) {
                    // Stored as whole Unix seconds: 1700000001000 ms becomes 1700000001, and
                    // read() multiplies by 1000 again.
                    sqlite3_bind_int64(statement, index, value.toMSecsSinceEpoch() / 1000);
                } else {
                    // Bools come through here as well and are stored as 0 or 1; read() turns them
                    // back by comparing with 0.
                    sqlite3_bind_int64(statement, index, static_cast<sqlite3_int64>(value));
                }
                ++index;
            });
            check(sqlite3_step(statement), m_db);
            // A reset statement can be stepped again. Its bindings stay, but the next plant
            // overwrites each of them.
            sqlite3_reset(statement);
        }
        sqlite3_finalize(statement);
        check(sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr), m_db);
    }

    std::vector<db::PlantsRow> read()
    {
        sqlite3_stmt *statement = nullptr;
        // With * the columns come in the order of the CREATE TABLE, so visitFields must follow
        // that order for index to point at the right column.
        check(sqlite3_prepare_v2(m_db, "SELECT * FROM \"plants\"", -1, &statement, nullptr), m_db);
        std::vector<db::PlantsRow> rows;
        while (sqlite3_step(statement) == SQLITE_ROW) {
            db::PlantsRow row;
            int index = 0;
            row.visitFields([&]<class Kind, bool nullable>(auto &field) {
                using Value = typename Kind::Value;
                // Asked before any value is read, because SQLite's readers turn NULL into 0 or a
                // null pointer. A field that can't be null keeps the value it was constructed
                // with.
                if (sqlite3_column_type(statement, index) == SQLITE_NULL) {
                    if constexpr (nullable) {
                        field = std::nullopt;
                    }
                } else if constexpr (std::is_same_v<Value, QString>) {
                    // SQLite's pointer holds only until the next step, so the text is copied into
                    // the QString here.
                    field = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, index)),
                                              sqlite3_column_bytes(statement, index));
                } else if constexpr (std::is_same_v<Value, double>) {
                    field = sqlite3_column_double(statement, index);
                } else if constexpr (std::is_same_v<Value, bool>) {
                    field = sqlite3_column_int64(statement, index) != 0;
                } else if constexpr (std::is_same_v<Value, QDateTime>) {
                    field = QDateTime::fromMSecsSinceEpoch(sqlite3_column_int64(statement, index) * 1000,
                                                           Qt::LocalTime);
                } else {
                    field = static_cast<Value>(sqlite3_column_int64(statement, index));
                }
                ++index;
            });
            rows.push_back(std::move(row));
        }
        sqlite3_finalize(statement);
        return rows;
    }

private:
    sqlite3 *m_db = nullptr;
};

constexpr int rounds = 9;

// Runs the work once and returns the wall-clock time in seconds, so waiting for the disk or
// another thread counts too.
template<class F>
double seconds(F work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return static_cast<double>(timer.nsecsElapsed()) / 1e9;
}

// Takes seconds and prints rates: 0.05 s typed and 0.04 s bare give 200000 and 250000 rows/s and a
// ratio of 1.25x. Above 1 the typed layer is the slower one.
void report(const char *what, double typed, double bare)
{
    std::printf("%-28s typed %9.0f rows/s   bare %9.0f rows/s   typed/bare time %.2fx\n", what, rowCount / typed,
                rowCount / bare, typed / bare);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const std::vector<db::PlantsCompanion> plants = fullPlants();

    // Both database files lie in the same temporary folder, hence on the same disk. The folder is
    // declared before them and so is removed only after both have been destroyed.
    db::LocalDriftDatabase database(db::openConnection(dir.path()));
    BareLoop bare(dir.filePath(QStringLiteral("bare.sqlite")));
    // Rounds alternate between the two so that a busy machine slows both alike; the best
    // round of each counts.
    double typedInsert = 1e9;
    // Like the other starting times, larger than a round will take, so the first std::min keeps
    // the measured time.
    double bareInsert = 1e9;
    double typedSelect = 1e9;
    double bareSelect = 1e9;
    size_t typedRead = 0;
    size_t bareRead = 0;
    for (int round = 0; round < rounds; ++round) {
        // A caller hands its batch over; making the copy is not the layer's work.
        std::vector<db::PlantsCompanion> batch = plants;
        // Clearing and inserting are timed together, as in BareLoop::insert(). waitFor blocks
        // until the task is done, so the time covers the whole work and not just its start. The
        // batch is moved away, which is why each round makes a new one.
        typedInsert = std::min(typedInsert, seconds([&] {
            QCoro::waitFor(database.run([&](db::DbSession &session) { session.deleteWhere(database.plants()); }));
            QCoro::waitFor(database.batchInsert(database.plants(), std::move(batch)));
        }));
        bareInsert = std::min(bareInsert, seconds([&] { bare.insert(plants); }));
        typedSelect = std::min(typedSelect,
                               seconds([&] { typedRead = QCoro::waitFor(database.select(database.plants())).size(); }));
        bareSelect = std::min(bareSelect, seconds([&] { bareRead = bare.read().size(); }));
    }

    // Guards against timing a read that stopped early: the bare loop ends at the first code other
    // than SQLITE_ROW, so an error there shows up as too few rows.
    if (typedRead != rowCount || bareRead != rowCount) {
        std::fprintf(stderr, "read %zu and %zu rows, expected %d\n", typedRead, bareRead, rowCount);
        return 1;
    }
    // The column count is plain text, not computed; it has to be changed by hand when PlantsRow
    // gains or loses columns.
    std::printf("%d full plant rows (144 columns), best of %d rounds\n", rowCount, rounds);
    report("batch insert", typedInsert, bareInsert);
    report("read all as PlantsRow", typedSelect, bareSelect);
    return 0;
}
