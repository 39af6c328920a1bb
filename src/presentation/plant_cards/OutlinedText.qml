// Text with a four-shadow outline (offsets ±offset on both axes), drawn once into a
// texture so a card of many labels stays cheap to redraw.
import QtQuick
import Hortana.Core
import Hortana.PlantCards

Item {
    id: root

    property string text
    property color color: "white"
    property color outlineColor: "black"
    property real offset: 1.5
    property real blur: 0
    property real outlineOpacity: 1
    // One shadow under the text instead of the four around it.
    property bool singleShadow: false
    property alias font: label.font
    property alias horizontalAlignment: label.horizontalAlignment
    property alias verticalAlignment: label.verticalAlignment
    property alias wrapMode: label.wrapMode
    property alias maximumLineCount: label.maximumLineCount
    property alias fontSizeMode: label.fontSizeMode
    property alias minimumPixelSize: label.minimumPixelSize
    property alias elide: label.elide
    property string tooltip
    readonly property alias truncated: label.truncated

    implicitWidth: label.implicitWidth + 2 * offset
    implicitHeight: label.implicitHeight + 2 * offset
    layer.enabled: true
    layer.smooth: true

    // The shadows' places around the text; none where the outline is transparent (a label
    // without one), whose copies would draw nothing.
    readonly property bool outlineShown: root.outlineColor.a > 0 && root.outlineOpacity > 0
    readonly property var shadowOffsets: !root.outlineShown ? []
        : root.singleShadow ? [[0, 0]] : [[-1, -1], [1, -1], [1, 1], [-1, 1]]

    // The text in the outline colour, laid out as the label is.
    component ShadowText: Text {
        objectName: "outlinedTextCopy"
        width: label.width
        height: label.height
        text: label.text
        textFormat: Text.PlainText
        font: label.font
        fontSizeMode: label.fontSizeMode
        minimumPixelSize: label.minimumPixelSize
        horizontalAlignment: label.horizontalAlignment
        verticalAlignment: label.verticalAlignment
        wrapMode: label.wrapMode
        maximumLineCount: label.maximumLineCount
        elide: label.elide
        color: root.outlineColor
    }

    // Sharp shadows: a copy of the text at each place.
    Repeater {
        model: root.blur > 0 ? [] : root.shadowOffsets
        delegate: ShadowText {
            required property var modelData
            x: modelData[0] * root.offset
            y: modelData[1] * root.offset
            opacity: root.outlineOpacity
        }
    }
    // Soft shadows: the text blurred once into one texture and that one picture drawn at each
    // place, filtered where a place falls between pixels as the blur itself would be. Drawing
    // the texture costs no render pass of its own, and the texture is shared by every label of
    // the window blurred alike: a software renderer pays most per pass, and a card of many
    // labels made several passes per label for each new card.
    SharedLayer {
        id: softShadow
        objectName: "outlinedTextShadow"
        source: Qt.resolvedUrl("BlurredTextLayer.qml")
        properties: root.blur > 0 && root.outlineShown ? {
            width: label.width, height: label.height, text: label.text, font: label.font,
            color: root.outlineColor, blur: root.blur, fontSizeMode: label.fontSizeMode,
            minimumPixelSize: label.minimumPixelSize, horizontalAlignment: label.horizontalAlignment,
            verticalAlignment: label.verticalAlignment, wrapMode: label.wrapMode,
            maximumLineCount: label.maximumLineCount, elide: label.elide
        } : ({})
    }
    Repeater {
        model: root.blur > 0 ? root.shadowOffsets : []
        delegate: ShaderEffect {
            objectName: "outlinedTextShadowPicture"
            required property var modelData
            readonly property Item source: softShadow.item
            visible: source !== null
            x: modelData[0] * root.offset
            y: modelData[1] * root.offset
            width: label.width
            height: label.height
            opacity: root.outlineOpacity
        }
    }
    Text {
        id: label
        objectName: "outlinedTextLabel"
        anchors.fill: parent
        text: root.text
        textFormat: Text.PlainText
        color: root.color
    }
    // Made with the first tooltip text: a card's labels have none, their element shows its own.
    property QtObject hoverTip: null
    onTooltipChanged: hoverTip = HoverToolTips.attach(root, hoverTip, () => root.tooltip)
    Component.onCompleted: hoverTip = HoverToolTips.attach(root, hoverTip, () => root.tooltip)
}
