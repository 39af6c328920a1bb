// Text painted with a linear gradient (left to right, or top to bottom when vertical).
// Fewer than two colours: one fills the text, none leaves the default colour.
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
        anchors.fill: parent
        text: root.text
        textFormat: Text.PlainText
        visible: root.colors.length < 2
        color: root.colors.length === 1 ? root.colors[0] : "black"
    }
    ColorBand {
        id: band
        anchors.fill: parent
        visible: false
        from: root.vertical ? "top" : "left"
        colors: root.colors
        // A painted item hands the mask its texture only through a layer; without one the
        // mask draws nothing and the text stays in its outline's colour.
        layer.enabled: root.colors.length >= 2
    }
    OpacityMask {
        anchors.fill: parent
        visible: root.colors.length >= 2
        source: band
        maskSource: label
    }
}
