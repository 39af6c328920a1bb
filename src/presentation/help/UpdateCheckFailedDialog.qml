// The update check could not read the release feed.
import QtQuick
import QtQuick.Controls

Dialog {
    id: dialog
    objectName: "updateCheckFailedDialog"

    anchors.centerIn: parent
    modal: true
    title: qsTr("tERROR")
    width: Math.min(420, parent ? parent.width - 32 : 420)

    Label {
        width: parent ? parent.width : 0
        wrapMode: Text.WordWrap
        text: qsTr("tUPDATE_CHECK_FAILED")
    }

    footer: DialogButtonBox {
        Button {
            objectName: "updateCheckFailedOk"
            flat: true
            text: qsTr("tOK")
            onClicked: dialog.close()
        }
    }
}
