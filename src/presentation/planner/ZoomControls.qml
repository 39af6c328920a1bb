// The canvas planner's zoom panel: a zoom-in button, a logarithmic slider turned a quarter
// turn (zoom 0.1 at the top, 10 at the bottom, 8 steps) and a zoom-out button. It shows
// the canvas's zoom and calls its zoom operations.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Qt5Compat.GraphicalEffects
import Hortana.Planner

Item {
    id: root
    objectName: "zoomControls"

    property GardenCanvasFix canvas: null

    implicitWidth: 36
    implicitHeight: panel.height

    RectangularGlow {
        anchors.fill: panel
        anchors.topMargin: 2
        anchors.bottomMargin: -2
        glowRadius: 4
        cornerRadius: 20 + glowRadius
        color: Qt.rgba(0, 0, 0, 0.1)
    }
    Rectangle {
        id: panel
        width: 36
        height: column.height
        radius: 20
        color: Qt.rgba(1, 1, 1, 0.8)
        Column {
            id: column
            ZoomButton {
                objectName: "zoomInButton"
                glyph: "add"
                upper: true
                onClicked: root.canvas.zoomIn()
            }
            Item {
                width: 36
                height: 120
                Slider {
                    id: slider
                    objectName: "zoomSlider"
                    anchors.centerIn: parent
                    width: 120
                    height: 36
                    rotation: 90
                    from: 0
                    to: 1
                    stepSize: 1 / 8
                    snapMode: Slider.SnapAlways
                    value: root.canvas ? root.canvas.zoomSliderValue : 0
                    onMoved: root.canvas.setZoomFromSlider(value)
                }
            }
            ZoomButton {
                objectName: "zoomOutButton"
                glyph: "remove"
                upper: false
                onClicked: root.canvas.zoomOut()
            }
        }
    }

    component ZoomButton: AbstractButton {
        id: button
        property string glyph
        property bool upper
        width: 36
        height: 36
        background: Item {
            clip: true
            Rectangle {
                width: parent.width
                height: parent.height + 20
                y: button.upper ? 0 : -20
                radius: 20
                color: button.pressed ? Qt.rgba(0, 0, 0, 0.12) : "transparent"
            }
        }
        contentItem: Label {
            text: button.glyph
            font.family: "Material Icons"
            font.pixelSize: 20
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
    }
}
