// Opens the share dialog over the window whenever something is shared.
import QtQuick
import QtQuick.Controls
import Hortana.Core

Item {
    id: host
    anchors.fill: parent

    Component {
        id: dialogComponent
        ShareDialog {
            onClosed: destroy()
        }
    }

    Connections {
        target: ShareSheet
        function onRequested() {
            const dialog = dialogComponent.createObject(host.Overlay.overlay ? host.Overlay.overlay : host)
            if (dialog)
                dialog.open()
        }
    }
}
