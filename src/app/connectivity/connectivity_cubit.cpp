// The connectivity state as the platform reports it.
#include "app/connectivity/connectivity_cubit.h"

#include <QTimer>

#include <algorithm>

namespace hortana::app {

ConnectivityCubit::ConnectivityCubit(NetworkStatusSource *source, QObject *parent)
    : Cubit(ConnectivityState{}, parent)
{
    connect(source, &NetworkStatusSource::changed, this, &ConnectivityCubit::apply);
    // The platform's first report arrives after subscribing, as a change.
    QTimer::singleShot(0, this, [this, source] { apply(source->current()); });
}

ConnectivityState ConnectivityCubit::stateFor(const QList<ConnectivityResult> &results)
{
    const bool internet = std::any_of(results.cbegin(), results.cend(),
                                      [](ConnectivityResult r) { return r != ConnectivityResult::none; });
    return {internet, results.isEmpty() ? ConnectivityResult::none : results.first()};
}

void ConnectivityCubit::apply(const QList<ConnectivityResult> &results)
{
    emitState(stateFor(results));
}

} // namespace hortana::app
