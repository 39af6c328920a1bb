// Asks whether a pruning coach run with answers may be left; dismissing it keeps the run.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

Dialog {
    id: dialog
    objectName: "pruningExitDialog"
    signal answered(bool leave)
    property bool done: false

    modal: true
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 32 : 400, 400)
    title: qsTr("tPRUNE_EXIT_TITLE")

    function answer(leave) {
        if (done)
            return
        done = true
        close()
        answered(leave)
    }
    onClosed: answer(false)

    Label {
        objectName: "pruningExitBody"
        width: parent.width
        wrapMode: Text.Wrap
        text: qsTr("tPRUNE_EXIT_BODY")
    }
    footer: DialogButtonBox {
        Button {
            objectName: "pruningExitCancel"
            text: qsTr("tCANCEL")
            flat: true
            onClicked: dialog.answer(false)
        }
        Button {
            objectName: "pruningExitConfirm"
            text: qsTr("tPRUNE_EXIT_CONFIRM")
            highlighted: true
            onClicked: dialog.answer(true)
        }
    }
}
