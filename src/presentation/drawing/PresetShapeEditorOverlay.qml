// The preset shape editor over the whole garden map: the shape with a handle on every
// corner (scale or turn) and one on the centre (move), and the card with its name, mode,
// size or angle, opacity, colour and the save. Gestures elsewhere still move the map.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import QtQuick.Shapes
import Hortana.Map
import Hortana.Drawing

Item {
    id: root
    objectName: "presetShapeEditor"

    property alias map: editor.map
    property alias typeName: editor.typeName
    property alias edges: editor.edges
    property alias params: editor.params
    property alias centerLatitude: editor.centerLatitude
    property alias centerLongitude: editor.centerLongitude
    readonly property alias editor: editor
    signal cancelRequested()

    PresetShapeEditorState {
        id: editor
    }

    Shape {
        id: shape
        objectName: "presetShapePath"
        anchors.fill: parent
        visible: editor.screenPoints.length >= 3
        ShapePath {
            fillColor: Qt.rgba(editor.color.r, editor.color.g, editor.color.b, editor.opacity * 0.5)
            strokeColor: Qt.rgba(editor.color.r, editor.color.g, editor.color.b, editor.opacity)
            strokeWidth: editor.strokeWidth
            joinStyle: ShapePath.RoundJoin
            PathPolyline {
                path: editor.screenPoints.length >= 3 ? editor.screenPoints.concat([editor.screenPoints[0]]) : []
            }
        }
    }

    // By count: a drag's handle must live through the redraws it causes.
    Repeater {
        model: editor.screenPoints.length
        delegate: Rectangle {
            id: corner
            required property int index
            readonly property point vertex: editor.screenPoints[index] !== undefined ? editor.screenPoints[index] : Qt.point(0, 0)
            objectName: "presetCorner_" + index
            x: vertex.x - 13
            y: vertex.y - 13
            width: 26
            height: 26
            radius: 4
            color: editor.mode === "rotate" ? "#FB8C00" : "#039BE5"
            border.width: 2
            border.color: "white"
            layer.enabled: true
            Text {
                anchors.centerIn: parent
                text: editor.mode === "rotate" ? "rotate_right" : "open_in_full"
                font.family: "Material Icons"
                font.pixelSize: 16
                color: "white"
            }
            MouseArea {
                anchors.fill: parent
                preventStealing: true
                onPressed: mouse => {
                    const p = mapToItem(root, mouse.x, mouse.y)
                    editor.cornerPanStart(p.x, p.y)
                }
                onPositionChanged: mouse => {
                    const p = mapToItem(root, mouse.x, mouse.y)
                    editor.cornerPanUpdate(p.x, p.y)
                }
            }
        }
    }

    Rectangle {
        objectName: "presetCenter"
        x: editor.centerPoint.x - 13
        y: editor.centerPoint.y - 13
        width: 26
        height: 26
        radius: 13
        color: "#E53935"
        border.width: 2
        border.color: "white"
        Text {
            anchors.centerIn: parent
            text: "open_with"
            font.family: "Material Icons"
            font.pixelSize: 16
            color: "white"
        }
        MouseArea {
            anchors.fill: parent
            preventStealing: true
            onPressed: mouse => {
                const p = mapToItem(root, mouse.x, mouse.y)
                editor.centerPanStart(p.x, p.y)
            }
            onPositionChanged: mouse => {
                const p = mapToItem(root, mouse.x, mouse.y)
                editor.centerPanUpdate(p.x, p.y)
            }
        }
    }

    Pane {
        id: card
        objectName: "presetShapeCard"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 24
        width: Math.min(380, root.width - 32)
        padding: 14
        Material.elevation: 12
        background: Rectangle {
            radius: 18
            color: card.Material.backgroundColor
            layer.enabled: true
        }

        ColumnLayout {
            anchors.left: parent.left
            anchors.right: parent.right
            spacing: 4

            RowLayout {
                Layout.fillWidth: true
                TextField {
                    id: nameField
                    objectName: "presetName"
                    Layout.fillWidth: true
                    placeholderText: qsTr("tNAME")
                    text: editor.title
                    background: Item {}
                    onTextEdited: editor.title = text
                }
                ToolButton {
                    objectName: "presetClose"
                    text: "close"
                    font.family: "Material Icons"
                    font.pixelSize: 20
                    // The style's upper-case buttons would spell the icon's name out.
                    font.capitalization: Font.MixedCase
                    ToolTip.visible: hovered
                    ToolTip.text: qsTr("tCANCEL")
                    onClicked: root.cancelRequested()
                }
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 8
                Glyph { text: "swap_horiz" }
                Repeater {
                    model: [{mode: "scale", key: "tSCALE", icon: "open_in_full"},
                            {mode: "rotate", key: "tROTATE", icon: "rotate_right"}]
                    delegate: Button {
                        required property var modelData
                        objectName: "presetMode_" + modelData.mode
                        Layout.fillWidth: true
                        checkable: true
                        checked: editor.mode === modelData.mode
                        flat: !checked
                        highlighted: checked
                        text: qsTr(modelData.key)
                        onClicked: editor.mode = modelData.mode
                    }
                }
            }
            RowLayout {
                Layout.fillWidth: true
                visible: editor.mode === "scale" && editor.canScaleNonProportional
                Glyph { text: editor.proportional ? "link" : "link_off" }
                Label {
                    Layout.fillWidth: true
                    text: qsTr("tPROPORTIONAL")
                }
                Switch {
                    objectName: "presetProportional"
                    checked: editor.proportional
                    onToggled: editor.proportional = checked
                }
            }
            RowLayout {
                Layout.fillWidth: true
                visible: editor.mode === "scale"
                Glyph { text: "zoom_out_map" }
                Slider {
                    objectName: "presetScaleSlider"
                    Layout.fillWidth: true
                    from: 0.2
                    to: 5.0
                    value: editor.scaleSliderValue
                    onMoved: editor.setScale(value)
                }
                Label {
                    objectName: "presetScaleLabel"
                    Layout.preferredWidth: 48
                    horizontalAlignment: Text.AlignRight
                    text: editor.scaleLabel
                }
            }
            RowLayout {
                Layout.fillWidth: true
                visible: editor.mode === "rotate"
                Glyph { text: "rotate_right" }
                Slider {
                    objectName: "presetRotationSlider"
                    Layout.fillWidth: true
                    from: -180
                    to: 180
                    value: editor.rotationSliderValue
                    onMoved: editor.setRotationDegrees(value)
                }
                Label {
                    objectName: "presetRotationLabel"
                    Layout.preferredWidth: 48
                    horizontalAlignment: Text.AlignRight
                    text: editor.rotationLabel
                }
            }
            RowLayout {
                Layout.fillWidth: true
                Glyph { text: "opacity" }
                Slider {
                    objectName: "presetOpacitySlider"
                    Layout.fillWidth: true
                    from: 0.05
                    to: 1.0
                    value: editor.opacity
                    onMoved: editor.opacity = value
                }
                Label {
                    objectName: "presetOpacityLabel"
                    Layout.preferredWidth: 48
                    horizontalAlignment: Text.AlignRight
                    text: editor.opacityLabel
                }
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 6
                Glyph { text: "palette" }
                Flow {
                    Layout.fillWidth: true
                    spacing: 6
                    Repeater {
                        model: editor.swatches
                        delegate: Rectangle {
                            required property var modelData
                            required property int index
                            objectName: "presetSwatch_" + index
                            width: 22
                            height: 22
                            radius: 11
                            color: modelData.color
                            border.width: modelData.current ? 3 : 1
                            border.color: modelData.current ? "white" : "#9E9E9E"
                            // The white ring needs a rim to show on a light card.
                            Rectangle {
                                visible: parent.modelData.current
                                anchors.fill: parent
                                anchors.margins: -1
                                radius: width / 2
                                color: "transparent"
                                border.width: 1
                                border.color: "#757575"
                            }
                            TapHandler {
                                onTapped: editor.color = parent.modelData.color
                            }
                        }
                    }
                }
            }
            RowLayout {
                Layout.fillWidth: true
                Item { Layout.fillWidth: true }
                Button {
                    objectName: "presetEditorCancel"
                    text: qsTr("tCANCEL")
                    flat: true
                    onClicked: root.cancelRequested()
                }
                Button {
                    objectName: "presetSave"
                    text: qsTr("tSAVE")
                    highlighted: true
                    enabled: !editor.saving
                    onClicked: editor.save()
                }
            }
        }
    }

    // Material icons by name at the card's row size.
    component Glyph: Text {
        font.family: "Material Icons"
        font.pixelSize: 20
        color: root.Material.foreground
        opacity: 0.75
    }
}
