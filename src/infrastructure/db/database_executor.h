// The database's own worker thread: one connection, opened on the first job; each
// statement, batch or transaction is one job there, awaited as a task by the caller.
#pragma once

#include "infrastructure/db/db_session.h"

#include <QDeadlineTimer>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QThread>

#include <qcoro/qcorotask.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <coroutine>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>

namespace hortana::infrastructure::db {

struct ExecutorOptions {
    QString path;
    // Runs on the worker before the file is opened (the start-up reset of an outdated file).
    std::function<void()> beforeOpen;
    // Brings the freshly opened file to the current schema before any other job runs.
    std::function<void(SqliteConnection &)> openRoutine;
};

class DatabaseExecutor final : public QObject {
    Q_OBJECT
public:
    explicit DatabaseExecutor(ExecutorOptions options, QObject *parent = nullptr);
    // Lets queued jobs finish, then ends the worker and closes the connection.
    ~DatabaseExecutor() override;
    // Lets queued jobs finish, then ends the worker and closes the connection, for a caller
    // that removes the file next; a job queued afterwards never runs.
    void stop();

    using Job = std::move_only_function<void(DbSession *, std::exception_ptr)>;
    // Queues a job; it runs after every job queued before it. The session is null and
    // failure holds the error when the file could not be opened. done runs on the worker
    // after the job's writes have been announced, so a caller resumed by it finds the
    // watched queries' re-runs queued ahead of its next job.
    void submit(Job job, std::move_only_function<void()> done = {});

    // A piece of background work done in small steps: true while more is left.
    using IdleStep = std::move_only_function<bool()>;
    // Runs step on the worker while no job is queued, again after each later job until it
    // returns false, so a job waits for one step at most. What is left at the stop runs to
    // its end first; after the stop, at once here.
    void runWhenIdle(IdleStep step);
    // Frees the list's values on the worker, a batch at a time while no job is queued: the
    // worker made them, and freeing tens of thousands of them holds a thread for up to
    // 100 ms. A list still held elsewhere only loses this holder.
    template<class T>
    void freeWhenIdle(QList<T> values, qsizetype batch = 100)
    {
        if (values.isEmpty()) {
            return;
        }
        runWhenIdle([values = std::move(values), batch]() mutable {
            if (!values.isDetached()) {
                values = {};
                return false;
            }
            const qsizetype count = std::min(batch, values.size());
            values.remove(values.size() - count, count);
            return !values.isEmpty();
        });
    }

    // Runs job on the worker and resumes the caller, on its own thread, with its result.
    template<class F>
    auto run(F job) -> QCoro::Task<std::invoke_result_t<F &, DbSession &>>
    {
        using T = std::invoke_result_t<F &, DbSession &>;
        auto state = std::make_shared<JobState<T>>();
        state->callers = m_waitingCallers;
        submit([state, job = std::move(job)](DbSession *session, std::exception_ptr failure) mutable {
            try {
                if (failure) {
                    std::rethrow_exception(failure);
                }
                if constexpr (std::is_void_v<T>) {
                    job(*session);
                } else {
                    state->value.emplace(job(*session));
                }
            } catch (...) {
                state->error = std::current_exception();
            }
        }, [state] { state->complete(); });
        // A named awaiter: g++ 12 mishandles temporaries inside co_await expressions.
        JobAwaiter awaiter{state.get()};
        {
            const WaitingCaller waiting(m_waitingCallers);
            co_await awaiter;
        }
        if (state->error) {
            std::rethrow_exception(state->error);
        }
        if constexpr (!std::is_void_v<T>) {
            co_return std::move(*state->value);
        }
    }

    // As run, inside one transaction: nothing interleaves, and an error undoes it all.
    template<class F>
    auto transaction(F job) -> QCoro::Task<std::invoke_result_t<F &, DbSession &>>
    {
        return run([job = std::move(job)](DbSession &session) mutable {
            return session.transaction([&](DbSession &inner) { return job(inner); });
        });
    }

    // Resumes every caller still waiting for its job, and what those callers
    // queue in turn, until none waits or the deadline passes; true when none
    // waits. Callers are resumed through the event loop: at shut-down no loop
    // runs again, and a caller never resumed would keep its frame for ever.
    // Call it from the callers' thread while what they belong to still exists.
    bool resumeWaitingCallers(QDeadlineTimer deadline);
    // Callers whose job is queued or whose resumption is on its way.
    [[nodiscard]] int waitingCallers() const noexcept { return m_waitingCallers->count; }

Q_SIGNALS:
    // Emitted on the executor's thread after a job that wrote these tables has finished.
    void tablesChanged(const QSet<QString> &tables);

private:
    // Completion of one job: the worker marks it done and, when the caller is already
    // suspended, resumes it through the caller thread's event loop.
    // The callers waiting for their jobs. Shared with the jobs, so a caller
    // resumed after the executor is gone finds it still there.
    struct WaitingCallers {
        std::atomic<int> count{0};
        std::mutex mutex;
        // The object each suspended caller is resumed through, with its thread.
        QHash<QObject *, QThread *> resumptions;
    };
    struct JobStateBase {
        std::mutex mutex;
        bool done = false;
        std::coroutine_handle<> waiting;
        QObject *context = nullptr;
        std::exception_ptr error;
        std::shared_ptr<WaitingCallers> callers;
        void complete();
    };
    template<class T>
    struct JobState : JobStateBase {
        std::optional<std::conditional_t<std::is_void_v<T>, int, T>> value;
    };
    struct JobAwaiter {
        JobStateBase *state;
        bool await_ready() const noexcept { return false; }
        bool await_suspend(std::coroutine_handle<> handle);
        void await_resume() const noexcept {}
    };

    // Counts a caller from its job's queuing until it has resumed.
    struct WaitingCaller {
        explicit WaitingCaller(const std::shared_ptr<WaitingCallers> &callers) : callers(callers) { ++callers->count; }
        ~WaitingCaller() { --callers->count; }
        WaitingCaller(const WaitingCaller &) = delete;
        WaitingCaller &operator=(const WaitingCaller &) = delete;
        std::shared_ptr<WaitingCallers> callers;
    };

    class Worker;
    void announce(const QSet<QString> &tables);

    std::unique_ptr<Worker> m_worker;
    std::shared_ptr<WaitingCallers> m_waitingCallers = std::make_shared<WaitingCallers>();
};

} // namespace hortana::infrastructure::db
