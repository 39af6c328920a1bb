// A failure's technical details, with the choice to send them to support.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Hortana.Core

Dialog {
    id: dialog
    objectName: "errorDetailsPopup"
    property string errorText
    // Runs after a report was sent.
    property var afterSend: function() {}
    property bool sending: false

    modal: true
    anchors.centerIn: parent
    title: qsTr("tERROR_DETAILS_TITLE")

    ScrollView {
        implicitWidth: 500
        implicitHeight: Math.min(details.implicitHeight, 320)
        TextEdit {
            id: details
            objectName: "errorDetailsText"
            width: 500
            text: dialog.errorText
            readOnly: true
            selectByMouse: true
            wrapMode: TextEdit.WrapAnywhere
            font.family: "monospace"
            font.pointSize: 13
            color: dialog.palette.windowText
        }
    }

    footer: DialogButtonBox {
        Button {
            objectName: "errorDetailsClose"
            text: qsTr("tCLOSE")
            flat: true
            DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
        }
        Button {
            objectName: "errorDetailsSend"
            text: "\u27a4 " + qsTr("tSEND_TO_ADMIN")
            enabled: !dialog.sending
            flat: true
            onClicked: {
                dialog.sending = true
                SnackBars.sendErrorReport(dialog.errorText)
            }
        }
    }

    Connections {
        target: SnackBars
        enabled: dialog.sending
        function onReportSent() {
            dialog.sending = false
            dialog.close()
            SnackBars.show(qsTr("tERROR_REPORT_SENT"))
            dialog.afterSend()
        }
        function onReportFailed(error) {
            dialog.sending = false
            SnackBars.show(qsTr("tERROR_REPORT_FAILED"), "error")
        }
    }
}
