// Asks for the reason of a content report (free text); answers the text.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Hortana.Core
import Hortana.Social

Dialog {
    id: dialog
    objectName: "reportDialog"
    // The typed text (possibly empty); a cancel answers nothing.
    signal answered(string text)

    modal: true
    anchors.centerIn: parent
    title: qsTr("tREPORT")
    width: Math.min(parent ? parent.width - 32 : 400, 420)

    TextArea {
        id: reason
        objectName: "reportReason"
        width: parent.width
        placeholderText: qsTr("tREASON_FOR_REPORT")
        wrapMode: TextArea.Wrap
    }

    footer: DialogButtonBox {
        Button {
            objectName: "reportCancel"
            text: qsTr("cancel")
            flat: true
            onClicked: dialog.close()
        }
        Button {
            objectName: "reportSubmit"
            text: qsTr("tSUBMIT")
            flat: true
            onClicked: {
                dialog.close()
                dialog.answered(reason.text)
            }
        }
    }
}
