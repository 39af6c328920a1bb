// Text over four copies of itself shifted by `offset` in the outline colour, softened by
// `blur`: readable on any picture.
import QtQuick
import QtQuick.Controls
import Qt5Compat.GraphicalEffects

Item {
    id: root

    property alias text: face.text
    property alias font: face.font
    property alias color: face.color
    property alias horizontalAlignment: face.horizontalAlignment
    property alias elide: face.elide
    property alias fontSizeMode: face.fontSizeMode
    property alias minimumPixelSize: face.minimumPixelSize
    property color outlineColor: "black"
    property real outlineOpacity: 1
    property real offset: 1
    property real blur: 1
    property bool underline: false
    property color underlineColor: face.color
    property real underlineThickness: 2
    readonly property real paintedWidth: face.paintedWidth
    readonly property real paintedHeight: face.paintedHeight

    implicitWidth: face.implicitWidth
    implicitHeight: face.implicitHeight

    Item {
        id: shadows
        anchors.fill: parent
        opacity: root.outlineOpacity
        layer.enabled: root.blur > 1
        layer.effect: FastBlur { radius: root.blur }
        Repeater {
            model: [[-1, -1], [1, -1], [1, 1], [-1, 1]]
            Label {
                x: modelData[0] * root.offset
                y: modelData[1] * root.offset
                width: root.width
                height: root.height
                text: face.text
                font: face.font
                color: root.outlineColor
                horizontalAlignment: face.horizontalAlignment
                verticalAlignment: face.verticalAlignment
                elide: face.elide
                fontSizeMode: face.fontSizeMode
                minimumPixelSize: face.minimumPixelSize
            }
        }
    }
    Label {
        id: face
        objectName: "outlinedFace"
        anchors.fill: parent
        verticalAlignment: Text.AlignVCenter
        maximumLineCount: 1
    }
    Rectangle {
        visible: root.underline
        color: root.underlineColor
        height: root.underlineThickness
        width: Math.min(face.paintedWidth, root.width)
        x: face.horizontalAlignment === Text.AlignHCenter ? (root.width - width) / 2 : 0
        y: (root.height + face.paintedHeight) / 2
    }
}
