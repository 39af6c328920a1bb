// Watched queries: re-running on change notifications, one run at a time.
#include "infrastructure/db/watched_query.h"

namespace hortana::infrastructure::db {

WatchedQueryBase::WatchedQueryBase(DatabaseExecutor &executor, QSet<QString> tables, QObject *parent)
    : QObject(parent), m_executor(executor), m_tables(std::move(tables))
{
    connect(&m_executor, &DatabaseExecutor::tablesChanged, this, &WatchedQueryBase::onTablesChanged);
}

void WatchedQueryBase::start()
{
    if (m_started) {
        return;
    }
    m_started = true;
    m_running = true;
    runQuery();
}

void WatchedQueryBase::runFinished()
{
    m_running = false;
    if (m_rerun) {
        m_rerun = false;
        m_running = true;
        runQuery();
    }
}

void WatchedQueryBase::onTablesChanged(const QSet<QString> &tables)
{
    if (!m_started || !m_tables.intersects(tables)) {
        return;
    }
    // Changes that arrive while a run is under way are covered by one more run after it.
    if (m_running) {
        m_rerun = true;
        return;
    }
    m_running = true;
    runQuery();
}

} // namespace hortana::infrastructure::db
