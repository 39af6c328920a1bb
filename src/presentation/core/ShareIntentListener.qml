// Sits around the pages and receives the content shared into the app; its
// child is shown unchanged.
import QtQuick
import Hortana.Core

Item {
    id: listener
    objectName: "shareIntentListener"
    default property alias content: holder.data
    // The newest share {text, files}; null before the first.
    property var lastShared: null
    signal shared(var payload)

    ShareIntentSubscription {
        onReceived: payload => {
            listener.lastShared = payload
            listener.shared(payload)
        }
    }
    Item {
        id: holder
        anchors.fill: parent
    }
}
