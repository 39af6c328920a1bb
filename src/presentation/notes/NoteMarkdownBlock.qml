// A note's text as Markdown; a long text (over 150 characters or four lines) shows its first
// 130 px under a fading band until it is opened, by a tap on it or on the round button below.
// The page keeps whether it is open, so a refreshed note stays as it was.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Hortana.Notes

Column {
    id: block
    objectName: "noteMarkdownBlock"

    property string text
    property bool longText: false
    property bool expanded: false
    readonly property bool collapsed: longText && !expanded
    readonly property int collapsedHeight: 130
    readonly property int fadeHeight: 44

    // Only the reader's own toggles animate, not the first layout of a page.
    property bool animated: false

    signal toggled()
    signal linkActivated(string link)

    function toggle() {
        animated = true
        toggled()
    }

    spacing: 8

    Item {
        id: frame
        objectName: "noteMarkdownFrame"
        width: block.width
        height: block.collapsed ? Math.min(block.collapsedHeight, markdown.implicitHeight) : markdown.implicitHeight
        clip: true
        Behavior on height {
            enabled: block.animated
            NumberAnimation { duration: 300; easing.type: Easing.InOutQuad }
        }

        NoteMarkdownText {
            id: markdown
            width: frame.width
            markdown: block.text
            onLinkActivated: link => block.linkActivated(link)
            // The whole text opens and closes a long one; its links only open themselves.
            onTapped: if (block.longText) block.toggle()
        }
        Rectangle {
            objectName: "noteMarkdownFade"
            visible: block.collapsed && markdown.implicitHeight > block.collapsedHeight
            anchors.bottom: parent.bottom
            width: parent.width
            height: block.fadeHeight
            // Drawn only: taps reach the text beneath.
            enabled: false
            gradient: Gradient {
                GradientStop { position: 0; color: Qt.rgba(block.Material.background.r, block.Material.background.g,
                                                            block.Material.background.b, 0) }
                GradientStop { position: 1; color: block.Material.background }
            }
        }
    }
    RoundButton {
        objectName: "noteMarkdownToggle"
        visible: block.longText
        anchors.horizontalCenter: parent.horizontalCenter
        highlighted: true
        text: block.expanded ? "expand_less" : "expand_more"
        font.family: "Material Icons"
        font.capitalization: Font.MixedCase
        font.pixelSize: 22
        onClicked: block.toggle()
    }
}
