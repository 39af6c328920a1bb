// The preset shape form of the draw dialog: triangle, rectangle or regular polygon, with
// the sizes of the chosen kind. Each field keeps its text across kinds; "tCONTINUE"
// answers {kind, edges, texts}, which the flow reads as sizes.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts

Dialog {
    id: dialog
    objectName: "presetShapeDialog"

    property QtObject flow
    property bool answered: false

    // Answers once, at the choice; a close without one answers null.
    function reply(value) {
        if (answered)
            return
        answered = true
        if (flow)
            flow.answer(value)
    }
    property string kind: "rect"
    property int edges: 6

    modal: true
    focus: true
    anchors.centerIn: parent
    width: Math.min(420, parent ? parent.width - 32 : 420)
    title: qsTr("tDRAW_PRESET_SHAPE")

    onClosed: reply(null)

    function texts() {
        return {base: baseField.text, height: heightField.text, sideA: sideAField.text,
                sideB: sideBField.text, sideLength: sideLengthField.text}
    }

    contentItem: ColumnLayout {
        spacing: 12
        RowLayout {
            spacing: 8
            Layout.fillWidth: true
            Repeater {
                model: [{kind: "tri", key: "tSHAPE_TRIANGLE", icon: "change_history"},
                        {kind: "rect", key: "tSHAPE_RECTANGLE", icon: "crop_square"},
                        {kind: "poly", key: "tSHAPE_POLYGON", icon: "hexagon"}]
                delegate: AbstractButton {
                    id: kindButton
                    required property var modelData
                    readonly property bool selected: dialog.kind === modelData.kind
                    objectName: "presetKind_" + modelData.kind
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    implicitHeight: 64
                    background: Rectangle {
                        radius: 8
                        color: kindButton.selected ? Qt.rgba(dialog.Material.primary.r, dialog.Material.primary.g, dialog.Material.primary.b, 0.15) : "transparent"
                        border.width: kindButton.selected ? 2 : 1
                        border.color: kindButton.selected ? dialog.Material.primary : "#9E9E9E"
                    }
                    contentItem: ColumnLayout {
                        spacing: 2
                        Text {
                            Layout.alignment: Qt.AlignHCenter
                            text: kindButton.modelData.icon
                            font.family: "Material Icons"
                            font.pixelSize: 24
                            color: kindButton.selected ? dialog.Material.primary : dialog.Material.foreground
                        }
                        Label {
                            Layout.fillWidth: true
                            horizontalAlignment: Text.AlignHCenter
                            text: qsTr(kindButton.modelData.key)
                            elide: Text.ElideRight
                            font.pixelSize: 12
                        }
                    }
                    onClicked: dialog.kind = modelData.kind
                }
            }
        }
        SizeField {
            id: baseField
            objectName: "presetBase"
            visible: dialog.kind === "tri"
            label: qsTr("tBASE_M")
        }
        SizeField {
            id: heightField
            objectName: "presetHeight"
            visible: dialog.kind === "tri"
            label: qsTr("tHEIGHT_M")
        }
        SizeField {
            id: sideAField
            objectName: "presetSideA"
            visible: dialog.kind === "rect"
            label: qsTr("tSIDE_A")
        }
        SizeField {
            id: sideBField
            objectName: "presetSideB"
            visible: dialog.kind === "rect"
            label: qsTr("tSIDE_B")
        }
        RowLayout {
            visible: dialog.kind === "poly"
            Layout.fillWidth: true
            Label { text: qsTr("tEDGES") + ": " }
            Slider {
                id: edgeSlider
                objectName: "presetEdges"
                Layout.fillWidth: true
                from: 5
                to: 12
                stepSize: 1
                snapMode: Slider.SnapAlways
                value: dialog.edges
                onMoved: dialog.edges = Math.round(value)
                ToolTip {
                    parent: edgeSlider.handle
                    visible: edgeSlider.pressed
                    text: dialog.edges
                }
            }
            Label {
                objectName: "presetEdgeCount"
                text: dialog.edges
            }
        }
        SizeField {
            id: sideLengthField
            objectName: "presetSideLength"
            visible: dialog.kind === "poly"
            label: qsTr("tSIDE_LENGTH_M")
        }
    }
    footer: DialogButtonBox {
        Button {
            objectName: "presetCancel"
            text: qsTr("tCANCEL")
            flat: true
            DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
        }
        Button {
            objectName: "presetContinue"
            text: qsTr("tCONTINUE")
            flat: true
            DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole
        }
        onRejected: dialog.close()
        onAccepted: {
            dialog.reply({kind: dialog.kind, edges: dialog.edges, texts: dialog.texts()})
            dialog.close()
        }
    }
}
