// Opens the share dialog over the window whenever something is shared.
import QtQuick
import QtQuick.Controls
import Hortana.Core

Item {
    id: host
    anchors.fill: parent

    Component {
        id: dialogComponent
        ShareDialog {}
    }

    Connections {
        target: ShareSheet
        function onRequested() { Dialogs.open(dialogComponent, host, {}) }
    }
}
