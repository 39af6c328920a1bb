// Calls back on every return online while the item that holds it lives; the
// registration ends with the item.
import QtQuick
import Hortana.Core

QtObject {
    id: root
    signal reconnected()
    property bool enabled: true

    property Connections _follow: Connections {
        target: Connectivity
        enabled: root.enabled
        function onReconnected() { root.reconnected() }
    }
}
