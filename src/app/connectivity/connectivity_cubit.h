// The connectivity state as the platform reports it, with no probe.
#pragma once

#include "app/connectivity/network_status_source.h"
#include "application/core/state_holder.h"

namespace hortana::app {

struct ConnectivityState
{
    bool internet = false;
    ConnectivityResult first = ConnectivityResult::none;
    bool operator==(const ConnectivityState &) const = default;
};

// Starts offline and emits on every change of the platform's results
// (states equal to the current one are dropped).
class ConnectivityCubit final : public application::Cubit<ConnectivityState>
{
    Q_OBJECT

public:
    explicit ConnectivityCubit(NetworkStatusSource *source, QObject *parent = nullptr);

    [[nodiscard]] bool isOffline() const { return !state().internet; }

    [[nodiscard]] static ConnectivityState stateFor(const QList<ConnectivityResult> &results);

private:
    void apply(const QList<ConnectivityResult> &results);
};

} // namespace hortana::app
