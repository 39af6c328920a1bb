// The message actions of an app bar: the messages button, then the page's further actions
// (the items declared inside), in a row.
import QtQuick
import Hortana.Core

Row {
    id: root
    objectName: "appBarMessageActions"
    // The further actions, after the messages button.
    default property alias actions: further.data
    spacing: 0

    MessageActionIcon {
        anchors.verticalCenter: parent.verticalCenter
    }
    Row {
        id: further
        anchors.verticalCenter: parent.verticalCenter
    }
}
