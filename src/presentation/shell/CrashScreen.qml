// Shown when the app met errors it cannot go on from: what happened, a
// restart of the UI and the details to copy for a report.
import QtQuick
import Hortana.Shell
import QtQuick.Controls.Material
import QtQuick.Layouts

Page {
    objectName: "crashScreen"

    ColumnLayout {
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 520)
        spacing: 16

        Label {
            text: "error"
            font.family: "Material Icons"
            font.pixelSize: 56
            color: Material.color(Material.Red)
            Layout.alignment: Qt.AlignHCenter
        }
        Label {
            objectName: "crashTitle"
            text: qsTr("tCRASH_TITLE")
            font.pixelSize: 24
            Layout.alignment: Qt.AlignHCenter
        }
        Label {
            text: qsTr("tCRASH_EXPLANATION")
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignHCenter
            Layout.fillWidth: true
            opacity: 0.8
        }
        Label {
            objectName: "crashLine"
            text: AppRoot.crashLine
            wrapMode: Text.WrapAnywhere
            font.family: "monospace"
            horizontalAlignment: Text.AlignHCenter
            Layout.fillWidth: true
            opacity: 0.6
        }
        RowLayout {
            Layout.alignment: Qt.AlignHCenter
            spacing: 12
            Button {
                objectName: "crashCopyButton"
                text: qsTr("tCRASH_COPY_DETAILS")
                flat: true
                onClicked: AppRoot.copyCrashDetails()
            }
            Button {
                objectName: "crashRestartButton"
                text: qsTr("tCRASH_RESTART")
                highlighted: true
                focus: true
                onClicked: AppRoot.restart()
                Keys.onReturnPressed: AppRoot.restart()
            }
        }
    }
}
