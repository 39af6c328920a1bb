// Places one drone photo by hand over the map: the picture, its selection frame, four
// corner handles (scale or rotate), the centre handle and the control panel. The map stays
// pannable under it; everything follows the map's camera. Nothing is stored until save.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import QtQuick.Shapes
import Hortana.Core
import Hortana.Map
import Hortana.Drone

Item {
    id: editor
    objectName: "droneEditor"

    required property MapView map
    // The layer's values (GardenDroneLayers.editorLayer) and its picture file ("" when missing).
    property var droneLayer: ({})
    property string picture
    // A translation key shown in the panel (a refused save).
    property string errorKey
    signal saveRequested(var values)
    signal cancelRequested()
    signal deleteRequested()

    readonly property alias editState: editState
    readonly property bool scaleMode: editState.mode === "scale"

    focus: true
    Keys.onEscapePressed: editor.cancelRequested()

    DroneEditorState {
        id: editState
        map: editor.map
        layer: editor.droneLayer
        picture: editor.picture
    }
    Component.onCompleted: {
        editState.start()
        editor.forceActiveFocus()
    }
    // Escape needs the focus also when the editor is placed after its creation.
    onParentChanged: if (parent) editor.forceActiveFocus()

    function save() {
        editor.saveRequested(editState.saveValues())
    }

    Image {
        id: pictureImage
        visible: false
        source: editState.pictureSource
        asynchronous: true
        cache: false
        smooth: true
        mipmap: true
    }
    DroneBrightnessFilter {
        objectName: "droneEditorPicture"
        enabled: false
        source: pictureImage
        visible: editState.sizeKnown && pictureImage.status === Image.Ready
        brightness: editState.brightness
        x: editState.centerX - width / 2
        y: editState.centerY - height / 2
        width: editState.boxWidth
        height: editState.boxHeight
        opacity: editState.opacity
        rotation: editState.angleDegrees
    }

    // The selection frame through the four corners: a dark line under white dashes of 8 with gaps of 6.
    Shape {
        id: frame
        objectName: "droneEditorFrame"
        anchors.fill: parent
        enabled: false
        visible: editState.corners.length === 4
        readonly property var ring: editState.corners.length === 4
            ? [editState.corners[0], editState.corners[1], editState.corners[2], editState.corners[3], editState.corners[0]]
            : []
        ShapePath {
            strokeColor: Qt.rgba(0, 0, 0, 0.45)
            strokeWidth: 4
            fillColor: "transparent"
            PathPolyline { path: frame.ring }
        }
        ShapePath {
            strokeColor: "white"
            strokeWidth: 2
            fillColor: "transparent"
            strokeStyle: ShapePath.DashLine
            // In units of the stroke width.
            dashPattern: [4, 3]
            PathPolyline { path: frame.ring }
        }
    }

    Repeater {
        model: editState.corners
        delegate: DroneCornerHandle {
            objectName: "droneCorner_" + index
            area: editor
            at: modelData
            color: editor.scaleMode ? "#4FC3F7" : "#FF9800"
            glyph: editor.scaleMode ? "open_in_full" : "rotate_right"
            tip: qsTr(editor.scaleMode ? "tDRONE_CORNER_SCALE_HINT" : "tDRONE_CORNER_ROTATE_HINT")
            onDragStarted: (x, y) => editState.beginCornerDrag(x, y)
            onDragMoved: (x, y) => editState.dragCornerTo(x, y)
        }
    }
    DroneCornerHandle {
        objectName: "droneCenter"
        visible: editState.sizeKnown
        area: editor
        at: Qt.point(editState.centerX, editState.centerY)
        radius: 14
        color: "#F44336"
        glyph: "open_with"
        tip: qsTr("tDRONE_MOVE_HINT")
        onDragStarted: (x, y) => editState.beginCenterDrag(x, y)
        onDragMoved: (x, y) => editState.dragCenterTo(x, y)
    }

    Component {
        id: confirmDelete
        ConfirmDeleteDialog {}
    }

    Pane {
        id: panel
        objectName: "droneEditorPanel"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 24
        width: Math.min(360, editor.width - 16)
        padding: 12
        Material.elevation: 6
        background: Rectangle { radius: 12; color: editor.Material.dialogColor }

        ColumnLayout {
            width: parent.width
            spacing: 2

            RowLayout {
                TextField {
                    id: titleField
                    objectName: "droneEditorTitle"
                    Layout.fillWidth: true
                    placeholderText: qsTr("tDRONE_IMAGE_EDITOR")
                    text: editState.title
                    background: null
                    font.pixelSize: 16
                    font.weight: Font.Medium
                    onTextEdited: editState.title = text
                    onAccepted: editor.save()
                    Keys.onEscapePressed: editor.cancelRequested()
                }
                ToolButton {
                    objectName: "droneEditorClose"
                    text: "close"
                    font.family: "Material Icons"
                    font.pixelSize: 20
                    font.capitalization: Font.MixedCase
                    ToolTip.visible: hovered
                    ToolTip.text: qsTr("tCANCEL")
                    onClicked: editor.cancelRequested()
                }
            }

            Label {
                objectName: "droneEditorNote"
                visible: editState.pictureFailed
                Layout.fillWidth: true
                wrapMode: Text.Wrap
                text: qsTr("tDRONE_PICTURE_MISSING")
                color: "#E65100"
            }
            Label {
                objectName: "droneEditorError"
                visible: editor.errorKey !== ""
                Layout.fillWidth: true
                wrapMode: Text.Wrap
                text: editor.errorKey !== "" ? qsTr(editor.errorKey) : ""
                color: "#D32F2F"
            }

            RowLayout {
                visible: editState.sizeKnown
                spacing: 4
                Repeater {
                    model: [{mode: "scale", key: "tSCALE", glyph: "open_in_full"},
                            {mode: "rotate", key: "tROTATE", glyph: "rotate_right"}]
                    delegate: Button {
                        objectName: "droneMode_" + modelData.mode
                        Layout.fillWidth: true
                        checkable: true
                        checked: editState.mode === modelData.mode
                        highlighted: checked
                        flat: !checked
                        text: qsTr(modelData.key)
                        icon.source: ""
                        onClicked: editState.mode = modelData.mode
                    }
                }
            }

            DroneEditorSliderRow {
                objectName: "droneScale"
                visible: editState.sizeKnown && editor.scaleMode
                Layout.fillWidth: true
                labelKey: "tSCALE"
                from: 0.2
                to: 5
                value: editState.scaleSliderValue
                valueText: editState.scaleLabel
                onMoved: v => editState.setScaleSlider(v)
            }
            DroneEditorSliderRow {
                objectName: "droneAngle"
                visible: editState.sizeKnown && !editor.scaleMode
                Layout.fillWidth: true
                labelKey: "tDRONE_ANGLE"
                from: -180
                to: 180
                value: editState.angleSliderValue
                valueText: editState.angleLabel
                onMoved: v => editState.setAngleSlider(v)
            }
            RowLayout {
                visible: editState.sizeKnown && editor.scaleMode
                Text {
                    text: editState.keepProportions ? "link" : "link_off"
                    font.family: "Material Icons"
                    font.pixelSize: 20
                    color: editor.Material.foreground
                }
                Label {
                    Layout.fillWidth: true
                    text: qsTr("tPROPORTIONAL")
                }
                Switch {
                    objectName: "droneProportional"
                    checked: editState.keepProportions
                    onToggled: editState.keepProportions = checked
                }
            }
            DroneEditorSliderRow {
                objectName: "droneOpacity"
                visible: editState.sizeKnown
                Layout.fillWidth: true
                labelKey: "tOPACITY"
                from: 0.05
                to: 1
                value: editState.opacity
                valueText: editState.opacityLabel
                onMoved: v => editState.setOpacityValue(v)
            }
            DroneEditorSliderRow {
                objectName: "droneBrightness"
                visible: editState.sizeKnown
                Layout.fillWidth: true
                labelKey: "tBRIGHTNESS"
                from: -1
                to: 1
                stepSize: 0.05
                value: editState.brightness
                valueText: editState.brightnessLabel
                onMoved: v => editState.setBrightnessValue(v)
            }
            RowLayout {
                visible: editState.sizeKnown
                spacing: 4
                Repeater {
                    model: [{color: "", key: "tMASK_NONE"}, {color: "black", key: "tMASK_BLACK"},
                            {color: "white", key: "tMASK_WHITE"}]
                    delegate: Button {
                        objectName: "droneMask_" + (modelData.color === "" ? "none" : modelData.color)
                        Layout.fillWidth: true
                        checkable: true
                        checked: editState.maskColor === modelData.color
                        highlighted: checked
                        flat: !checked
                        text: qsTr(modelData.key)
                        onClicked: editState.setMaskColorValue(modelData.color)
                    }
                }
            }
            DroneEditorSliderRow {
                objectName: "droneTolerance"
                visible: editState.sizeKnown && editState.maskColor !== ""
                Layout.fillWidth: true
                labelKey: "tMASK_TOLERANCE"
                from: 0
                to: 1
                value: editState.tolerance
                valueText: editState.toleranceLabel
                onMoved: v => editState.setToleranceValue(v)
                onReleased: editState.toleranceReleased()
            }

            RowLayout {
                Layout.topMargin: 4
                ToolButton {
                    objectName: "droneEditorDelete"
                    text: "delete"
                    font.family: "Material Icons"
                    font.pixelSize: 22
                    font.capitalization: Font.MixedCase
                    Material.foreground: Material.color(Material.Red)
                    ToolTip.visible: hovered
                    ToolTip.text: qsTr("tDELETE")
                    onClicked: {
                        const dialog = Dialogs.open(confirmDelete, editor, {
                            title: qsTr("tDELETE_DRONE_PHOTO_TITLE"),
                            message: qsTr("tDELETE_DRONE_PHOTO_BODY")
                        })
                        if (dialog)
                            dialog.answered.connect(yes => { if (yes) editor.deleteRequested() })
                    }
                }
                Item { Layout.fillWidth: true }
                Button {
                    objectName: "droneEditorCancel"
                    flat: true
                    text: qsTr("tCANCEL")
                    onClicked: editor.cancelRequested()
                }
                Button {
                    id: saveButton
                    objectName: "droneEditorSave"
                    highlighted: true
                    enabled: !editState.pictureFailed
                    text: qsTr("tSAVE")
                    contentItem: Row {
                        spacing: 6
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: "save"
                            font.family: "Material Icons"
                            font.pixelSize: 18
                            color: saveButton.enabled ? "white" : Qt.rgba(0, 0, 0, 0.38)
                        }
                        Label {
                            anchors.verticalCenter: parent.verticalCenter
                            text: saveButton.text
                            font: saveButton.font
                            color: saveButton.enabled ? "white" : Qt.rgba(0, 0, 0, 0.38)
                        }
                    }
                    onClicked: editor.save()
                }
            }
        }
    }
}
