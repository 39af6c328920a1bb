// Confirms blocking a user, optionally marking them as a spammer and
// reporting the content as well.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Hortana.Core
import Hortana.Social

Dialog {
    id: dialog
    objectName: "blockUserDialog"
    property string nickname
    signal confirmed(bool markAsSpam, bool alsoReport)

    modal: true
    anchors.centerIn: parent
    title: I18n.format(qsTr("tBLOCK_USER_TITLE"), {}, [nickname])
    width: Math.min(parent ? parent.width - 32 : 420, 440)

    ColumnLayout {
        width: parent.width
        spacing: 0
        Label {
            objectName: "blockUserText"
            Layout.fillWidth: true
            wrapMode: Text.Wrap
            text: I18n.format(qsTr("tBLOCK_USER_CONFIRMATION"), {}, [dialog.nickname])
        }
        Item { Layout.preferredHeight: 16 }
        CheckBox {
            id: spam
            objectName: "blockMarkAsSpam"
            text: qsTr("tBLOCK_MARK_AS_SPAM")
        }
        CheckBox {
            id: report
            objectName: "blockReportUser"
            text: qsTr("tBLOCK_REPORT_USER")
        }
    }

    footer: DialogButtonBox {
        Button {
            objectName: "blockCancel"
            text: qsTr("tCANCEL")
            flat: true
            onClicked: dialog.close()
        }
        Button {
            objectName: "blockConfirm"
            text: qsTr("tCONFIRM")
            flat: true
            onClicked: {
                dialog.close()
                dialog.confirmed(spam.checked, report.checked)
            }
        }
    }
}
