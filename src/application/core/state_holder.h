// The state-holder bases: a QObject that holds one immutable state value,
// drops states equal to the current one, and shows the state to QML.
#pragma once

#include <QObject>
#include <QVariant>

#include <functional>
#include <utility>

namespace hortana::application {

// The non-template part, so that moc sees one class for all state holders.
class StateHolder : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QVariant state READ stateVariant NOTIFY stateChanged)

public:
    using QObject::QObject;

    [[nodiscard]] virtual QVariant stateVariant() const = 0;

signals:
    void stateChanged();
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
    // Emits `next` unless it equals the current state.
    void emitState(State next)
    {
        if (next == m_state)
            return;
        m_state = std::move(next);
        emit stateChanged();
    }

private:
    State m_state;
};

} // namespace hortana::application
