// A text's soft glows, one blur per radius in one colour, drawn once into one texture for
// every card label of a window glowing alike (see SharedLayer): the glows reach `reach`
// beyond the label on every side, the text lying `offset` inside the label as its outlined
// copy does.
import QtQuick
import Qt5Compat.GraphicalEffects

Item {
    id: root

    property real labelWidth
    property real labelHeight
    property real reach
    property real offset
    property var glows: []
    property string text
    property font font
    property color color
    property int fontSizeMode
    property int minimumPixelSize
    property int horizontalAlignment
    property int verticalAlignment
    property int wrapMode
    property int maximumLineCount
    property int elide

    width: labelWidth + 2 * reach
    height: labelHeight + 2 * reach
    // Drawn into its texture only: each glow is a layer effect, which a hidden item would
    // not draw.
    opacity: 0
    layer.enabled: true

    Repeater {
        model: root.glows
        delegate: Text {
            required property var modelData
            objectName: "cardTextGlow"
            x: root.reach + root.offset
            y: root.reach + root.offset
            width: root.labelWidth - 2 * root.offset
            height: root.labelHeight - 2 * root.offset
            text: root.text
            textFormat: Text.PlainText
            font: root.font
            color: root.color
            horizontalAlignment: root.horizontalAlignment
            verticalAlignment: root.verticalAlignment
            wrapMode: root.wrapMode
            maximumLineCount: root.maximumLineCount
            fontSizeMode: root.fontSizeMode
            minimumPixelSize: root.minimumPixelSize
            elide: root.elide
            layer.enabled: true
            layer.effect: FastBlur { radius: modelData; transparentBorder: true }
        }
    }
}
