// A client's basis data: name (required), e-mail, phone, the address, notes, whether the
// client is active, and the card of the client's own app account. Read-only while the
// page stores or deletes.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core
import Hortana.Clients

Flickable {
    id: tab
    objectName: "clientBasisTab"

    property var model: null
    property bool nameMissing: false
    readonly property string nameText: nameField.text

    // The trimmed fields by their columns.
    function fields() {
        return {client_name: nameField.text, email: emailField.text, phone: phoneField.text,
                address_street: streetField.text, address_postal_code: postalField.text,
                address_city: cityField.text, address_country: countryField.text, client_info: notesField.text}
    }

    // The fields start from the client as the page received it (the comma makes each
    // binding follow the client, which a scene may set after creation).
    contentHeight: column.implicitHeight + 32
    clip: true
    ColumnLayout {
        id: column
        x: 16
        y: 16
        width: Math.min(tab.width - 32, 720)
        spacing: 10
        ClientTextField {
            id: nameField
            objectName: "clientBasisName"
            label: qsTr("tNAME")
            text: tab.model ? (tab.model.clientId, tab.model.field("client_name")) : ""
            readOnly: !tab.enabled
            error: tab.nameMissing ? qsTr("tFIELD_REQUIRED") : ""
        }
        ClientTextField {
            id: emailField
            objectName: "clientBasisEmail"
            label: qsTr("tEMAIL")
            text: tab.model ? (tab.model.clientId, tab.model.field("email")) : ""
            readOnly: !tab.enabled
            inputMethodHints: Qt.ImhEmailCharactersOnly
        }
        ClientTextField {
            id: phoneField
            objectName: "clientBasisPhone"
            label: qsTr("tPHONE")
            text: tab.model ? (tab.model.clientId, tab.model.field("phone")) : ""
            readOnly: !tab.enabled
            inputMethodHints: Qt.ImhDialableCharactersOnly
        }
        Label {
            text: qsTr("tADDRESS")
            font.pixelSize: 16
            font.weight: Font.Medium
        }
        ClientTextField {
            id: streetField
            objectName: "clientBasisStreet"
            label: qsTr("tSTREET_AND_NUMBER")
            text: tab.model ? (tab.model.clientId, tab.model.field("address_street")) : ""
            readOnly: !tab.enabled
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 12
            ClientTextField {
                id: postalField
                objectName: "clientBasisPostalCode"
                Layout.fillWidth: false
                Layout.preferredWidth: 110
                label: qsTr("tPOSTAL_CODE")
                text: tab.model ? (tab.model.clientId, tab.model.field("address_postal_code")) : ""
                readOnly: !tab.enabled
                inputMethodHints: Qt.ImhDigitsOnly
            }
            ClientTextField {
                id: cityField
                objectName: "clientBasisCity"
                label: qsTr("tCITY")
                text: tab.model ? (tab.model.clientId, tab.model.field("address_city")) : ""
                readOnly: !tab.enabled
            }
        }
        ClientTextField {
            id: countryField
            objectName: "clientBasisCountry"
            label: qsTr("tCOUNTRY")
            text: tab.model ? (tab.model.clientId, tab.model.field("address_country")) : ""
            readOnly: !tab.enabled
        }
        TextArea {
            id: notesField
            objectName: "clientBasisNotes"
            Layout.fillWidth: true
            Layout.maximumHeight: 4 * 22 + topPadding + bottomPadding
            placeholderText: qsTr("tNOTES")
            wrapMode: TextArea.Wrap
            readOnly: !tab.enabled
            text: tab.model ? (tab.model.clientId, tab.model.field("client_info")) : ""
        }
        Switch {
            objectName: "clientBasisActive"
            text: qsTr("tIS_ACTIVE")
            checked: tab.model ? tab.model.active : true
            onToggled: if (tab.model) tab.model.active = checked
        }
        LinkedAppUserSection {
            Layout.fillWidth: true
            clientId: tab.model ? tab.model.clientId : ""
            initialLinkedUserId: tab.model ? tab.model.linkedUserId : ""
        }
    }
}
