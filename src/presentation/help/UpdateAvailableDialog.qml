// A newer release of Hortana: its version and notes, and its download page to open in the
// browser. The app downloads and runs nothing itself.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core

Dialog {
    id: dialog
    objectName: "updateAvailableDialog"

    property string version
    property string installed
    property string notes
    property url downloadPage

    anchors.centerIn: parent
    modal: true
    title: qsTr("tUPDATE_AVAILABLE_TITLE")
    width: Math.min(460, parent ? parent.width - 32 : 460)

    ColumnLayout {
        width: parent ? parent.width : 0
        spacing: 12
        Label {
            objectName: "updateAvailableVersion"
            Layout.fillWidth: true
            wrapMode: Text.WordWrap
            text: I18n.format(qsTr("tUPDATE_AVAILABLE_TEXT"), {version: dialog.version, installed: dialog.installed})
        }
        Label {
            objectName: "updateAvailableNotes"
            Layout.fillWidth: true
            visible: text !== ""
            wrapMode: Text.WordWrap
            textFormat: Text.PlainText
            text: dialog.notes
            color: dialog.Material.hintTextColor
        }
    }

    footer: DialogButtonBox {
        Button {
            objectName: "updateLater"
            flat: true
            text: qsTr("tLATER")
            onClicked: dialog.close()
        }
        Button {
            objectName: "updateOpenDownload"
            flat: true
            enabled: dialog.downloadPage.toString() !== ""
            text: qsTr("tUPDATE_OPEN_DOWNLOAD")
            onClicked: {
                Qt.openUrlExternally(dialog.downloadPage)
                dialog.close()
            }
        }
    }
}
