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
    // "sharp" (copies of the text), "soft" (a blurred picture of it) or "" (no outline).
    readonly property string shadowKind: !outlineShown ? "" : blur > 0 ? "soft" : "sharp"

    // Under the text, made once the label is complete and again when the outline's kind changes
    // (see OutlineShadows).
    property Item shadows: null
    property bool shadowsFollow: false
    onShadowKindChanged: if (shadowsFollow) shadows = OutlineShadows.follow(root, label, shadows)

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
    Component.onCompleted: {
        shadowsFollow = true
        shadows = OutlineShadows.follow(root, label, shadows)
        if (tooltip !== "")
            hoverTip = HoverToolTips.attach(root, hoverTip, () => root.tooltip)
    }
}
