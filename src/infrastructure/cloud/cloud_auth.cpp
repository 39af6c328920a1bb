// The authentication side of the cloud.
#include "infrastructure/cloud/cloud_auth.h"

namespace hortana::infrastructure {

QMetaObject::Connection CloudAuth::subscribe(QObject *context, std::function<void(const AuthState &)> listener)
{
    listener(currentState());
    return connect(this, &CloudAuth::stateChanged, context, std::move(listener));
}

} // namespace hortana::infrastructure
