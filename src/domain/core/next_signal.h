// Awaits a QObject's next signal, or the object's end, whichever comes first.
//
// QCoro's signal awaiter never resumes a coroutine whose sender is destroyed
// while it waits: the frame, and all it holds, stays allocated for good. A flow
// waiting for a dialog's answer meets that whenever its page closes first.
// Here the awaiting coroutine is resumed in both cases and told which:
//
//     if (!co_await nextSignal(this, &Flow::answered))
//         co_return; // the flow went: touch nothing of it
//
// A signal resumes the coroutine from the event loop, as QCoro does, so the
// code that emitted it finishes its step first. The sender's end resumes it at
// once, from inside the sender's destructor (no event loop may turn again when
// the app quits): by then the sender's own members are gone, so the coroutine
// must return without touching it. Sender and waiter live on one thread.
#pragma once

#include <QObject>
#include <QPointer>

#include <QCoroTask>

#include <coroutine>
#include <memory>
#include <optional>
#include <tuple>
#include <type_traits>

namespace hortana::domain {

namespace next_signal_detail {

template<typename Signal>
struct Arguments;
template<typename Class, typename... Args>
struct Arguments<void (Class::*)(Args...)>
{
    using Tuple = std::tuple<std::remove_cvref_t<Args>...>;
};

// No argument: whether the signal came. One: its value, if it came. More: their tuple.
template<typename Tuple>
struct Outcome
{
    using Type = std::optional<Tuple>;
    static Type of(std::optional<Tuple> &&arrived) { return std::move(arrived); }
};
template<>
struct Outcome<std::tuple<>>
{
    using Type = bool;
    static Type of(std::optional<std::tuple<>> &&arrived) { return arrived.has_value(); }
};
template<typename Only>
struct Outcome<std::tuple<Only>>
{
    using Type = std::optional<Only>;
    static Type of(std::optional<std::tuple<Only>> &&arrived)
    {
        if (!arrived)
            return std::nullopt;
        return std::move(std::get<0>(*arrived));
    }
};

// Copyable, as g++ 12 copies an awaiter given as an lvalue: the copies share one wait.
template<typename Sender, typename Signal>
class Awaiter
{
public:
    using Tuple = typename Arguments<Signal>::Tuple;

    Awaiter(Sender *sender, Signal signal)
        : m_wait(std::make_shared<Wait>(sender, signal))
    {
    }

    [[nodiscard]] bool await_ready() const noexcept { return m_wait->sender.isNull(); }
    void await_suspend(std::coroutine_handle<> waiting) { m_wait->start(waiting); }
    typename Outcome<Tuple>::Type await_resume() { return Outcome<Tuple>::of(std::move(m_wait->arrived)); }

private:
    struct Wait
    {
        Wait(Sender *from, Signal which)
            : sender(from)
            , signal(which)
        {
        }
        Wait(const Wait &) = delete;
        Wait &operator=(const Wait &) = delete;
        ~Wait()
        {
            // Any resumption still queued goes with the context.
            QObject::disconnect(emitted);
            QObject::disconnect(ended);
        }

        void start(std::coroutine_handle<> handle)
        {
            waiting = handle;
            context = std::make_unique<QObject>();
            emitted = QObject::connect(
                sender.data(), signal, context.get(),
                [this](const auto &...args) {
                    if (arrived)
                        return;
                    arrived.emplace(args...);
                    QObject::disconnect(emitted);
                    QMetaObject::invokeMethod(context.get(), [this] { resume(); }, Qt::QueuedConnection);
                },
                Qt::DirectConnection);
            ended = QObject::connect(sender.data(), &QObject::destroyed, context.get(),
                                     [this] {
                                         // An answer given just before the end does not count:
                                         // the coroutine could not act on it.
                                         arrived.reset();
                                         resume();
                                     },
                                     Qt::DirectConnection);
        }

        void resume()
        {
            if (!waiting)
                return;
            QObject::disconnect(emitted);
            QObject::disconnect(ended);
            // This wait belongs to the coroutine's frame, which may be gone once it resumes.
            std::exchange(waiting, nullptr).resume();
        }

        QPointer<Sender> sender;
        Signal signal;
        std::coroutine_handle<> waiting;
        std::optional<Tuple> arrived;
        std::unique_ptr<QObject> context;
        QMetaObject::Connection emitted;
        QMetaObject::Connection ended;
    };

    std::shared_ptr<Wait> m_wait;
};

} // namespace next_signal_detail

// The outcome is `bool` for a signal without arguments, `std::optional` of its
// value (or of the tuple of its values) otherwise; false or empty when the
// sender was gone first.
template<typename Sender, typename Signal>
auto nextSignal(Sender *sender, Signal signal)
    -> QCoro::Task<typename next_signal_detail::Outcome<typename next_signal_detail::Arguments<Signal>::Tuple>::Type>
{
    // A named awaiter: g++ 12 destroys a temporary one of a co_await expression twice.
    next_signal_detail::Awaiter<Sender, Signal> awaiter(sender, signal);
    co_return co_await awaiter;
}

} // namespace hortana::domain
