// A colour picker: a saturation and value area with hue and alpha sliders and the picked
// colour's RGB, HSV and HSL values. `edited` follows every change the user makes.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

ColumnLayout {
    id: picker
    objectName: "colorPicker"

    property color initialColor: "#607D8B"
    signal edited()

    // Hue is kept apart: a grey or black colour has none of its own, and the area keeps its place.
    property real hue: initialColor.hsvHue >= 0 ? initialColor.hsvHue : 0
    property real saturation: initialColor.hsvSaturation
    property real value: initialColor.hsvValue
    property real alpha: initialColor.a
    readonly property color pickedColor: Qt.hsva(hue, saturation, value, alpha)
    property int pickerWidth: 300

    spacing: 10

    function percent(x) {
        return Math.round(Math.max(0, x) * 100)
    }
    function degrees(h) {
        return Math.round(Math.max(0, h) * 360)
    }

    Rectangle {
        id: area
        objectName: "colorArea"
        Layout.preferredWidth: picker.pickerWidth
        Layout.preferredHeight: picker.pickerWidth * 0.7
        color: Qt.hsva(picker.hue, 1, 1, 1)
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
            x: picker.saturation * area.width - width / 2
            y: (1 - picker.value) * area.height - height / 2
            color: picker.pickedColor
            border.color: "white"
            border.width: 2
        }
        MouseArea {
            anchors.fill: parent
            function pick(mouse) {
                picker.saturation = Math.min(1, Math.max(0, mouse.x / width))
                picker.value = 1 - Math.min(1, Math.max(0, mouse.y / height))
                picker.edited()
            }
            onPressed: mouse => pick(mouse)
            onPositionChanged: mouse => pick(mouse)
        }
    }

    Slider {
        id: hueSlider
        objectName: "colorHue"
        Layout.preferredWidth: picker.pickerWidth
        from: 0
        to: 1
        value: picker.hue
        onMoved: { picker.hue = value; picker.edited() }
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
        Layout.preferredWidth: picker.pickerWidth
        from: 0
        to: 1
        value: picker.alpha
        onMoved: { picker.alpha = value; picker.edited() }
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
                    GradientStop { position: 1; color: Qt.hsva(picker.hue, picker.saturation, picker.value, 1) }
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
            color: picker.pickedColor
            border.color: "#9E9E9E"
        }
        ColumnLayout {
            spacing: 2
            Label {
                objectName: "colorRgb"
                font.pixelSize: 12
                text: "RGB: " + Math.round(picker.pickedColor.r * 255) + ", " + Math.round(picker.pickedColor.g * 255)
                      + ", " + Math.round(picker.pickedColor.b * 255) + "  A: " + picker.percent(picker.alpha) + "%"
            }
            Label {
                objectName: "colorHsv"
                font.pixelSize: 12
                text: "HSV: " + picker.degrees(picker.hue) + "°, " + picker.percent(picker.saturation) + "%, "
                      + picker.percent(picker.value) + "%"
            }
            Label {
                objectName: "colorHsl"
                font.pixelSize: 12
                text: "HSL: " + picker.degrees(picker.hue) + "°, " + picker.percent(picker.pickedColor.hslSaturation)
                      + "%, " + picker.percent(picker.pickedColor.hslLightness) + "%"
            }
        }
    }
}
