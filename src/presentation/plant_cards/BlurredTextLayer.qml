// A text in one colour blurred by a radius, drawn once into one texture for every label of a
// window that shows the same text the same way (see SharedLayer).
import QtQuick
import Qt5Compat.GraphicalEffects

Item {
    id: root

    property string text
    property font font
    property color color
    property real blur
    property int fontSizeMode
    property int minimumPixelSize
    property int horizontalAlignment
    property int verticalAlignment
    property int wrapMode
    property int maximumLineCount
    property int elide

    visible: false
    layer.enabled: true
    layer.smooth: true

    Text {
        id: shadowText
        anchors.fill: parent
        visible: false
        text: root.text
        textFormat: Text.PlainText
        font: root.font
        color: root.color
        fontSizeMode: root.fontSizeMode
        minimumPixelSize: root.minimumPixelSize
        horizontalAlignment: root.horizontalAlignment
        verticalAlignment: root.verticalAlignment
        wrapMode: root.wrapMode
        maximumLineCount: root.maximumLineCount
        elide: root.elide
    }
    FastBlur {
        anchors.fill: shadowText
        source: shadowText
        radius: root.blur
    }
}
