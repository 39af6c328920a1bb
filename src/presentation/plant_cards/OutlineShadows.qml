// The shadows of an outlined label, made once its outline shows and of the kind its blur asks
// for: a label without an outline (most of a mandala's and a cap front's labels) made two
// repeaters and a shared picture apiece that drew nothing.
pragma Singleton
import QtQuick
import Hortana.PlantCards

QtObject {
    readonly property url blurredText: Qt.resolvedUrl("BlurredTextLayer.qml")

    // Sharp shadows: a copy of the text in the outline colour at each place, laid out as the
    // label is.
    readonly property Component sharp: Component {
        Item {
            id: shadows
            required property Item outlined
            required property Item label
            readonly property string kind: "sharp"
            Repeater {
                model: shadows.outlined.shadowOffsets
                delegate: Text {
                    objectName: "outlinedTextCopy"
                    required property var modelData
                    x: modelData[0] * shadows.outlined.offset
                    y: modelData[1] * shadows.outlined.offset
                    width: shadows.label.width
                    height: shadows.label.height
                    opacity: shadows.outlined.outlineOpacity
                    text: shadows.label.text
                    textFormat: Text.PlainText
                    font: shadows.label.font
                    fontSizeMode: shadows.label.fontSizeMode
                    minimumPixelSize: shadows.label.minimumPixelSize
                    horizontalAlignment: shadows.label.horizontalAlignment
                    verticalAlignment: shadows.label.verticalAlignment
                    wrapMode: shadows.label.wrapMode
                    maximumLineCount: shadows.label.maximumLineCount
                    elide: shadows.label.elide
                    color: shadows.outlined.outlineColor
                }
            }
        }
    }

    // Soft shadows: the text blurred once into one texture and that one picture drawn at each
    // place, filtered where a place falls between pixels as the blur itself would be. Drawing
    // the texture costs no render pass of its own, and the texture is shared by every label of
    // the window blurred alike: a software renderer pays most per pass, and a card of many
    // labels made several passes per label for each new card.
    readonly property Component soft: Component {
        Item {
            id: shadows
            required property Item outlined
            required property Item label
            readonly property string kind: "soft"
            SharedLayer {
                id: softShadow
                objectName: "outlinedTextShadow"
                source: blurredText
                properties: shadows.outlined.blur > 0 && shadows.outlined.outlineShown ? {
                    width: shadows.label.width, height: shadows.label.height, text: shadows.label.text,
                    font: shadows.label.font, color: shadows.outlined.outlineColor, blur: shadows.outlined.blur,
                    fontSizeMode: shadows.label.fontSizeMode, minimumPixelSize: shadows.label.minimumPixelSize,
                    horizontalAlignment: shadows.label.horizontalAlignment,
                    verticalAlignment: shadows.label.verticalAlignment, wrapMode: shadows.label.wrapMode,
                    maximumLineCount: shadows.label.maximumLineCount, elide: shadows.label.elide
                } : ({})
            }
            Repeater {
                model: shadows.outlined.shadowOffsets
                delegate: ShaderEffect {
                    objectName: "outlinedTextShadowPicture"
                    required property var modelData
                    readonly property Item source: softShadow.item
                    visible: source !== null
                    x: modelData[0] * shadows.outlined.offset
                    y: modelData[1] * shadows.outlined.offset
                    width: shadows.label.width
                    height: shadows.label.height
                    opacity: shadows.outlined.outlineOpacity
                }
            }
        }
    }

    // The shadows `outlined` shows now, under its `label`: `made` when it is of the kind the
    // outline needs, else new ones (none without an outline), and `made` goes.
    function follow(outlined, label, made) {
        const kind = outlined.shadowKind
        if (made && made.kind === kind)
            return made
        if (made) {
            // Out of the label at once: it goes only once the event loop gets to it.
            made.parent = null
            made.destroy()
        }
        if (kind === "")
            return null
        return (kind === "soft" ? soft : sharp).createObject(outlined, {outlined: outlined, label: label, z: -1})
    }
}
