// The contour overlay's status over the bottom of the map.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

Rectangle {
    id: root
    objectName: "contourPill"

    property bool loading
    property string text

    radius: 20
    color: Qt.rgba(0, 0, 0, 0.6)
    implicitWidth: row.implicitWidth + 24
    implicitHeight: row.implicitHeight + 12

    RowLayout {
        id: row
        anchors.centerIn: parent
        spacing: 8
        BusyIndicator {
            visible: root.loading
            running: root.loading
            Layout.preferredWidth: 14
            Layout.preferredHeight: 14
            padding: 0
        }
        Text {
            visible: !root.loading
            text: "landscape"
            font.family: "Material Icons"
            font.pixelSize: 16
            color: "white"
        }
        Text {
            objectName: "contourPillText"
            text: root.text
            color: "white"
            font.pointSize: 12
        }
    }
}
