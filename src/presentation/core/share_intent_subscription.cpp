// The share intent stream as QML sees it.
#include "presentation/core/share_intent_subscription.h"

#include "app/deeplinks/share_intent_service.h"

#include <QTimer>

namespace hortana::presentation {

void ShareIntentSubscription::componentComplete()
{
    app::ShareIntentService &service = app::ShareIntentService::instance();
    connect(&service, &app::ShareIntentService::received, this, &ShareIntentSubscription::deliver);
    if (auto launch = service.takeLaunchPayload()) {
        // On the next turn, so the owner's handlers are connected.
        QTimer::singleShot(0, this, [this, payload = *launch] { deliver(payload); });
    }
}

void ShareIntentSubscription::deliver(const app::SharedIntentPayload &payload)
{
    emit received(QVariantMap{{u"text"_qs, payload.text}, {u"files"_qs, payload.files}});
}

} // namespace hortana::presentation
