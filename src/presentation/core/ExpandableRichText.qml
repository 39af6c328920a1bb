// A long text cut at its first paragraph or at a character limit, with a link
// to show more or less; plant-part words are printed in bold.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Hortana.Core

Item {
    id: root

    property string text
    property int maxChars: 300
    property int fontSize: 14
    // Selectable text (with the system's context menu) or plain rich text.
    property bool selectable: false
    property bool expanded: false

    // The translated plant-part words, in this order.
    readonly property var keywords: [qsTr("tFRUIT"), qsTr("tSEED"), qsTr("tLEAVES"), qsTr("tBARK"), qsTr("tSAP"),
        qsTr("tBUD"), qsTr("tSHOOTS"), qsTr("tPOD"), qsTr("tROOT"), qsTr("tFLOWER"), qsTr("tWOOD")]
    readonly property var form: ViewText.expandableForm(text, maxChars, expanded)
    readonly property string shownText: form.shown
    readonly property bool expandable: form.expandable
    readonly property string richText: ViewText.highlightKeywords(shownText, keywords)

    implicitWidth: 400
    implicitHeight: text.length === 0 ? 0 : column.implicitHeight

    Column {
        id: column
        width: root.width
        visible: root.text.length > 0
        spacing: 4

        Text {
            objectName: "expandableRichText"
            visible: !root.selectable
            width: parent.width
            textFormat: Text.RichText
            wrapMode: Text.Wrap
            font.pixelSize: root.fontSize
            color: Material.foreground
            text: root.richText
        }

        TextEdit {
            objectName: "expandableSelectableText"
            visible: root.selectable
            width: parent.width
            readOnly: true
            selectByMouse: true
            textFormat: TextEdit.RichText
            wrapMode: TextEdit.Wrap
            font.pixelSize: root.fontSize
            color: Material.foreground
            text: root.richText
        }

        Label {
            objectName: "expandableLink"
            visible: root.expandable
            anchors.right: parent.right
            text: root.expanded ? qsTr("tSHOW_LESS") : qsTr("tSHOW_MORE")
            font.pixelSize: 12
            font.underline: true
            color: Material.foreground

            TapHandler {
                onTapped: root.expanded = !root.expanded
            }
        }
    }
}
