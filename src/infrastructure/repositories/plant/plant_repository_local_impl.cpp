// The local plants table as the catalogue's copy.
#include "infrastructure/repositories/plant/plant_repository_local_impl.h"

#include "domain/core/db_failure.h"
#include "domain/core/exception_text.h"
#include "domain/core/logger.h"
#include "domain/plant/plant_slug.h"
#include "infrastructure/models/plant/plant_model.h"
#include "infrastructure/repositories/plant/plant_filter_builder.h"

#include <exception>

namespace hortana::infrastructure {

using domain::Plant;
using domain::Result;

namespace {

// One placeholder per id, with the values bound in the same order: ids 7 and 9 give "id IN (?,?)"
// with 7 and 9 as arguments. An id listed twice is bound twice but still finds its row once. An
// empty list would give "id IN ()", so both callers return before they get here. No order is set;
// a caller that needs one adds it.
db::SelectQuery idsQuery(const QList<qint64> &plantIds)
{
    QStringList marks;
    db::SelectQuery query;
    for (qint64 id : plantIds) {
        marks.append(u"?"_qs);
        query.args.push_back(id);
    }
    query.where = u"id IN ("_qs + marks.join(u',') + u')';
    return query;
}

// The rows are made on the database thread too: a whole catalogue takes long
// enough to stall the window.
void storePlants(db::DbSession &session, const db::PlantsTable &table, const QList<Plant> &plants)
{
    // The whole list is converted before the first write, so a plant that cannot be converted
    // throws before its list touches the table. Both callers run this inside their transaction,
    // which then also undoes the delete made before it.
    std::vector<db::PlantsCompanion> companions;
    companions.reserve(size_t(plants.size()));
    for (const Plant &plant : plants)
        companions.push_back(PlantModel::fromDomain(plant).toCompanion());
    session.batchUpsert(table, companions);
}

} // namespace

// The query is taken by value and moved into the job, because the job runs on another thread and
// must not refer to anything of the caller's. An exception from the read or from the mapping comes
// out at the co_await below, and the callers decide whether to catch it.
QCoro::Task<QList<Plant>> PlantRepositoryLocalImpl::select(db::SelectQuery query)
{
    // The rows become plants on the database thread, each as it is read: a
    // search can answer the whole catalogue, the window keeps drawing
    // meanwhile, and the result is never held both as rows and as plants.
    auto reading = m_database.run([table = m_database.plants(), query = std::move(query)](db::DbSession &session) {
        QList<Plant> plants;
        session.forEach(table, query, [&plants](db::PlantsRow &&row) {
            plants.append(PlantModel::fromRow(std::move(row)).toDomain());
        });
        return plants;
    });
    QList<Plant> plants = co_await std::move(reading);
    co_return plants;
}

QCoro::Task<domain::Result<QList<Plant>>> PlantRepositoryLocalImpl::getAll()
{
    db::SelectQuery query;
    query.orderBy = u"name_common ASC"_qs;
    QList<Plant> plants = co_await select(std::move(query));
    co_return plants;
}

QCoro::Task<domain::Result<qint64>> PlantRepositoryLocalImpl::getRowCount()
{
    auto counting = m_database.run([](db::DbSession &session) {
        // An aggregate without GROUP BY answers exactly one row, also for an empty table (0), so
        // front() has a row to read.
        const auto rows = session.query(u"SELECT count(*) FROM plants"_qs);
        return std::get<qint64>(rows.front().at(0));
    });
    const qint64 count = co_await std::move(counting);
    co_return count;
}

QCoro::Task<bool> PlantRepositoryLocalImpl::plantDatabaseHasEntries()
{
    try {
        // Asked before every catalogue search: counting walks the whole table (tens of
        // milliseconds at 30,000 wide rows), the first row answers at once.
        auto asking = m_database.run([](db::DbSession &session) {
            // EXISTS answers one row holding 1 or 0, never an empty result, so front() holds here
            // for an empty table too.
            const auto rows = session.query(u"SELECT EXISTS (SELECT 1 FROM plants)"_qs);
            return std::get<qint64>(rows.front().at(0)) != 0;
        });
        const bool found = co_await std::move(asking);
        co_return found;
    } catch (...) {
        co_return false;
    }
}

QCoro::Task<domain::Result<QDateTime>> PlantRepositoryLocalImpl::getLastModifiedTimestamp()
{
    db::SelectQuery query;
    // The stamps of the tables share one table, keyed by table name; this is the row that the two
    // replacements and upsert() write.
    query.where = u"table_name = ?"_qs;
    query.args = {QString(u"plants"_qs)};
    query.limit = 1;
    const auto rows = co_await m_database.select(m_database.tablesLastModified(), query);
    // Without a stamp the epoch stands in, so a copy that was never stamped compares as older than
    // one with a present-day date.
    if (rows.empty())
        co_return QDateTime::fromMSecsSinceEpoch(0, Qt::LocalTime);
    // Only the representation changes to local time; the instant stays the same, so comparisons
    // with other stamps are not affected.
    QDateTime stamp = rows.front().last_modified.toLocalTime();
    co_return stamp;
}

QCoro::Task<domain::UnitResult> PlantRepositoryLocalImpl::cleanInsertAll(QList<Plant> plants, QDateTime lastModified)
{
    db::TablesLastModifiedCompanion stamp;
    stamp.table_name = QString(u"plants"_qs);
    stamp.last_modified = lastModified;
    const db::PlantsTable table = m_database.plants();
    const db::TablesLastModifiedTable stamps = m_database.tablesLastModified();
    // The job and its task are locals: g++ 12 destroys temporaries of a co_await expression twice.
    auto job = [table, stamps, plants = std::move(plants), stamp](db::DbSession &session) {
        // Without a condition this removes every row. The upserts alone would leave behind plants
        // that are no longer in the new list. An empty list therefore ends as an empty table with
        // a new stamp.
        session.deleteWhere(table);
        storePlants(session, table, plants);
        // Written in the same transaction as the rows, so the new stamp becomes visible only
        // together with the plants it describes.
        session.insertOnConflictUpdate(stamps, stamp);
    };
    auto replaced = m_database.transaction(std::move(job));
    co_await std::move(replaced);
    co_return domain::unit;
}

QCoro::Task<domain::UnitResult> PlantRepositoryLocalImpl::cleanInsertStretches(std::shared_ptr<PlantStretches> stretches,
                                                                              QDateTime lastModified)
{
    db::TablesLastModifiedCompanion stamp;
    stamp.table_name = QString(u"plants"_qs);
    stamp.last_modified = lastModified;
    const db::PlantsTable table = m_database.plants();
    const db::TablesLastModifiedTable stamps = m_database.tablesLastModified();
    bool abandoned = false;
    // The job shares ownership of the stretches with the download that fills them, so they stay
    // alive until the later of the two lets go.
    auto job = [table, stamps, stretches, stamp](db::DbSession &session) {
        session.deleteWhere(table);
        // next() waits for the download to add a stretch and gives an empty optional once it has
        // finished. If the download is abandoned, say after three stretches, next() throws
        // Abandoned: the exception leaves the job before the stamp is written, and the three
        // stretches go back together with the delete.
        while (const std::optional<QList<Plant>> plants = stretches->next())
            storePlants(session, table, *plants);
        session.insertOnConflictUpdate(stamps, stamp);
    };
    auto replacing = m_database.transaction(std::move(job));
    try {
        co_await std::move(replacing);
    } catch (const PlantStretches::Abandoned &) {
        // Undone by the transaction; the download reports its own failure.
        abandoned = true;
    }
    if (abandoned)
        co_return domain::fail<domain::UnexpectedFailure>();
    co_return domain::unit;
}

QCoro::Task<domain::Result<QList<Plant>>> PlantRepositoryLocalImpl::getFiltered(domain::SearchFilterPlants filter)
{
    db::SelectQuery query = PlantFilterBuilder::build(filter);
    QList<Plant> plants = co_await select(std::move(query));
    co_return plants;
}

QCoro::Task<domain::Result<QList<Plant>>> PlantRepositoryLocalImpl::getFilteredFirst(domain::SearchFilterPlants filter,
                                                                                   int count)
{
    db::SelectQuery query = PlantFilterBuilder::build(filter);
    // Set after the build, so it holds whatever the builder left there. The database does the
    // cutting, and rows past the count are never turned into plants.
    query.limit = count;
    QList<Plant> plants = co_await select(std::move(query));
    co_return plants;
}

QCoro::Task<Result<Plant>> PlantRepositoryLocalImpl::getOneByID(qint64 plantId)
{
    db::SelectQuery query;
    query.where = u"id = ?"_qs;
    query.args = {plantId};
    query.limit = 1;
    const QList<Plant> plants = co_await select(std::move(query));
    // A missing row is an empty list here, not an exception, which lets callers tell an unknown id
    // from a database error.
    if (plants.isEmpty())
        co_return domain::fail<domain::PlantNotFoundFailure>();
    Plant found = plants.front();
    co_return found;
}

QCoro::Task<Result<QList<Plant>>> PlantRepositoryLocalImpl::getAllByIDs(QList<qint64> plantIds)
{
    // No ids is a success with no plants, and it keeps the invalid empty IN list out of the query.
    if (plantIds.isEmpty())
        co_return QList<Plant>();
    db::SelectQuery query = idsQuery(plantIds);
    // An IN list does not return rows in the order of its ids, so the order has to be asked for.
    query.orderBy = u"name_common ASC"_qs;
    QList<Plant> plants = co_await select(std::move(query));
    co_return plants;
}

QCoro::Task<Result<QList<Plant>>> PlantRepositoryLocalImpl::getByName(QString name)
{
    std::exception_ptr error;
    try {
        // The text goes into the patterns as it is: a "%" or "_" in it matches as a wildcard,
        // which the catalogue's lookups by name rely on.
        const QString pattern = u'%' + name.toLower() + u'%';
        db::SelectQuery query;
        query.where = u"LOWER(name_common) LIKE ? OR LOWER(name_latin) LIKE ?"_qs;
        // The same pattern is bound once for each of the two placeholders. "Mint" becomes "%mint%"
        // and also finds "Spearmint"; an empty name becomes "%%" and matches every plant that has
        // a name.
        query.args = {pattern, pattern};
        query.orderBy = u"name_common ASC"_qs;
        QList<Plant> plants = co_await select(std::move(query));
        if (plants.isEmpty())
            co_return domain::fail<domain::PlantNotFoundFailure>();
        co_return plants;
    } catch (...) {
        // Each path through the try block returns, so the lines after the handler run only for an
        // exception.
        error = std::current_exception();
    }
    domain::logger.error(u"Error fetching plants locally by name"_qs, domain::exceptionText(error));
    co_return domain::fail<domain::UnexpectedFailure>();
}

QCoro::Task<Result<Plant>> PlantRepositoryLocalImpl::getLatinName(QString latinName)
{
    std::exception_ptr error;
    try {
        // The species itself before any other name that contains it (a cultivar, a subspecies
        // or another species named after it), then the shortest of those: the first row alone
        // could be any of them.
        db::SelectQuery query;
        query.where = u"LOWER(name_latin) LIKE ?"_qs;
        // Placeholders are filled in the order of the SQL text: the pattern goes to the WHERE
        // clause, the bare name to the comparison in ORDER BY. Swapping them would break both.
        query.args = {u'%' + latinName + u'%', latinName};
        // The comparison is 1 for an equal name and 0 otherwise, so DESC puts the equal one first.
        // For "Prunus" without a row of just that name, "Prunus avium" (12 characters) comes
        // before "Prunus domestica" (16). Name and rowid settle the remaining ties, so the same
        // data gives the same plant each time.
        query.orderBy = u"(LOWER(name_latin) = LOWER(?)) DESC, LENGTH(name_latin) ASC, name_latin ASC, rowid ASC"_qs;
        query.limit = 1;
        const QList<Plant> plants = co_await select(std::move(query));
        if (!plants.isEmpty()) {
            Plant found = plants.front();
            co_return found;
        }
    } catch (...) {
        error = std::current_exception();
    }
    // Reached without an error when nothing matched. Both cases give the same failure, and only
    // the log line tells them apart.
    if (error)
        domain::logger.debug(u"Error fetching plant by Latin name: "_qs + domain::exceptionText(error));
    co_return domain::fail<domain::UnexpectedFailure>();
}

QCoro::Task<Result<Plant>> PlantRepositoryLocalImpl::getBySlug(QString text)
{
    // The search text and the stored names go through the same function, so different spellings
    // match as long as their slugs are equal.
    const QString slug = domain::plantSlug(text);
    std::exception_ptr error;
    try {
        // No slug column locally: every row's Latin name is slugged until one matches.
        const std::vector<db::PlantsRow> rows = co_await m_database.select(m_database.plants());
        // Rows are mapped one at a time, so the mapping stops at the first match although all rows
        // have been read.
        for (const db::PlantsRow &row : rows) {
            Plant plant = PlantModel::fromRow(row).toDomain();
            if (domain::plantSlug(plant.name_latin()) == slug)
                co_return plant;
        }
        co_return domain::fail<domain::PlantNotFoundFailure>();
    } catch (...) {
        error = std::current_exception();
    }
    domain::logger.debug(u"Error fetching plant by slug (local): "_qs + domain::exceptionText(error));
    co_return domain::fail<domain::UnexpectedFailure>();
}

void PlantRepositoryLocalImpl::release(QList<Plant> plants)
{
    // The list is implicitly shared: if the caller keeps a copy, this drops only one reference and
    // the plants are freed with the last one.
    m_database.executor().freeWhenIdle(std::move(plants));
}

QCoro::Task<std::map<qint64, Plant>> PlantRepositoryLocalImpl::getManyByIdsOffline(QList<qint64> plantIds)
{
    std::map<qint64, Plant> found;
    if (plantIds.isEmpty())
        co_return found;
    try {
        // The map is filled only after the whole read has succeeded, so a failed read gives an
        // empty map. Ids without a row are simply absent from it.
        const QList<Plant> plants = co_await select(idsQuery(plantIds));
        for (const Plant &plant : plants)
            found.insert_or_assign(plant.plantId(), plant);
    } catch (const std::exception &e) {
        domain::logger.error(u"Failed to batch fetch plants: "_qs + QString::fromUtf8(e.what()));
    }
    co_return found;
}

QCoro::Task<Result<Plant>> PlantRepositoryLocalImpl::upsert(Plant plant, QDateTime changedAt)
{
    std::exception_ptr error;
    try {
        // The conversion is inside the try block, so a plant that cannot be turned into a row ends
        // as UpsertFailure like a failed write.
        const db::PlantsCompanion row = PlantModel::fromDomain(plant).toCompanion();
        db::TablesLastModifiedCompanion stamp;
        stamp.table_name = QString(u"plants"_qs);
        stamp.last_modified = changedAt;
        const db::PlantsTable table = m_database.plants();
        const db::TablesLastModifiedTable stamps = m_database.tablesLastModified();
        // Jobs and tasks as locals: g++ 12 destroys temporaries of a co_await expression twice.
        auto writeRow = [table, row](db::DbSession &session) { session.insertOnConflictUpdate(table, row); };
        auto rowWritten = m_database.run(std::move(writeRow));
        co_await std::move(rowWritten);
        auto writeStamp = [stamps, stamp](db::DbSession &session) { session.insertOnConflictUpdate(stamps, stamp); };
        auto stampWritten = m_database.run(std::move(writeStamp));
        co_await std::move(stampWritten);
        // This is the plant as it was passed in, not read back from the table.
        co_return plant;
    } catch (...) {
        error = std::current_exception();
    }
    domain::logger.error(u"❌ Local upsert failed"_qs, domain::exceptionText(error));
    co_return domain::fail<domain::UpsertFailure>();
}

} // namespace hortana::infrastructure
