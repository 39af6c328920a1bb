// The page of a record that does not exist.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Hortana.Core

Page {
    id: screen
    objectName: "notFoundScreen"
    // Already translated by the caller.
    property string message
    signal backRequested()

    header: ToolBar {
        Label {
            anchors.centerIn: parent
            text: qsTr("tERROR")
            font.pixelSize: 20
        }
    }
    ColumnLayout {
        anchors.centerIn: parent
        spacing: 16
        Label {
            Layout.alignment: Qt.AlignHCenter
            font.family: "Material Icons"
            font.pixelSize: 64
            text: "search_off"
        }
        Label {
            objectName: "notFoundMessage"
            Layout.alignment: Qt.AlignHCenter
            text: screen.message
            font.pixelSize: 16
            horizontalAlignment: Text.AlignHCenter
        }
        Button {
            objectName: "notFoundBack"
            Layout.alignment: Qt.AlignHCenter
            text: "\u2190 " + qsTr("tBACK")
            onClicked: screen.backRequested()
        }
    }
}
