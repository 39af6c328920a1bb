// The formatting buttons above the note's Markdown field: markers around the selection,
// prefixes in front of the selected lines, a link made in a small dialog and a rule.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core
import Hortana.Notes

Rectangle {
    id: toolbar
    objectName: "markdownToolbar"

    // The Markdown field; its `touched` says whether it ever had a selection.
    property Item field: null
    property bool enabledButtons: true

    implicitHeight: 44
    radius: 8
    color: Qt.rgba(Material.foreground.r, Material.foreground.g, Material.foreground.b, 0.05)
    // Only the top corners are round: the field below closes the editor.
    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: parent.radius
        color: parent.color
    }

    function selectionStart() { return field && field.touched ? field.selectionStart : -1 }
    function selectionEnd() { return field && field.touched ? field.selectionEnd : -1 }
    function apply(edit) {
        if (!field || !edit || edit.text === undefined)
            return
        field.text = edit.text
        field.cursorPosition = edit.cursor
        field.touched = true
        field.forceActiveFocus()
    }
    function wrap(before, after, placeholder) {
        apply(MarkdownEdits.wrap(field.text, selectionStart(), selectionEnd(), before, after, placeholder))
    }
    function prefix(mark) {
        apply(MarkdownEdits.prefix(field.text, selectionStart(), selectionEnd(), mark))
    }
    function bold() { wrap("**", "**", qsTr("tFORMAT_BOLD")) }
    function italic() { wrap("*", "*", qsTr("tFORMAT_ITALIC")) }
    function divider() { apply(MarkdownEdits.divider(field.text, selectionStart(), selectionEnd())) }
    function openLinkDialog() {
        Dialogs.open(linkDialog, toolbar, {start: selectionStart(), end: selectionEnd()})
    }

    Flickable {
        anchors.fill: parent
        anchors.leftMargin: 4
        anchors.rightMargin: 4
        contentWidth: buttons.implicitWidth
        flickableDirection: Flickable.HorizontalFlick
        clip: true
        Row {
            id: buttons
            height: parent.height
            Repeater {
                model: [
                    {name: "mdBold", icon: "format_bold", tip: "tFORMAT_BOLD"},
                    {name: "mdItalic", icon: "format_italic", tip: "tFORMAT_ITALIC"},
                    {name: "mdHeading", icon: "title", tip: "tFORMAT_HEADING"},
                    {name: "mdList", icon: "format_list_bulleted", tip: "tFORMAT_LIST"},
                    {name: "mdQuote", icon: "format_quote", tip: "tFORMAT_QUOTE"},
                    {name: "mdCode", icon: "code", tip: "tFORMAT_CODE"},
                    {name: "mdLink", icon: "link", tip: "tFORMAT_LINK"},
                    {name: "mdDivider", icon: "horizontal_rule", tip: "tFORMAT_DIVIDER"}
                ]
                ToolButton {
                    required property var modelData
                    objectName: modelData.name
                    anchors.verticalCenter: parent.verticalCenter
                    enabled: toolbar.enabledButtons
                    focusPolicy: Qt.NoFocus
                    text: modelData.icon
                    font.family: "Material Icons"
                    font.capitalization: Font.MixedCase
                    font.pixelSize: 20
                    ToolTip.visible: hovered
                    ToolTip.delay: 500
                    ToolTip.text: qsTr(modelData.tip)
                    onClicked: {
                        switch (modelData.name) {
                        case "mdBold": toolbar.bold(); break
                        case "mdItalic": toolbar.italic(); break
                        case "mdHeading": toolbar.prefix("## "); break
                        case "mdList": toolbar.prefix("- "); break
                        case "mdQuote": toolbar.prefix("> "); break
                        case "mdCode": toolbar.wrap("`", "`", qsTr("tFORMAT_CODE")); break
                        case "mdLink": toolbar.openLinkDialog(); break
                        case "mdDivider": toolbar.divider(); break
                        }
                    }
                }
            }
        }
    }

    Component {
        id: linkDialog
        Dialog {
            id: dialog
            objectName: "markdownLinkDialog"
            property int start: -1
            property int end: -1
            modal: true
            anchors.centerIn: Overlay.overlay
            width: Math.min(Overlay.overlay ? Overlay.overlay.width - 32 : 360, 360)
            title: qsTr("tFORMAT_LINK")
            closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
            onOpened: linkText.forceActiveFocus()
            contentItem: ColumnLayout {
                spacing: 8
                TextField {
                    id: linkText
                    objectName: "markdownLinkText"
                    Layout.fillWidth: true
                    placeholderText: qsTr("tFORMAT_LINK_TEXT")
                }
                TextField {
                    id: address
                    objectName: "markdownLinkAddress"
                    Layout.fillWidth: true
                    placeholderText: "https://…"
                    inputMethodHints: Qt.ImhUrlCharactersOnly | Qt.ImhNoAutoUppercase
                }
            }
            footer: DialogButtonBox {
                Button {
                    objectName: "markdownLinkCancel"
                    text: qsTr("cancel")
                    flat: true
                    DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
                }
                Button {
                    objectName: "markdownLinkConfirm"
                    text: qsTr("tFORMAT_LINK")
                    highlighted: true
                    DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole
                }
            }
            onAccepted: {
                const edit = MarkdownEdits.link(toolbar.field.text, dialog.start, dialog.end, linkText.text, address.text)
                if (edit.text !== undefined)
                    toolbar.apply(edit)
            }
        }
    }
}
