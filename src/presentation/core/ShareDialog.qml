// The app's share: the text to share (copied at once), the files to save to a folder of
// the user's choice, and an e-mail with the text; closing it ends the share.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core

Dialog {
    id: dialog
    objectName: "shareDialog"

    modal: true
    anchors.centerIn: parent
    width: Math.min(560, parent ? parent.width - 32 : 560)
    title: ShareSheet.subject !== "" ? ShareSheet.subject : qsTr("tSHARE")
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

    onOpened: ShareSheet.copyText()
    onClosed: ShareSheet.close()

    Connections {
        target: ShareSheet
        function onSaved(ok, folder) {
            SnackBars.show(ok ? I18n.format(qsTr("tFILES_SAVED_IN"), {folder: folder}) : qsTr("tFILES_NOT_SAVED"),
                           ok ? "primary" : "error", 6000)
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 12
        Label {
            objectName: "shareDialogCopied"
            text: qsTr("tTEXT_COPIED")
            opacity: 0.7
            Layout.fillWidth: true
            wrapMode: Text.Wrap
        }
        ScrollView {
            Layout.fillWidth: true
            contentWidth: availableWidth
            Layout.preferredHeight: Math.min(240, shareText.implicitHeight + 16)
            TextArea {
                id: shareText
                objectName: "shareDialogText"
                text: ShareSheet.text
                readOnly: true
                selectByMouse: true
                wrapMode: TextEdit.Wrap
            }
        }
        Label {
            objectName: "shareDialogFiles"
            text: ShareSheet.fileNames.join(", ")
            elide: Text.ElideMiddle
            opacity: 0.7
            Layout.fillWidth: true
        }
        Flow {
            Layout.fillWidth: true
            spacing: 8
            Button {
                objectName: "shareDialogCopy"
                text: qsTr("tCOPY_TEXT")
                onClicked: ShareSheet.copyText()
            }
            Button {
                objectName: "shareDialogSave"
                text: qsTr("tSAVE_FILES")
                onClicked: ShareSheet.saveFiles()
            }
            Button {
                objectName: "shareDialogMail"
                text: qsTr("tSEND_BY_EMAIL")
                onClicked: ShareSheet.sendMail()
            }
            Button {
                objectName: "shareDialogClose"
                text: qsTr("tCLOSE")
                highlighted: true
                onClicked: dialog.close()
            }
        }
    }
}
