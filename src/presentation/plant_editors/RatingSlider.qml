// One rating of a plant (edibility, medicine, other uses, overall) under its own header: the
// whole rating left, the slider in whole steps and the rating's picture right. The value is
// reported once, when the handle is let go (or moved by a key).
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core
import Hortana.PlantEditors
import Hortana.Search as Search

Search.SearchFormTile {
    id: root
    objectName: "ratingSlider"

    property real value: 0
    property real min: 0
    property real max: 9
    // The header's `labelKey` names the rating; its tooltip key is that followed by "_TOOLTIP".
    property string iconAsset
    signal edited(real value)

    tooltipKey: labelKey + "_TOOLTIP"

    RowLayout {
        width: parent.width
        spacing: 0
        Label {
            objectName: root.objectName + "Value"
            Layout.preferredWidth: 30
            horizontalAlignment: Text.AlignHCenter
            text: String(Math.floor(root.value))
        }
        Slider {
            id: slider
            objectName: root.objectName + "Slider"
            Layout.fillWidth: true
            from: root.min
            to: Math.max(root.min, root.max)
            stepSize: 1
            snapMode: Slider.SnapAlways
            focusPolicy: Qt.StrongFocus
            readonly property color accent: Material.accentColor
            readonly property color ink: Material.theme === Material.Dark ? Qt.lighter(Material.primary, 1.8)
                                                                          : Qt.darker(Material.primary, 2.2)
            function show() {
                if (!pressed)
                    value = Math.min(to, Math.max(from, root.value))
            }
            Component.onCompleted: show()
            Connections {
                target: root
                function onValueChanged() { slider.show() }
            }
            function report() {
                root.edited(Math.min(to, Math.max(from, Math.round((value - from) / stepSize) * stepSize + from)))
            }
            onPressedChanged: if (!pressed) report()
            onMoved: if (!pressed) report()

            background: Item {
                x: slider.leftPadding
                y: slider.topPadding + slider.availableHeight / 2 - height / 2
                width: slider.availableWidth
                height: 5
                Rectangle {
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width
                    height: 3
                    radius: 5
                    color: slider.ink
                }
                Rectangle {
                    objectName: root.objectName + "Selected"
                    width: slider.visualPosition * parent.width
                    height: 5
                    radius: 5
                    color: Qt.rgba(slider.accent.r, slider.accent.g, slider.accent.b, 0.6)
                }
            }
            handle: Rectangle {
                objectName: root.objectName + "Handle"
                x: slider.leftPadding + slider.visualPosition * slider.availableWidth - width / 2
                y: slider.topPadding + slider.availableHeight / 2 - height / 2
                width: 22
                height: 22
                radius: 11
                color: slider.accent
                border.width: slider.visualFocus ? 2 : 0
                border.color: slider.Material.foreground
                ToolTip.visible: slider.pressed
                ToolTip.text: String(Math.round(slider.value))
            }
        }
        SafeAssetImage {
            Layout.preferredWidth: 35
            Layout.preferredHeight: 35
            fit: Image.PreserveAspectFit
            path: root.iconAsset
        }
    }
}
