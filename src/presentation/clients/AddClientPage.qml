// The full form of a new client: name (required), e-mail, phone, notes, the gardens
// given to the client in the order chosen, and whether the client is active. Stored, the
// page closes and the book loads again.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core
import Hortana.Shell
import Hortana.Clients

Page {
    id: page
    objectName: "addClientPage"

    // The user's gardens as the book loaded them ([{id, name, location}]).
    property var gardens: []
    // The book that opened the page: it loads again once the client is stored.
    property var book: null
    property bool nameMissing: false
    readonly property alias model: form

    AddClientModel {
        id: form
        onNotice: key => SnackBars.show(qsTr(key), "plain")
        onDone: {
            if (page.book)
                page.book.load()
            if (AppRoot.router)
                AppRoot.router.popPage(true)
        }
    }

    function submit() {
        nameMissing = nameField.text.trim() === ""
        if (nameMissing)
            return
        form.submit({client_name: nameField.text, email: emailField.text, phone: phoneField.text,
                     client_info: notesField.text})
    }

    header: ToolBar {
        objectName: "addClientAppBar"
        Material.background: Material.primary
        Material.foreground: "white"
        implicitHeight: 56
        BackArrow {
            id: back
            anchors.left: parent.left
            anchors.leftMargin: 4
            anchors.verticalCenter: parent.verticalCenter
        }
        Label {
            anchors.left: back.visible ? back.right : parent.left
            anchors.leftMargin: back.visible ? 8 : 16
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr("tADD_CLIENT")
            font.pixelSize: 20
        }
    }

    Flickable {
        anchors.fill: parent
        contentHeight: column.implicitHeight + 32
        clip: true
        ColumnLayout {
            id: column
            x: 16
            y: 16
            width: Math.min(page.width - 32, 720)
            spacing: 12
            ClientTextField {
                id: nameField
                objectName: "addClientName"
                label: qsTr("tNAME")
                error: page.nameMissing ? qsTr("tFIELD_REQUIRED") : ""
            }
            ClientTextField {
                id: emailField
                objectName: "addClientEmail"
                label: qsTr("tEMAIL")
                inputMethodHints: Qt.ImhEmailCharactersOnly
            }
            ClientTextField {
                id: phoneField
                objectName: "addClientPhone"
                label: qsTr("tPHONE")
                inputMethodHints: Qt.ImhDialableCharactersOnly
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                TextArea {
                    id: notesField
                    objectName: "addClientNotes"
                    Layout.fillWidth: true
                    Layout.maximumHeight: 8 * 22 + topPadding + bottomPadding
                    placeholderText: qsTr("tNOTES")
                    wrapMode: TextArea.Wrap
                    // The field stops taking input at 1500 characters: what would pass them is
                    // taken back, wherever it was typed or pasted.
                    property string kept
                    onTextChanged: {
                        if (length <= 1500) {
                            kept = text
                            return
                        }
                        const cursor = Math.max(0, cursorPosition - (length - kept.length))
                        text = kept
                        cursorPosition = Math.min(cursor, length)
                    }
                }
                Label {
                    objectName: "addClientNotesCounter"
                    Layout.alignment: Qt.AlignRight
                    text: notesField.length + "/1500"
                    font.pixelSize: 12
                    opacity: 0.7
                }
            }
            Label {
                objectName: "addClientGardensHeading"
                text: qsTr("tGARDENS")
                font.pixelSize: 16
                font.weight: Font.Medium
            }
            Flow {
                Layout.fillWidth: true
                spacing: 8
                Repeater {
                    model: page.gardens
                    delegate: Button {
                        required property var modelData
                        readonly property bool chosen: form.selectedGardenIds.indexOf(modelData.id) >= 0
                        objectName: "addClientGarden_" + modelData.id
                        font.capitalization: Font.MixedCase
                        text: (chosen ? "✓ " : "") + modelData.name
                        highlighted: chosen
                        flat: !chosen
                        onClicked: form.setGardenChosen(modelData.id, !chosen)
                    }
                }
            }
            Switch {
                objectName: "addClientActive"
                text: qsTr("tIS_ACTIVE")
                checked: form.active
                onToggled: form.active = checked
            }
            Button {
                objectName: "addClientSave"
                highlighted: true
                enabled: !form.saving
                font.capitalization: Font.MixedCase
                text: "\u2714  " + qsTr("tSAVE")
                onClicked: page.submit()
            }
        }
    }
}
