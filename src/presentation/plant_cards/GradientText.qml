// Text painted with a linear gradient (left to right, or top to bottom when vertical).
// Fewer than two colours, as every zone band: one fills the text, none leaves it transparent.
import QtQuick
import Qt5Compat.GraphicalEffects
import Hortana.PlantCards

Item {
    id: root

    property string text
    property var colors: []
    property bool vertical: false
    property alias font: label.font
    property alias horizontalAlignment: label.horizontalAlignment
    property alias fontSizeMode: label.fontSizeMode
    property alias minimumPixelSize: label.minimumPixelSize

    implicitWidth: label.implicitWidth
    implicitHeight: label.implicitHeight

    Text {
        id: label
        objectName: "gradientTextLabel"
        anchors.fill: parent
        text: root.text
        textFormat: Text.PlainText
        visible: root.colors.length < 2
        // Hidden under two or more colours, the text is the mask's shape: its glyphs must be
        // opaque there, or the mask lets none of the band through.
        color: root.colors.length === 1 ? root.colors[0] : root.colors.length > 1 ? "black" : "transparent"
    }
    ColorBand {
        id: band
        anchors.fill: parent
        visible: false
        from: root.vertical ? "top" : "left"
        colors: root.colors
        // A painted item hands the mask its texture only through a layer; without one the
        // mask draws nothing and the text stays in its outline's colour. Always on: the mask
        // takes its source's texture once, so a layer switched on later (colours set after the
        // text was made) never reached it.
        layer.enabled: true
    }
    OpacityMask {
        anchors.fill: parent
        visible: root.colors.length >= 2
        source: band
        maskSource: label
    }
}
