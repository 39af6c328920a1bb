// The plant information's disclaimer over a page: until it is accepted once on this
// installation, a dark barrier keeps the page from use while a user is signed in, and a sheet
// along the bottom asks for the acceptance.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Help

Item {
    id: banner
    objectName: "disclaimerBanner"
    anchors.fill: parent
    visible: gate.covering

    DisclaimerGate { id: gate }
    // Read once the page has drawn its first frame.
    Component.onCompleted: Qt.callLater(gate.check)

    Rectangle {
        objectName: "disclaimerBarrier"
        anchors.fill: parent
        color: Qt.rgba(0, 0, 0, 0.5)
        // Takes every pointer, so the page beneath cannot be used.
        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.AllButtons
            hoverEnabled: true
            onWheel: function(wheel) { wheel.accepted = true }
        }
    }

    Pane {
        id: sheet
        objectName: "disclaimerSheet"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        Material.elevation: 12
        padding: 16
        background: Rectangle {
            color: sheet.Material.backgroundColor
            radius: 16
            // Only the top corners are rounded: the lower half is square.
            Rectangle {
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                height: parent.radius
                color: parent.color
            }
        }
        ColumnLayout {
            width: parent.width
            spacing: 0
            Label {
                objectName: "disclaimerTitle"
                Layout.fillWidth: true
                text: qsTr("disclaimer_title")
                font.pixelSize: 16
                font.bold: true
                wrapMode: Text.Wrap
            }
            Label {
                objectName: "disclaimerText"
                Layout.fillWidth: true
                Layout.topMargin: 8
                text: qsTr("disclaimer_text")
                font.pixelSize: 12
                wrapMode: Text.Wrap
            }
            Button {
                objectName: "disclaimerAccept"
                Layout.topMargin: 12
                Layout.fillWidth: true
                highlighted: true
                text: qsTr("disclaimer_accept")
                onClicked: gate.accept()
            }
        }
    }
}
