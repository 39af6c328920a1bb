// The colour dialog of the layer settings: a saturation and value area with hue and alpha
// sliders and the picked colour's RGB, HSV and HSL values; "apply" hands the colour back.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

Dialog {
    id: dialog
    objectName: "layerColorDialog"

    property color initialColor: "#607D8B"
    signal picked(color color)

    // Hue is kept apart: a grey or black colour has none of its own, and the area keeps its place.
    property real hue: initialColor.hsvHue >= 0 ? initialColor.hsvHue : 0
    property real saturation: initialColor.hsvSaturation
    property real value: initialColor.hsvValue
    property real alpha: initialColor.a
    readonly property color pickedColor: Qt.hsva(hue, saturation, value, alpha)
    readonly property int pickerWidth: 300

    modal: true
    anchors.centerIn: parent
    title: qsTr("tSELECT_COLOR")

    function percent(x) {
        return Math.round(Math.max(0, x) * 100)
    }
    function degrees(h) {
        return Math.round(Math.max(0, h) * 360)
    }

    ColumnLayout {
        spacing: 10

        Rectangle {
            id: area
            objectName: "colorArea"
            Layout.preferredWidth: dialog.pickerWidth
            Layout.preferredHeight: dialog.pickerWidth * 0.7
            color: Qt.hsva(dialog.hue, 1, 1, 1)
            Rectangle {
                anchors.fill: parent
                gradient: Gradient {
                    orientation: Gradient.Horizontal
                    GradientStop { position: 0; color: "white" }
                    GradientStop { position: 1; color: "transparent" }
                }
            }
            Rectangle {
                anchors.fill: parent
                gradient: Gradient {
                    GradientStop { position: 0; color: "transparent" }
                    GradientStop { position: 1; color: "black" }
                }
            }
            Rectangle {
                objectName: "colorThumb"
                width: 20
                height: 20
                radius: 10
                x: dialog.saturation * area.width - width / 2
                y: (1 - dialog.value) * area.height - height / 2
                color: dialog.pickedColor
                border.color: "white"
                border.width: 2
            }
            MouseArea {
                anchors.fill: parent
                function pick(mouse) {
                    dialog.saturation = Math.min(1, Math.max(0, mouse.x / width))
                    dialog.value = 1 - Math.min(1, Math.max(0, mouse.y / height))
                }
                onPressed: mouse => pick(mouse)
                onPositionChanged: mouse => pick(mouse)
            }
        }

        Slider {
            id: hueSlider
            objectName: "colorHue"
            Layout.preferredWidth: dialog.pickerWidth
            from: 0
            to: 1
            value: dialog.hue
            onMoved: dialog.hue = value
            background: Rectangle {
                x: hueSlider.leftPadding
                y: hueSlider.topPadding + hueSlider.availableHeight / 2 - height / 2
                width: hueSlider.availableWidth
                height: 10
                radius: 5
                gradient: Gradient {
                    orientation: Gradient.Horizontal
                    GradientStop { position: 0.0; color: "#FF0000" }
                    GradientStop { position: 0.17; color: "#FFFF00" }
                    GradientStop { position: 0.33; color: "#00FF00" }
                    GradientStop { position: 0.5; color: "#00FFFF" }
                    GradientStop { position: 0.67; color: "#0000FF" }
                    GradientStop { position: 0.83; color: "#FF00FF" }
                    GradientStop { position: 1.0; color: "#FF0000" }
                }
            }
        }

        Slider {
            id: alphaSlider
            objectName: "colorAlpha"
            Layout.preferredWidth: dialog.pickerWidth
            from: 0
            to: 1
            value: dialog.alpha
            onMoved: dialog.alpha = value
            background: Rectangle {
                x: alphaSlider.leftPadding
                y: alphaSlider.topPadding + alphaSlider.availableHeight / 2 - height / 2
                width: alphaSlider.availableWidth
                height: 10
                radius: 5
                color: "#E0E0E0"
                Rectangle {
                    anchors.fill: parent
                    radius: 5
                    gradient: Gradient {
                        orientation: Gradient.Horizontal
                        GradientStop { position: 0; color: "transparent" }
                        GradientStop { position: 1; color: Qt.hsva(dialog.hue, dialog.saturation, dialog.value, 1) }
                    }
                }
            }
        }

        RowLayout {
            spacing: 12
            Rectangle {
                objectName: "colorPreview"
                implicitWidth: 36
                implicitHeight: 36
                radius: 18
                color: dialog.pickedColor
                border.color: "#9E9E9E"
            }
            ColumnLayout {
                spacing: 2
                Label {
                    objectName: "colorRgb"
                    font.pixelSize: 12
                    text: "RGB: " + Math.round(dialog.pickedColor.r * 255) + ", " + Math.round(dialog.pickedColor.g * 255)
                          + ", " + Math.round(dialog.pickedColor.b * 255) + "  A: " + dialog.percent(dialog.alpha) + "%"
                }
                Label {
                    objectName: "colorHsv"
                    font.pixelSize: 12
                    text: "HSV: " + dialog.degrees(dialog.hue) + "°, " + dialog.percent(dialog.saturation) + "%, "
                          + dialog.percent(dialog.value) + "%"
                }
                Label {
                    objectName: "colorHsl"
                    font.pixelSize: 12
                    text: "HSL: " + dialog.degrees(dialog.hue) + "°, " + dialog.percent(dialog.pickedColor.hslSaturation)
                          + "%, " + dialog.percent(dialog.pickedColor.hslLightness) + "%"
                }
            }
        }
    }

    footer: DialogButtonBox {
        Button {
            objectName: "colorCancel"
            text: qsTr("tCANCEL")
            flat: true
            onClicked: dialog.close()
        }
        Button {
            objectName: "colorApply"
            text: qsTr("tAPPLY")
            highlighted: true
            onClicked: {
                dialog.picked(dialog.pickedColor)
                dialog.close()
            }
        }
    }
}
