// Asks for the id of a garden plant or a garden to open: a whole number from 1 on.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

Dialog {
    id: dialog
    objectName: "goToIdDialog"

    // "gardenPlant" or "garden".
    property string kind: "gardenPlant"
    property string error
    // Sent with the id when the user confirms a valid one.
    signal chosen(int id)

    modal: true
    anchors.centerIn: parent
    width: Math.min(360, parent ? parent.width - 32 : 360)
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    title: kind === "garden" ? qsTr("tGO_TO_GARDEN_ID") : qsTr("tGO_TO_GARDENPLANT_ID")

    // The error key of an entry, empty for a valid id.
    function errorOf(text) {
        const trimmed = text.trim()
        if (trimmed === "")
            return "tREQUIRED"
        if (!/^[0-9]+$/.test(trimmed) || parseInt(trimmed, 10) < 1 || !Number.isSafeInteger(parseInt(trimmed, 10)))
            return "tINVALID_NUMBER"
        return ""
    }
    function confirm() {
        error = errorOf(field.text)
        if (error !== "")
            return
        const id = parseInt(field.text.trim(), 10)
        close()
        chosen(id)
    }

    onOpened: field.forceActiveFocus()

    contentItem: ColumnLayout {
        spacing: 4
        TextField {
            id: field
            objectName: "goToIdField"
            Layout.fillWidth: true
            placeholderText: dialog.kind === "garden" ? qsTr("tGARDEN_ID") : qsTr("tGARDENPLANT_ID")
            inputMethodHints: Qt.ImhDigitsOnly
            onTextEdited: dialog.error = ""
            onAccepted: dialog.confirm()
        }
        Label {
            objectName: "goToIdError"
            visible: dialog.error !== ""
            text: dialog.error !== "" ? qsTr(dialog.error) : ""
            color: dialog.Material.color(Material.Red)
            font.pixelSize: 12
        }
    }

    footer: DialogButtonBox {
        Button {
            objectName: "goToIdCancel"
            flat: true
            text: qsTr("tCANCEL")
            onClicked: dialog.close()
        }
        Button {
            objectName: "goToIdConfirm"
            highlighted: true
            text: qsTr("tOK")
            onClicked: dialog.confirm()
        }
    }
}
