// A client's notes, latest change first: a card opens the editor, its menu edits or
// deletes (after asking); a new note stays at the head until the list loads again.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core
import Hortana.Clients

Item {
    id: tab
    objectName: "clientNotesTab"

    property string clientId
    readonly property alias model: notes

    ClientNotesModel {
        id: notes
        clientId: tab.clientId
        onNotice: key => SnackBars.show(qsTr(key), "plain")
    }
    Component.onCompleted: Qt.callLater(notes.load)

    function openEditor(note) {
        Dialogs.open(editor, tab, {noteId: note ? note.id : "", initialTitle: note ? note.title : "",
                                   initialContent: note ? note.content : ""})
    }

    BusyIndicator {
        objectName: "clientNotesLoading"
        anchors.centerIn: parent
        running: notes.loading
        visible: running
    }
    Label {
        objectName: "clientNotesEmpty"
        anchors.centerIn: parent
        width: Math.min(implicitWidth, parent.width - 32)
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        visible: !notes.loading && notes.notes.length === 0
        text: qsTr("tNO_NOTES_YET")
    }
    ListView {
        id: list
        objectName: "clientNotesList"
        anchors.fill: parent
        anchors.margins: 12
        visible: !notes.loading && count > 0
        spacing: 8
        clip: true
        bottomMargin: 80
        model: notes.notes
        delegate: ItemDelegate {
            id: card
            required property var modelData
            objectName: "clientNote"
            width: list.width
            padding: 12
            onClicked: tab.openEditor(modelData)
            background: Rectangle {
                radius: 12
                color: card.down ? Qt.darker(card.Material.dialogColor, 1.05) : card.Material.dialogColor
                border.color: Qt.rgba(0, 0, 0, 0.1)
            }
            contentItem: RowLayout {
                spacing: 8
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 4
                    Label {
                        objectName: "clientNoteTitle"
                        Layout.fillWidth: true
                        text: card.modelData.title !== "" ? card.modelData.title : qsTr("tUNTITLED")
                        font.pixelSize: 14
                        font.weight: Font.Medium
                        elide: Text.ElideRight
                    }
                    Label {
                        objectName: "clientNoteContent"
                        Layout.fillWidth: true
                        readonly property var lines: card.modelData.content.split("\n")
                        visible: card.modelData.content !== ""
                        // Three lines at most; a cut shows as an ellipsis also where the
                        // content breaks its own lines.
                        text: lines.length > 3 ? lines.slice(0, 3).join("\n") + "…" : card.modelData.content
                        wrapMode: Text.Wrap
                        maximumLineCount: 3
                        elide: Text.ElideRight
                    }
                    Label {
                        objectName: "clientNoteUpdated"
                        text: card.modelData.updated
                        font.pixelSize: 11
                        opacity: 0.7
                    }
                }
                ToolButton {
                    objectName: "clientNoteMenuButton"
                    text: "more_vert"
                    font.family: "Material Icons"
                    font.capitalization: Font.MixedCase
                    font.pixelSize: 22
                    onClicked: noteMenu.open()
                    Menu {
                        id: noteMenu
                        objectName: "clientNoteMenu"
                        MenuItem {
                            objectName: "clientNoteEdit"
                            text: qsTr("tEDIT")
                            onTriggered: tab.openEditor(card.modelData)
                        }
                        MenuItem {
                            objectName: "clientNoteDelete"
                            text: qsTr("tDELETE")
                            onTriggered: Dialogs.open(confirmDelete, tab, {noteId: card.modelData.id})
                        }
                    }
                }
            }
        }
    }

    RoundButton {
        objectName: "clientNotesAdd"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 16
        highlighted: true
        radius: 16
        padding: 16
        font.capitalization: Font.MixedCase
        text: "+  " + qsTr("tNEW_NOTE")
        onClicked: tab.openEditor(null)
    }

    Component {
        id: editor
        RecordDialog {
            property string noteId
            property string initialTitle
            property string initialContent
            objectName: "clientNoteEditor"
            fieldsWidth: 500
            title: noteId === "" ? qsTr("tNEW_NOTE") : qsTr("tEDIT_NOTE")
            onAnswered: yes => { if (yes) notes.save(noteId, titleField.text, contentField.text) }
            TextField {
                id: titleField
                objectName: "clientNoteTitleField"
                width: parent.width
                placeholderText: qsTr("tTITLE")
                text: initialTitle
            }
            ScrollView {
                width: parent.width
                height: Math.max(4 * 22, Math.min(contentField.contentHeight, 8 * 22)) + 24
                TextArea {
                    id: contentField
                    objectName: "clientNoteContentField"
                    placeholderText: qsTr("tCONTENT")
                    wrapMode: TextArea.Wrap
                    text: initialContent
                }
            }
        }
    }
    Component {
        id: confirmDelete
        ConfirmDeleteDialog {
            property string noteId
            objectName: "clientNoteConfirmDelete"
            title: qsTr("tDELETE_NOTE")
            message: qsTr("tDELETE_NOTE_CONFIRMATION")
            onAnswered: yes => { if (yes) notes.remove(noteId) }
        }
    }
}
