// Why the map asks for the device's position, before the system asks.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material

Dialog {
    id: dialog
    objectName: "locationPermissionDialog"

    signal answered(bool proceed)
    property bool proceed: false

    modal: true
    anchors.centerIn: parent
    width: Math.min(420, parent ? parent.width - 32 : 420)
    title: qsTr("tLOCATION_PERMISSION_TITLE")

    Label {
        width: parent.width
        wrapMode: Text.WordWrap
        text: qsTr("tLOCATION_PERMISSION_TEXT")
    }
    footer: DialogButtonBox {
        Button {
            objectName: "locationPermissionCancel"
            text: qsTr("tCANCEL")
            flat: true
            onClicked: { dialog.proceed = false; dialog.close() }
        }
        Button {
            objectName: "locationPermissionContinue"
            text: qsTr("tCONTINUE")
            highlighted: true
            onClicked: { dialog.proceed = true; dialog.close() }
        }
    }
    // Closing any other way counts as no.
    onClosed: answered(proceed)
}
