// The layer settings dialog: title, subtitle, colour, opacity and stroke width of the
// layer being drawn; "apply" hands the changed settings back, its links kept.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core

Dialog {
    id: dialog
    objectName: "layerSettingsDialog"

    // As the drawing layer holds them: {title, subtitle, color, opacity, width, ...links}.
    property var settings: ({})
    signal applied(var settings)

    // Working copies; nothing is handed back before "apply".
    property color workingColor: settings.color !== undefined ? settings.color : "#607D8B"
    property real workingOpacity: settings.opacity !== undefined ? settings.opacity : 0.8
    property real workingWidth: settings.width !== undefined ? settings.width : 2

    modal: true
    anchors.centerIn: parent
    width: Math.min(420, parent ? parent.width - 32 : 420)
    height: Math.min(implicitHeight, parent ? parent.height - 32 : implicitHeight)
    title: qsTr("tLAYER_SETTINGS")

    function colorWithAlpha(c, alpha) {
        return Qt.rgba(c.r, c.g, c.b, alpha)
    }
    function apply() {
        const result = Object.assign({}, dialog.settings)
        result.title = titleField.text
        result.subtitle = subtitleField.text
        result.color = dialog.workingColor
        result.opacity = dialog.workingOpacity
        result.width = dialog.workingWidth
        dialog.applied(result)
        dialog.close()
    }

    Component {
        id: colorDialog
        LayerColorDialog {
            onPicked: color => {
                dialog.workingColor = color
                dialog.workingOpacity = color.a
            }
        }
    }

    contentItem: Flickable {
        implicitHeight: form.implicitHeight
        contentHeight: form.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: form
            width: dialog.availableWidth
            spacing: 8

            TextField {
                id: titleField
                objectName: "layerSettingsTitle"
                Layout.fillWidth: true
                placeholderText: qsTr("tTITLE")
                text: dialog.settings.title !== undefined ? dialog.settings.title : ""
            }
            TextField {
                id: subtitleField
                objectName: "layerSettingsSubtitle"
                Layout.fillWidth: true
                placeholderText: qsTr("tSUBTITLE")
                text: dialog.settings.subtitle !== undefined ? dialog.settings.subtitle : ""
            }
            Label {
                text: qsTr("tCOLOR")
                Layout.topMargin: 4
            }
            Rectangle {
                objectName: "layerSettingsColor"
                Layout.fillWidth: true
                implicitHeight: 36
                radius: 4
                color: dialog.workingColor
                border.color: "#9E9E9E"
                border.width: 1
                TapHandler {
                    onTapped: Dialogs.open(colorDialog, dialog.contentItem, {initialColor: dialog.workingColor})
                }
            }
            Label {
                objectName: "layerSettingsOpacityLabel"
                Layout.topMargin: 4
                text: qsTr("tOPACITY") + " (" + dialog.workingOpacity.toFixed(2) + ")"
            }
            Slider {
                id: opacitySlider
                objectName: "layerSettingsOpacity"
                Layout.fillWidth: true
                from: 0.1
                to: 1.0
                stepSize: 0.1
                snapMode: Slider.SnapAlways
                value: Math.min(1.0, Math.max(0.1, dialog.workingOpacity))
                onMoved: {
                    dialog.workingOpacity = Math.round(value * 10) / 10
                    dialog.workingColor = dialog.colorWithAlpha(dialog.workingColor, dialog.workingOpacity)
                }
                ToolTip {
                    objectName: "layerSettingsOpacityBubble"
                    parent: opacitySlider.handle
                    visible: opacitySlider.pressed
                    text: Math.round(dialog.workingOpacity * 100)
                }
            }
            Label {
                text: qsTr("tWIDTH")
                Layout.topMargin: 4
            }
            RowLayout {
                Layout.fillWidth: true
                Slider {
                    id: widthSlider
                    objectName: "layerSettingsWidth"
                    Layout.fillWidth: true
                    from: 1
                    to: 12
                    stepSize: 1
                    snapMode: Slider.SnapOnRelease
                    // A stored width outside the range sits at the nearest end.
                    value: Math.min(12, Math.max(1, dialog.workingWidth))
                    onMoved: dialog.workingWidth = Math.round(value)
                    ToolTip {
                        objectName: "layerSettingsWidthBubble"
                        parent: widthSlider.handle
                        visible: widthSlider.pressed
                        text: Math.round(widthSlider.pressed ? widthSlider.value : dialog.workingWidth)
                    }
                }
                Label {
                    objectName: "layerSettingsWidthValue"
                    Layout.preferredWidth: 32
                    horizontalAlignment: Text.AlignHCenter
                    text: Math.round(dialog.workingWidth)
                }
            }
        }
    }

    footer: DialogButtonBox {
        Button {
            objectName: "layerSettingsCancel"
            text: qsTr("tCANCEL")
            flat: true
            onClicked: dialog.close()
        }
        Button {
            objectName: "layerSettingsApply"
            text: qsTr("tAPPLY")
            highlighted: true
            onClicked: dialog.apply()
        }
    }
}
