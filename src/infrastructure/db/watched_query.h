// A query that runs once when started and again after every job that wrote one of the
// tables it reads, handing each result to its owner's callback.
#pragma once

#include "infrastructure/db/database_executor.h"

#include <QObject>
#include <QPointer>
#include <QSet>

#include <functional>
#include <memory>

namespace hortana::infrastructure::db {

class WatchedQueryBase : public QObject {
    Q_OBJECT
public:
    WatchedQueryBase(DatabaseExecutor &executor, QSet<QString> tables, QObject *parent);

    [[nodiscard]] const QSet<QString> &tables() const noexcept { return m_tables; }
    // Runs the query now and after each later change of the watched tables.
    void start();

Q_SIGNALS:
    void failed(const QString &message);

protected:
    // Queues one run; runFinished() must be called when its result has been delivered.
    virtual void runQuery() = 0;
    void runFinished();
    DatabaseExecutor &executor() noexcept { return m_executor; }

private:
    void onTablesChanged(const QSet<QString> &tables);

    DatabaseExecutor &m_executor;
    QSet<QString> m_tables;
    bool m_started = false;
    bool m_running = false;
    bool m_rerun = false;
};

template<class T>
class WatchedQuery final : public WatchedQueryBase {
public:
    using Query = std::function<T(DbSession &)>;
    using Listener = std::function<void(const T &)>;

    WatchedQuery(DatabaseExecutor &executor, QSet<QString> tables, Query query, Listener listener,
                 QObject *parent = nullptr)
        : WatchedQueryBase(executor, std::move(tables), parent), m_query(std::move(query)),
          m_listener(std::move(listener))
    {
    }

protected:
    void runQuery() override
    {
        QPointer<WatchedQuery> self(this);
        DatabaseExecutor *owner = &executor();
        Query query = m_query;
        executor().submit([self, owner, query](DbSession *session, std::exception_ptr failure) {
            auto result = std::make_shared<std::optional<T>>();
            QString error;
            try {
                if (failure) {
                    std::rethrow_exception(failure);
                }
                result->emplace(query(*session));
            } catch (const std::exception &e) {
                error = QString::fromUtf8(e.what());
            }
            // Delivered on the executor's thread, where the watch lives.
            QMetaObject::invokeMethod(
                owner,
                [self, result, error] {
                    if (!self) {
                        return;
                    }
                    if (*result) {
                        self->m_listener(**result);
                    } else {
                        Q_EMIT self->failed(error);
                    }
                    self->runFinished();
                },
                Qt::QueuedConnection);
        });
    }

private:
    Query m_query;
    Listener m_listener;
};

} // namespace hortana::infrastructure::db
