// The database worker thread.
#include "infrastructure/db/database_executor.h"

#include <QCoreApplication>

namespace hortana::infrastructure::db {

class DatabaseExecutor::Worker final : public QThread {
public:
    Worker(DatabaseExecutor &owner, ExecutorOptions options) : m_owner(owner), m_options(std::move(options))
    {
        setObjectName(QStringLiteral("hortana-db"));
    }

    struct Entry {
        Job job;
        std::move_only_function<void()> done;
    };

    void enqueue(Entry entry)
    {
        {
            std::lock_guard lock(m_mutex);
            m_jobs.push_back(std::move(entry));
        }
        m_wake.notify_one();
    }

    void enqueueIdle(IdleStep step)
    {
        {
            std::lock_guard lock(m_mutex);
            if (!m_stopping) {
                m_idle.push_back(std::move(step));
                m_wake.notify_one();
                return;
            }
        }
        while (step()) {
        }
    }

    void stop()
    {
        {
            std::lock_guard lock(m_mutex);
            m_stopping = true;
        }
        // A job waiting for what another thread hands it (a catalogue's later
        // stretches) gives up, as that thread may be the one waiting here.
        requestInterruption();
        m_wake.notify_one();
        wait();
    }

protected:
    void run() override
    {
        for (;;) {
            Entry entry;
            IdleStep step;
            {
                std::unique_lock lock(m_mutex);
                m_wake.wait(lock, [this] { return m_stopping || !m_jobs.empty() || !m_idle.empty(); });
                if (!m_jobs.empty()) {
                    entry = std::move(m_jobs.front());
                    m_jobs.pop_front();
                } else if (!m_idle.empty()) {
                    step = std::move(m_idle.front());
                    m_idle.pop_front();
                } else {
                    break;
                }
            }
            if (step) {
                runIdleStep(std::move(step));
                continue;
            }
            runJob(entry.job);
            if (entry.done) {
                entry.done();
            }
        }
        m_connection.reset();
    }

private:
    void open()
    {
        if (m_opened) {
            return;
        }
        m_opened = true;
        try {
            if (m_options.beforeOpen) {
                m_options.beforeOpen();
            }
            auto connection = std::make_unique<SqliteConnection>(m_options.path);
            if (m_options.openRoutine) {
                m_options.openRoutine(*connection);
            }
            m_connection = std::move(connection);
        } catch (...) {
            // The connection keeps the opening's error: every later job fails with it.
            m_openError = std::current_exception();
        }
    }

    void runIdleStep(IdleStep step)
    {
        if (step()) {
            std::lock_guard lock(m_mutex);
            m_idle.push_back(std::move(step));
        }
    }

    void runJob(Job &job)
    {
        open();
        if (m_openError) {
            job(nullptr, m_openError);
            return;
        }
        DbSession session(*m_connection);
        job(&session, nullptr);
        // A job that leaves a transaction open would block every later one.
        if (m_connection->inTransaction()) {
            try {
                m_connection->execute(QStringLiteral("ROLLBACK"));
            } catch (const DbError &) {
            }
            return;
        }
        if (!session.writtenTables().isEmpty()) {
            m_owner.announce(session.writtenTables());
        }
    }

    DatabaseExecutor &m_owner;
    ExecutorOptions m_options;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Entry> m_jobs;
    std::deque<IdleStep> m_idle;
    bool m_stopping = false;
    bool m_opened = false;
    std::exception_ptr m_openError;
    std::unique_ptr<SqliteConnection> m_connection;
};

DatabaseExecutor::DatabaseExecutor(ExecutorOptions options, QObject *parent)
    : QObject(parent), m_worker(std::make_unique<Worker>(*this, std::move(options)))
{
    m_worker->start();
}

DatabaseExecutor::~DatabaseExecutor()
{
    m_worker->stop();
}

void DatabaseExecutor::stop()
{
    m_worker->stop();
}

void DatabaseExecutor::submit(Job job, std::move_only_function<void()> done)
{
    m_worker->enqueue({std::move(job), std::move(done)});
}

void DatabaseExecutor::runWhenIdle(IdleStep step)
{
    m_worker->enqueueIdle(std::move(step));
}

bool DatabaseExecutor::resumeWaitingCallers(QDeadlineTimer deadline)
{
    // Only the resumptions are delivered, not whatever else this thread has
    // posted: at shut-down that may be meant for objects half torn down.
    WaitingCallers &callers = *m_waitingCallers;
    QThread *const here = QThread::currentThread();
    const auto pending = [&callers](QObject *target) {
        std::lock_guard lock(callers.mutex);
        return callers.resumptions.contains(target);
    };
    while (callers.count > 0 && !deadline.hasExpired()) {
        QList<QObject *> due;
        {
            std::lock_guard lock(callers.mutex);
            for (auto it = callers.resumptions.cbegin(); it != callers.resumptions.cend(); ++it) {
                if (it.value() == here)
                    due << it.key();
            }
        }
        // A target still listed has not resumed its caller, so it still exists.
        for (QObject *target : std::as_const(due)) {
            if (pending(target))
                QCoreApplication::sendPostedEvents(target, QEvent::MetaCall);
        }
        if (callers.count > 0)
            QThread::msleep(1);
    }
    return callers.count == 0;
}

void DatabaseExecutor::JobStateBase::complete()
{
    std::lock_guard lock(mutex);
    done = true;
    if (waiting) {
        std::coroutine_handle<> handle = waiting;
        // The posted call owns its target: both go once it has been delivered.
        const std::shared_ptr<QObject> target(context);
        QMetaObject::invokeMethod(
            target.get(),
            [target, handle, callers = callers] {
                {
                    std::lock_guard lock(callers->mutex);
                    callers->resumptions.remove(target.get());
                }
                handle.resume();
            },
            Qt::QueuedConnection);
    }
}

bool DatabaseExecutor::JobAwaiter::await_suspend(std::coroutine_handle<> handle)
{
    std::lock_guard lock(state->mutex);
    if (state->done) {
        return false;
    }
    state->waiting = handle;
    // Lives in the awaiting thread, so the resumption runs there.
    state->context = new QObject();
    std::lock_guard callersLock(state->callers->mutex);
    state->callers->resumptions.insert(state->context, QThread::currentThread());
    return true;
}

void DatabaseExecutor::announce(const QSet<QString> &tables)
{
    QMetaObject::invokeMethod(this, [this, tables] { Q_EMIT tablesChanged(tables); }, Qt::QueuedConnection);
}

} // namespace hortana::infrastructure::db
