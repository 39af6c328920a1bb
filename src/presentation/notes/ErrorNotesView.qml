// Stands in for the list when the first load failed: the message and a retry.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

Item {
    id: view
    objectName: "errorNotesView"

    property string message
    signal retry()

    ColumnLayout {
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 480)
        spacing: 12
        Label {
            Layout.alignment: Qt.AlignHCenter
            font.family: "Material Icons"
            font.pixelSize: 72
            text: "error"
            color: view.Material.color(Material.Red)
            Accessible.name: qsTr("error")
        }
        Label {
            objectName: "errorNotesTitle"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: qsTr("failed_to_load_notes")
            font.pixelSize: 20
            font.weight: Font.Medium
        }
        Label {
            objectName: "errorNotesMessage"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: view.message
            opacity: 0.8
        }
        Button {
            id: retryButton
            objectName: "errorNotesRetry"
            Layout.alignment: Qt.AlignHCenter
            readonly property color onContainer: view.Material.theme === Material.Dark ? "#F9DEDC" : "#410E0B"
            Material.background: view.Material.theme === Material.Dark ? "#8C1D18" : "#F9DEDC"
            text: qsTr("try_again")
            onClicked: view.retry()
            contentItem: Row {
                spacing: 8
                Label {
                    anchors.verticalCenter: parent.verticalCenter
                    font.family: "Material Icons"
                    font.pixelSize: 20
                    text: "refresh"
                    color: retryButton.onContainer
                }
                Label {
                    anchors.verticalCenter: parent.verticalCenter
                    text: retryButton.text
                    font.capitalization: Font.MixedCase
                    color: retryButton.onContainer
                }
            }
        }
    }
}
