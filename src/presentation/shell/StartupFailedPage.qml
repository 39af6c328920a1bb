// Shown when a start-up task failed: the app cannot go on, and says why.
import QtQuick
import Hortana.Shell
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core

Page {
    objectName: "startupFailedPage"

    ColumnLayout {
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 520)
        spacing: 12

        Label {
            text: qsTr("tSTARTUP_FAILED_TITLE")
            font.pixelSize: 24
            Layout.alignment: Qt.AlignHCenter
        }
        Label {
            objectName: "startupFailedText"
            text: I18n.format(qsTr("tSTARTUP_FAILED_TEXT"), {task: AppRoot.failedLabel})
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignHCenter
            Layout.fillWidth: true
            opacity: 0.8
        }
    }
}
