// The boxes a picture shows in its place: one while it loads, one when it has nothing to show.
// Every picture makes its box from these two components: a pair of its own cost each picture two
// objects when it was made (a picture in every result row and card), most never showing either.
pragma Singleton
import QtQuick
import QtQuick.Controls

QtObject {
    // A faint grey with a small spinner.
    readonly property Component loading: Component {
        Rectangle {
            objectName: "safeImageLoading"
            color: Qt.rgba(0, 0, 0, 0.12)
            BusyIndicator {
                anchors.centerIn: parent
                width: 18
                height: 18
                running: true
            }
        }
    }
    // The same grey with a no-image icon.
    readonly property Component unavailable: Component {
        Rectangle {
            objectName: "safeImageUnavailable"
            color: Qt.rgba(0, 0, 0, 0.12)
            Label {
                anchors.centerIn: parent
                font.family: "Material Icons"
                font.pixelSize: 24
                color: Qt.rgba(0, 0, 0, 0.38)
                text: "hide_image"
            }
        }
    }
}
