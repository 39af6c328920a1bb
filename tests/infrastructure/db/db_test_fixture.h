// A real database file in a fresh folder per test, opened the way the app opens it.
#pragma once

#include "infrastructure/db/local_drift_database.h"
#include "infrastructure/db/open_connection.h"
#include "infrastructure/db/schema.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <qcoro/qcorotask.h>

#include <memory>

namespace hortana::test {

namespace db = hortana::infrastructure::db;

// Runs the tests of the local database in a zone with daylight saving, so that "local
// time" and UTC differ; the process's own zone comes back after the suite.
void useBerlinTime();
void restoreTimeZone();

class DbTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { useBerlinTime(); }
    static void TearDownTestSuite() { restoreTimeZone(); }

    void SetUp() override;
    void TearDown() override;

    [[nodiscard]] QString dbPath() const { return m_dir.filePath(QStringLiteral("db.sqlite")); }
    // The app's database over this test's file (opened lazily, on the first job).
    db::LocalDriftDatabase &database();
    // A second, direct connection to the same file, for looking behind the typed layer.
    [[nodiscard]] std::unique_ptr<db::SqliteConnection> rawConnection() const;

    // QCoro 0.8's waitFor never returns when the task throws, so the error is caught
    // inside a wrapper coroutine and rethrown here.
    template<class T>
    T await(QCoro::Task<T> &&task)
    {
        std::exception_ptr error;
        if constexpr (std::is_void_v<T>) {
            QCoro::waitFor(catching(std::move(task), error));
            if (error) {
                std::rethrow_exception(error);
            }
        } else {
            auto value = QCoro::waitFor(catching(std::move(task), error));
            if (error) {
                std::rethrow_exception(error);
            }
            return std::move(*value);
        }
    }

    template<class T>
    static auto catching(QCoro::Task<T> task, std::exception_ptr &error)
        -> QCoro::Task<std::conditional_t<std::is_void_v<T>, void, std::optional<T>>>
    {
        try {
            if constexpr (std::is_void_v<T>) {
                co_await task;
            } else {
                co_return std::optional<T>(co_await task);
            }
        } catch (...) {
            error = std::current_exception();
        }
        if constexpr (!std::is_void_v<T>) {
            co_return std::nullopt;
        }
    }

    // The first result column of the first row of sql on a raw connection.
    [[nodiscard]] db::SqlValue scalar(const QString &sql) const;
    [[nodiscard]] QStringList columnNames(const QString &table) const;

    QTemporaryDir m_dir;
    std::unique_ptr<db::LocalDriftDatabase> m_database;
};

} // namespace hortana::test

namespace hortana::test {

// A plants companion with every slot present: texts name their field, numbers count
// the column position, booleans alternate; `id` as given.
db::PlantsCompanion fullPlant(qint64 id);

} // namespace hortana::test
