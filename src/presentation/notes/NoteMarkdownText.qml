// A note's Markdown as read-only rich text in the note look (16 px paragraphs, accent links,
// quotes beside a bar, monospace code), its table emoji drawn from the emoji font. A tapped
// link is handed on; the text is never selected.
import QtQuick
import QtQuick.Controls.Material
import Hortana.Notes

Item {
    id: block

    property string markdown
    signal linkActivated(string link)
    // A tap beside the links.
    signal tapped()

    implicitHeight: rendered.implicitHeight


    Repeater {
        model: style.quoteBars
        Rectangle {
            required property var modelData
            y: modelData.y
            width: 3
            height: modelData.height
            color: block.Material.primary
        }
    }
    TextEdit {
        id: rendered
        objectName: "noteMarkdownText"
        width: block.width
        readOnly: true
        selectByMouse: false
        activeFocusOnPress: false
        textFormat: TextEdit.MarkdownText
        wrapMode: TextEdit.Wrap
        color: block.Material.foreground
        text: MarkdownEdits.previewMarkdown(block.markdown)
        onTextChanged: Qt.callLater(style.apply)
        onLinkActivated: link => block.linkActivated(link)

        TapHandler {
            onTapped: eventPoint => {
                if (rendered.linkAt(eventPoint.position.x, eventPoint.position.y) === "")
                    block.tapped()
            }
        }
        HoverHandler {
            cursorShape: rendered.hoveredLink !== "" ? Qt.PointingHandCursor : Qt.ArrowCursor
        }
    }
    NotePreviewStyle {
        id: style
        document: rendered.textDocument
        accent: block.Material.primary
    }
}
