// The window's routed content with the onboarding spotlight above it: while the tour runs,
// its layer lies on the window's overlay over every page, menu and dialog. The host also
// turns what happens in the app (a nickname, a garden, a plant added or placed) into the
// tour's steps. Without a running tour nothing of the layer exists.
import QtQuick
import QtQuick.Controls
import Hortana.Onboarding

Item {
    id: host
    objectName: "onboardingOverlayHost"
    default property alias content: holder.data
    readonly property alias tour: onboarding

    OnboardingHost { id: onboarding }

    Item {
        id: holder
        anchors.fill: parent
    }

    Loader {
        objectName: "spotlightLayerLoader"
        // On the overlay only while the tour runs: an item of its own there keeps the wheel
        // from the app's dialogs (their lists no longer scrolled).
        parent: onboarding.active && host.Overlay.overlay ? host.Overlay.overlay : host
        anchors.fill: parent
        visible: active
        // Above the app's popups, which stand at the overlay's own level.
        z: 10000
        active: onboarding.active && parent !== host
        sourceComponent: SpotlightOverlay { tour: onboarding }
    }
}
