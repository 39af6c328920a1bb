// The upper block of the note editor: the title with a task's title rule, the dictation
// bar for a new note, the switch between writing and previewing, and then the Markdown
// toolbar over the text field or the rendered preview.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core
import Hortana.Notes

ColumnLayout {
    id: form
    objectName: "noteFormFields"

    property NoteEditPageModel model: null
    // Given only for a new note.
    property bool dictationOffered: false
    property bool preview: false
    readonly property alias contentField: content
    signal dictateRequested()

    spacing: 12

    // Dictation or another change from the page: the text and the cursor at its end.
    function placeCursor(cursor) {
        content.text = form.model.content
        content.cursorPosition = cursor
        content.touched = true
    }

    Shortcut {
        sequence: "Ctrl+B"
        context: Qt.ApplicationShortcut
        enabled: form.visible && !form.preview && form.model && !form.model.busy
        onActivated: toolbar.bold()
    }
    Shortcut {
        sequence: "Ctrl+I"
        context: Qt.ApplicationShortcut
        enabled: form.visible && !form.preview && form.model && !form.model.busy
        onActivated: toolbar.italic()
    }

    Label {
        text: qsTr("tTITLE")
        font.pixelSize: 12
        opacity: 0.7
        Layout.bottomMargin: -10
    }
    TextField {
        id: title
        objectName: "noteTitleField"
        Layout.fillWidth: true
        placeholderText: qsTr("tNOTE_TITLE_HINT")
        font.pixelSize: 22
        text: form.model ? form.model.title : ""
        onTextEdited: form.model.title = text
    }
    Label {
        objectName: "noteTitleError"
        visible: form.model && form.model.titleError !== ""
        Layout.fillWidth: true
        Layout.topMargin: -8
        text: form.model && form.model.titleError !== "" ? qsTr(form.model.titleError) : ""
        color: Material.color(Material.Red)
        font.pixelSize: 12
        wrapMode: Text.Wrap
    }

    ItemDelegate {
        objectName: "noteVoiceDictate"
        visible: form.dictationOffered
        Layout.fillWidth: true
        enabled: form.model && !form.model.busy
        onClicked: form.dictateRequested()
        background: Rectangle {
            radius: 10
            color: Qt.rgba(form.Material.primary.r, form.Material.primary.g, form.Material.primary.b, 0.1)
            border.color: Qt.rgba(form.Material.primary.r, form.Material.primary.g, form.Material.primary.b, 0.35)
        }
        contentItem: RowLayout {
            spacing: 10
            Label {
                text: "mic"
                font.family: "Material Icons"
                font.pixelSize: 22
                color: form.Material.primary
            }
            Label {
                Layout.fillWidth: true
                text: qsTr("tNOTE_VOICE_BUTTON")
                font.weight: Font.Medium
                color: form.Material.primary
                elide: Text.ElideRight
            }
            Label {
                text: "auto_awesome"
                font.family: "Material Icons"
                font.pixelSize: 16
                color: form.Material.primary
            }
        }
    }

    // Write or preview; the highlight slides to the chosen half.
    Rectangle {
        id: modeSwitch
        objectName: "noteModeSwitch"
        Layout.fillWidth: true
        implicitHeight: 40
        radius: 20
        color: Qt.rgba(Material.foreground.r, Material.foreground.g, Material.foreground.b, 0.06)
        Rectangle {
            width: parent.width / 2
            height: parent.height
            x: form.preview ? parent.width / 2 : 0
            radius: parent.radius
            color: Qt.rgba(form.Material.primary.r, form.Material.primary.g, form.Material.primary.b, 0.18)
            Behavior on x { NumberAnimation { duration: 180; easing.type: Easing.OutCubic } }
        }
        Row {
            anchors.fill: parent
            Repeater {
                model: [
                    {name: "noteModeEdit", icon: "edit", label: "tNOTE_MODE_EDIT", previewMode: false},
                    {name: "noteModePreview", icon: "visibility", label: "tNOTE_MODE_PREVIEW", previewMode: true}
                ]
                Tappable {
                    id: half
                    required property var modelData
                    readonly property bool chosen: form.preview === modelData.previewMode
                    objectName: modelData.name
                    width: modeSwitch.width / 2
                    height: modeSwitch.height
                    onTapped: form.preview = modelData.previewMode
                    Row {
                        anchors.centerIn: parent
                        spacing: 6
                        Label {
                            text: half.modelData.icon
                            font.family: "Material Icons"
                            font.pixelSize: 18
                            color: half.chosen ? form.Material.primary : form.Material.foreground
                            anchors.verticalCenter: parent.verticalCenter
                        }
                        Label {
                            text: qsTr(half.modelData.label)
                            font.bold: half.chosen
                            color: half.chosen ? form.Material.primary : form.Material.foreground
                            anchors.verticalCenter: parent.verticalCenter
                        }
                    }
                }
            }
        }
    }

    ColumnLayout {
        visible: !form.preview
        Layout.fillWidth: true
        spacing: 0
        Label {
            text: qsTr("tNOTE_DETAILS")
            font.pixelSize: 12
            opacity: 0.7
            Layout.bottomMargin: 4
        }
        MarkdownToolbar {
            id: toolbar
            Layout.fillWidth: true
            field: content
            enabledButtons: form.model && !form.model.busy
        }
        Rectangle {
            Layout.fillWidth: true
            // Up to 8 lines show; a longer text scrolls inside the field.
            implicitHeight: Math.min(Math.max(content.implicitHeight, 96), 8 * 22 + 28)
            radius: 8
            color: "transparent"
            border.color: Qt.rgba(Material.foreground.r, Material.foreground.g, Material.foreground.b,
                                  content.activeFocus ? 0.5 : 0.2)
            ScrollView {
                anchors.fill: parent
                clip: true
                TextArea {
                    id: content
                    objectName: "noteContentField"
                    // False until the field first has a cursor of the user's.
                    property bool touched: false
                    placeholderText: qsTr("tNOTE_DETAILS_HINT")
                    wrapMode: TextEdit.Wrap
                    text: form.model ? form.model.content : ""
                    background: null
                    onTextChanged: if (form.model) form.model.content = text
                    onCursorPositionChanged: if (activeFocus) touched = true
                    onPressed: touched = true
                }
            }
        }
    }

    Rectangle {
        objectName: "notePreview"
        visible: form.preview
        Layout.fillWidth: true
        implicitHeight: Math.max(220, previewText.implicitHeight + 24)
        radius: 8
        color: Qt.rgba(Material.foreground.r, Material.foreground.g, Material.foreground.b, 0.04)
        readonly property string markdown: form.model ? form.model.content : ""
        readonly property bool blank: markdown.trim().length === 0

        Label {
            objectName: "notePreviewHint"
            visible: parent.blank
            x: 12
            y: 12
            width: parent.width - 24
            text: qsTr("tNOTE_DETAILS_HINT")
            font.italic: true
            opacity: 0.5
            wrapMode: Text.Wrap
        }
        NoteMarkdownText {
            id: previewText
            objectName: "notePreviewText"
            visible: !parent.blank
            x: 12
            y: 12
            width: parent.width - 24
            markdown: parent.blank || !form.preview ? "" : parent.markdown
        }
    }
}
