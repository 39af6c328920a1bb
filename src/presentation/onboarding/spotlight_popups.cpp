// The app's popups over the onboarding spotlight.
#include "presentation/onboarding/spotlight_popups.h"

#include "presentation/core/modal_pointer_mask.h"

#include <QQuickWindow>

#include <algorithm>

namespace hortana::presentation {

// Tells whether the item's window shows a popup that counts as the app's own: tooltips and popups
// flagged staysOverPages or spotlightOwn are passed over, and a popup without these properties
// counts.
bool SpotlightPopups::appPopupShown(QQuickItem *item)
{
    const QList<QObject *> popups = shownPopups(item ? item->window() : nullptr);
    return std::any_of(popups.begin(), popups.end(), [](const QObject *popup) {
        return !popup->inherits("QQuickToolTip") && !popup->property("staysOverPages").toBool()
            && !popup->property("spotlightOwn").toBool();
    });
}

} // namespace hortana::presentation
