// The panels' small info dialog: "tINFO" over the info text, closed by "tCLOSE".
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

Dialog {
    id: dialog
    objectName: "panelInfoDialog"

    property string text

    modal: true
    anchors.centerIn: parent
    width: Math.min(420, parent ? parent.width - 32 : 420)
    title: qsTr("tINFO")
    background: Rectangle {
        color: dialog.Material.dialogColor
        radius: 16
    }

    Label {
        objectName: "panelInfoText"
        width: parent.width
        wrapMode: Text.WordWrap
        text: dialog.text
    }
    footer: DialogButtonBox {
        Button {
            objectName: "panelInfoClose"
            text: qsTr("tCLOSE")
            flat: true
            onClicked: dialog.close()
        }
    }
}
