// The short way to a new garden: a name, then create at once with the quick defaults, fill
// in every property first ("advanced settings"), or switch to the creation wizard.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core
import Hortana.GardenEditor

Dialog {
    id: dialog
    objectName: "createGardenModal"

    modal: true
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 32 : 420, 420)
    title: qsTr("tADDNEWGARDEN")
    closePolicy: Popup.CloseOnEscape

    QuickCreateGarden { id: rules }

    onOpened: nameField.forceActiveFocus()

    function createNow() {
        if (rules.create(nameField.text))
            dialog.close()
    }

    ColumnLayout {
        width: parent.width
        spacing: 16

        TextField {
            id: nameField
            objectName: "quickCreateName"
            Layout.fillWidth: true
            placeholderText: qsTr("tENTERGARDENNAME")
            selectByMouse: true
            // Typing and pasting alike: a leading underscore is dropped.
            onTextEdited: {
                const filtered = rules.filteredName(text)
                if (filtered !== text) {
                    const at = Math.max(0, cursorPosition - 1)
                    text = filtered
                    cursorPosition = at
                }
            }
            onAccepted: dialog.createNow()
        }
        Button {
            objectName: "quickCreateAdvanced"
            Layout.alignment: Qt.AlignHCenter
            highlighted: true
            font.capitalization: Font.MixedCase
            contentItem: Row {
                spacing: 8
                Label {
                    font.family: "Material Icons"
                    font.pixelSize: 18
                    color: "white"
                    text: "settings"
                    anchors.verticalCenter: parent.verticalCenter
                }
                Label {
                    text: qsTr("tADVANCEDSETTINGS")
                    color: "white"
                    anchors.verticalCenter: parent.verticalCenter
                }
            }
            onClicked: dialog.openAdvanced()
        }
        Button {
            objectName: "quickCreateAssistant"
            Layout.alignment: Qt.AlignHCenter
            flat: true
            text: qsTr("tCREATEWITHASSISTANT")
            font.underline: true
            font.capitalization: Font.MixedCase
            onClicked: {
                // The name typed here is not passed on.
                dialog.close()
                GardenEditors.openWizard(Overlay.overlay)
            }
        }
    }

    // The edit dialog with the quick default; its result is created, nothing keeps this open.
    function openAdvanced() {
        const editor = GardenEditors.openEditDialog(Overlay.overlay, rules.defaultGarden(nameField.text))
        editor.saved.connect(garden => {
            rules.createGarden(garden)
            dialog.close()
        })
    }

    footer: DialogButtonBox {
        Button {
            objectName: "quickCreateCancel"
            text: qsTr("tCANCEL")
            flat: true
            onClicked: dialog.close()
        }
        Button {
            objectName: "quickCreateCreate"
            text: qsTr("tCREATE")
            highlighted: true
            onClicked: dialog.createNow()
        }
    }
}
