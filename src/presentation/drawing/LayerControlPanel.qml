// The floating card of a layer being drawn or edited: undo, save, settings, the tap-add
// switch and (editing) delete; the type with its number of points, and the measurements.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core
import Hortana.MapLayers
import Hortana.Drawing

Pane {
    id: root

    property MapDrawLayerState layerState
    readonly property bool isEditing: layerState ? layerState.view === "editing" : false
    readonly property var kind: LayerTypes.of(layerState ? layerState.typeName : "")

    padding: 10
    Material.elevation: 6
    Material.background: Material.theme === Material.Dark ? "#303030" : "white"
    background: Rectangle {
        radius: 16
        color: root.Material.background
        border.color: Qt.rgba(0, 0, 0, 0.12)
        // A press on the card never reaches the map under it.
        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.AllButtons
        }
    }

    function openSettings() {
        Dialogs.open(settingsDialog, root, {settings: root.layerState.settings})
    }
    function toggleTapAdd() {
        const on = root.layerState.toggleTapAdd()
        SnackBars.dismiss()
        SnackBars.show(qsTr(on ? "tTAP_ADD_MODE_ACTIVE" : "tTAP_ADD_MODE_INACTIVE"), "primary", 3000)
    }

    Component {
        id: settingsDialog
        LayerSettingsDialog {
            onApplied: settings => root.layerState.applySettings(settings)
        }
    }

    Shortcut {
        sequence: "Ctrl+Z"
        enabled: root.visible
        onActivated: root.layerState.undo()
    }
    Shortcut {
        sequence: "Ctrl+S"
        enabled: root.visible && root.layerState.pointCount > 0
        onActivated: root.layerState.save()
    }

    ColumnLayout {
        anchors.left: parent.left
        anchors.right: parent.right
        spacing: 4

        RowLayout {
            Layout.fillWidth: true
            Item { Layout.fillWidth: true }
            PanelButton {
                objectName: "panelUndo"
                glyph: "undo"
                tip: qsTr("tUNDO")
                onClicked: root.layerState.undo()
            }
            Item { Layout.fillWidth: true }
            PanelButton {
                objectName: "panelSave"
                glyph: "save"
                tip: qsTr("tSAVE")
                enabled: root.layerState.pointCount > 0
                onClicked: root.layerState.save()
            }
            Item { Layout.fillWidth: true }
            PanelButton {
                objectName: "panelSettings"
                glyph: "settings"
                tip: qsTr("tSETTINGS")
                onClicked: root.openSettings()
            }
            Item { Layout.fillWidth: true }
            PanelButton {
                objectName: "panelTapAdd"
                glyph: root.layerState.tapAddMode ? "stop" : "add"
                glyphColor: root.layerState.tapAddMode ? "#E53935" : "white"
                tip: qsTr(root.layerState.tapAddMode ? "tSTOP_ADD_POINT" : "tADD_POINT")
                onClicked: root.toggleTapAdd()
            }
            Item { Layout.fillWidth: true; visible: deleteButton.visible }
            PanelButton {
                id: deleteButton
                objectName: "panelDelete"
                visible: root.isEditing
                glyph: "delete"
                tip: qsTr("tDELETE")
                onClicked: root.layerState.deleteLayer()
            }
            Item { Layout.fillWidth: true }
        }

        RowLayout {
            Layout.alignment: Qt.AlignHCenter
            spacing: 0
            Text {
                objectName: "panelKindIcon"
                text: root.kind.icon
                font.family: "Material Icons"
                font.pixelSize: 20
                color: root.kind.color
            }
            Item { implicitWidth: 6 }
            Label {
                objectName: "panelKindTitle"
                text: root.kind.title
                textFormat: Text.PlainText
                font.weight: Font.Medium
            }
            Item { implicitWidth: 12 }
            Label {
                objectName: "panelPointCount"
                text: "(" + root.layerState.pointCount + " " + qsTr("tPOINTS") + ")"
                font.pixelSize: 12
            }
        }

        Label {
            objectName: "panelMeasurements"
            Layout.alignment: Qt.AlignHCenter
            Layout.maximumWidth: parent.width
            visible: text !== ""
            text: root.layerState.measureText
            textFormat: Text.PlainText
            font.pixelSize: 12
            color: "#757575"
            elide: Text.ElideRight
        }
    }
}
