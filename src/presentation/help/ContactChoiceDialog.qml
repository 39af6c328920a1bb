// How to reach support: an e-mail from the user's mail program, or a direct message to the
// support account inside the app.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core
import Hortana.Help

Dialog {
    id: dialog
    objectName: "contactChoiceDialog"

    // Where the message sheet opens: the page that asked.
    property Item context: null
    // What follows once the dialog has closed: "mail", "message" or "".
    property string followUp

    anchors.centerIn: parent
    modal: true
    title: qsTr("tCONTACT_CHOICE_TITLE")
    width: Math.min(420, parent ? parent.width - 32 : 420)

    onClosed: {
        if (followUp === "mail") {
            if (!Qt.openUrlExternally(HelpContacts.supportMail()))
                SnackBars.show(qsTr("tEMAIL_OPEN_FAILED"), "error", 3000)
        } else if (followUp === "message") {
            const support = HelpContacts.supportUserId()
            // No message to oneself: the support account gets no sheet to itself.
            if (support !== "" && DirectMessages.canMessage(support))
                Dialogs.open(messageSheet, dialog.context || dialog.parent,
                             {targetUserId: support, targetName: qsTr("tHORTANA_TEAM")})
        }
    }

    Component { id: messageSheet; GenericMessageBottomSheet {} }

    component ContactRow: ItemDelegate {
        id: row
        property string glyph
        width: parent ? parent.width : 0
        contentItem: RowLayout {
            spacing: 16
            Label {
                font.family: "Material Icons"
                font.pixelSize: 24
                text: row.glyph
                color: row.Material.primary
            }
            Label {
                Layout.fillWidth: true
                text: row.text
                wrapMode: Text.WordWrap
            }
        }
    }

    Column {
        width: parent ? parent.width : 0
        ContactRow {
            objectName: "contactViaMail"
            glyph: "mail"
            text: qsTr("tCONTACT_VIA_MAIL")
            onClicked: {
                dialog.followUp = "mail"
                dialog.close()
            }
        }
        ContactRow {
            objectName: "contactViaMessage"
            glyph: "chat"
            text: qsTr("tCONTACT_VIA_MESSAGE")
            onClicked: {
                dialog.followUp = "message"
                dialog.close()
            }
        }
    }

    footer: DialogButtonBox {
        Button {
            objectName: "contactCancel"
            flat: true
            text: qsTr("tCANCEL")
            onClicked: dialog.close()
        }
    }
}
