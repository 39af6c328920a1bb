// The state-holder bases: a QObject that holds one immutable state value,
// drops states equal to the current one, and shows the state to QML. A bloc
// adds an ordered queue of events, each handled to its end before the next.
#pragma once

#include "domain/core/logger.h"

#include <QCoroTask>

#include <QObject>
#include <QPointer>
#include <QVariant>

#include <deque>
#include <exception>
#include <functional>
#include <utility>

namespace hortana::application {

// The non-template part, so that moc sees one class for all state holders.
class StateHolder : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QVariant state READ stateVariant NOTIFY stateChanged)
    Q_PROPERTY(bool closed READ isClosed NOTIFY closedChanged)

public:
    using QObject::QObject;

    [[nodiscard]] virtual QVariant stateVariant() const = 0;
    [[nodiscard]] bool isClosed() const { return m_closed; }

    // After close no state is emitted and no event is handled.
    virtual void close()
    {
        if (m_closed)
            return;
        m_closed = true;
        emit closedChanged();
    }

signals:
    void stateChanged();
    void closedChanged();
    // A bloc's queue has run empty.
    void idle();

private:
    bool m_closed = false;
};

// A cubit: its owner computes the next state and emits it. New listeners
// read the current state; the signal does not replay it.
template <class State>
class Cubit : public StateHolder
{
public:
    explicit Cubit(State initial, QObject *parent = nullptr)
        : StateHolder(parent)
        , m_state(std::move(initial))
    {
    }

    [[nodiscard]] const State &state() const { return m_state; }
    [[nodiscard]] QVariant stateVariant() const override { return QVariant::fromValue(m_state); }

    // Calls `listener` with every new state while `context` lives.
    QMetaObject::Connection listen(QObject *context, std::function<void(const State &)> listener) const
    {
        return connect(this, &StateHolder::stateChanged, context,
                       [this, listener = std::move(listener)] { listener(m_state); });
    }

protected:
    // Emits `next` unless it equals the current state or the holder is closed.
    void emitState(State next)
    {
        if (isClosed() || next == m_state)
            return;
        m_state = std::move(next);
        emit stateChanged();
    }

private:
    State m_state;
};

// A bloc: events are queued in the order they are added and handled one at a
// time; a handler that throws is logged and the queue goes on.
template <class Event, class State>
class Bloc : public Cubit<State>
{
public:
    using Cubit<State>::Cubit;

    void add(Event event)
    {
        if (this->isClosed())
            return;
        m_queue.push_back(std::move(event));
        if (!m_running)
            (void)drain();
    }

    // True while an event is being handled or waits.
    [[nodiscard]] bool isBusy() const { return m_running; }

protected:
    [[nodiscard]] virtual QCoro::Task<> onEvent(Event event) = 0;

private:
    // A member coroutine: the queue lives in the bloc, the frame only holds `this`.
    QCoro::Task<> drain()
    {
        m_running = true;
        QPointer<StateHolder> self(this);
        while (self && !m_queue.empty() && !this->isClosed()) {
            Event next = std::move(m_queue.front());
            m_queue.pop_front();
            try {
                co_await onEvent(std::move(next));
            } catch (const std::exception &error) {
                domain::logger.error(QStringLiteral("Unhandled error in a bloc event"), QString::fromUtf8(error.what()));
            } catch (...) {
                domain::logger.error(QStringLiteral("Unhandled error in a bloc event"));
            }
        }
        if (!self)
            co_return;
        m_queue.clear();
        m_running = false;
        emit this->idle();
    }

    std::deque<Event> m_queue;
    bool m_running = false;
};

} // namespace hortana::application
