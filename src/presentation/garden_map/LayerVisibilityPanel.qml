// The layer panel at the right of the garden map: the status filter, the plant and
// boundary switches and the drawn layers grouped by type, each with its eye. It
// slides in from the right and is moved up and down by its header.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core
import Hortana.GardenMap
import Hortana.Drone

Item {
    id: panel
    objectName: "layerVisibilityPanel"

    property GardenPlantsMapState mapState: null
    // The screen the panel's size follows.
    property real screenWidth: parent ? parent.width : 800
    property real screenHeight: parent ? parent.height : 600

    signal closeRequested()
    signal editBorderRequested()
    signal editLayerRequested(int layerId)
    // The page's drone photos, listed under the switches; a tapped one asks for its editor.
    property GardenDroneLayers droneLayers: null
    signal openDroneRequested(int index)

    readonly property alias state: panelState

    LayerVisibilityPanelState {
        id: panelState
        mapState: panel.mapState
        screenWidth: panel.screenWidth
        screenHeight: panel.screenHeight
        hasDronePhotos: panel.droneLayers !== null && panel.droneLayers.panelRows.length > 0
        onEditLayerRequested: id => panel.editLayerRequested(id)
    }

    readonly property color onText: Qt.rgba(0, 0, 0, 0.87)
    readonly property color offText: "#757575"
    readonly property color offIcon: "#9E9E9E"

    width: panelState.panelWidth
    height: panelState.panelHeight
    y: panelState.panelTop
    // The slide-in: one panel width from the right over 250 ms.
    property real slide: width
    x: (parent ? parent.width : 0) - width + slide
    NumberAnimation on slide { from: panel.width; to: 0; duration: 250; easing.type: Easing.OutCubic; running: true }

    Rectangle {
        anchors.fill: parent
        radius: 12
        color: "white"
        border.color: "#E0E0E0"
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 6
        spacing: 2

        // Header: dragged to move the panel up or down.
        RowLayout {
            objectName: "layerPanelHeader"
            Layout.fillWidth: true
            Layout.preferredHeight: 40
            spacing: 6
            Text {
                text: "drag_indicator"
                font.family: "Material Icons"
                font.pixelSize: 20
                color: panel.offIcon
            }
            Label {
                Layout.fillWidth: true
                text: qsTr("tMAP_LAYERS")
                font.bold: true
                color: panel.onText
                elide: Text.ElideRight
            }
            DragHandler {
                id: headerDrag
                target: null
                yAxis.enabled: true
                xAxis.enabled: false
                property real last: 0
                onActiveChanged: last = 0
                onTranslationChanged: {
                    panelState.dragBy(translation.y - last)
                    last = translation.y
                }
            }
        }

        // The status filter, when a layer has a status.
        Row {
            objectName: "layerStatusFilter"
            visible: panelState.hasStatus
            Layout.fillWidth: true
            Layout.preferredHeight: visible ? 40 : 0
            spacing: 4
            Repeater {
                model: [{value: "now", icon: "today", key: "tFILTER_NOW"},
                        {value: "future", icon: "update", key: "tFILTER_FUTURE"},
                        {value: "all", icon: "all_inclusive", key: "tFILTER_ALL"}]
                delegate: AbstractButton {
                    id: chip
                    objectName: "statusChip_" + modelData.value
                    readonly property bool selected: panelState.statusFilter === modelData.value
                    width: (panel.width - 12 - 8) / 3
                    height: 32
                    y: 4
                    onClicked: panelState.applyStatusFilter(modelData.value)
                    background: Rectangle {
                        radius: 16
                        color: chip.selected ? panel.Material.primary : "#EEEEEE"
                    }
                    contentItem: Item {
                        Text {
                            id: chipIcon
                            x: 6
                            anchors.verticalCenter: parent.verticalCenter
                            text: modelData.icon
                            font.family: "Material Icons"
                            font.pixelSize: 14
                            color: chip.selected ? "white" : panel.offText
                        }
                        Label {
                            anchors.left: chipIcon.right
                            anchors.leftMargin: 4
                            anchors.right: parent.right
                            anchors.rightMargin: 4
                            anchors.verticalCenter: parent.verticalCenter
                            text: qsTr(modelData.key)
                            font.pixelSize: 11
                            elide: Text.ElideRight
                            color: chip.selected ? "white" : panel.offText
                        }
                    }
                }
            }
        }

        // The fixed switches; a divider before the boundary.
        Column {
            Layout.fillWidth: true
            Layout.preferredHeight: implicitHeight
            Repeater {
                model: panelState.switches
                delegate: Column {
                    width: panel.width - 12
                    MenuSeparator {
                        visible: index === 3
                        width: parent.width
                        padding: 0
                    }
                    ItemDelegate {
                        id: switchRow
                        objectName: "layerSwitch_" + modelData.key
                        width: parent.width
                        height: 44
                        padding: 4
                        onClicked: panelState.toggleSwitch(modelData.key)
                        background: Rectangle { radius: 6; color: modelData.shown ? "white" : "#EEEEEE" }
                        contentItem: Item {
                            Text {
                                id: switchIcon
                                anchors.verticalCenter: parent.verticalCenter
                                text: modelData.icon
                                font.family: "Material Icons"
                                font.pixelSize: 20
                                color: modelData.shown ? modelData.color : panel.offIcon
                            }
                            Label {
                                anchors.left: switchIcon.right
                                anchors.leftMargin: 8
                                anchors.right: pencil.visible ? pencil.left : parent.right
                                anchors.verticalCenter: parent.verticalCenter
                                text: qsTr(modelData.labelKey)
                                elide: Text.ElideRight
                                maximumLineCount: 1
                                color: modelData.shown ? panel.onText : panel.offText
                            }
                            ToolButton {
                                id: pencil
                                objectName: modelData.pencil ? "editBorderPencil" : ""
                                visible: modelData.pencil
                                anchors.right: parent.right
                                anchors.verticalCenter: parent.verticalCenter
                                width: 32
                                height: 32
                                padding: 0
                                text: "edit"
                                font.family: "Material Icons"
                                font.pixelSize: 18
                                font.capitalization: Font.MixedCase
                                Material.foreground: modelData.shown ? modelData.color : panel.offIcon
                                onClicked: panel.editBorderRequested()
                            }
                        }
                    }
                }
            }
        }

        LayerPanelDronePhotos {
            Layout.fillWidth: true
            Layout.preferredHeight: implicitHeight
            droneLayers: panel.droneLayers
            wide: panelState.wide
            onOpenRequested: index => panel.openDroneRequested(index)
            onVisibilityToggled: id => panelState.toggleSwitch(id)
        }

        // The drawn layers, grouped by type.
        ListView {
            id: layerList
            objectName: "layerList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            model: panelState.entries
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {}
            delegate: Item {
                id: slot
                readonly property var entry: modelData
                width: ListView.view.width
                height: entry.kind === "header" ? 44 : 52
                GroupHeader { anchors.fill: parent; visible: slot.entry.kind === "header"; entry: slot.entry }
                LayerRow { anchors.fill: parent; visible: slot.entry.kind !== "header"; entry: slot.entry }
            }
        }

        MenuSeparator { Layout.fillWidth: true; padding: 0 }
        ToolButton {
            objectName: "layerPanelClose"
            Layout.alignment: Qt.AlignRight
            text: "close"
            font.family: "Material Icons"
            font.pixelSize: 20
            font.capitalization: Font.MixedCase
            ToolTip.visible: hovered
            ToolTip.text: qsTr("tCLOSE")
            onClicked: panel.closeRequested()
        }
    }

    component GroupHeader: ItemDelegate {
            property var entry: ({})
            objectName: visible ? "layerGroup_" + entry.type : ""
            padding: 4
            onClicked: panelState.toggleGroupExpanded(entry.type)
            background: Rectangle { color: "#F5F5F5" }
            contentItem: RowLayout {
                spacing: 8
                Text {
                    text: entry.icon || ""
                    font.family: "Material Icons"
                    font.pixelSize: 20
                    color: entry.allShown ? panel.onText : panel.offIcon
                }
                Label {
                    Layout.fillWidth: true
                    text: entry.titleKey ? qsTr(entry.titleKey) : ""
                    font.bold: true
                    elide: Text.ElideRight
                    color: entry.allShown ? panel.onText : panel.offText
                }
                EyeButton {
                    objectName: "groupEye_" + entry.type
                    on: entry.allShown === true
                    onClicked: panelState.toggleGroupVisibility(entry.type)
                }
            }
    }

    component LayerRow: ItemDelegate {
            property var entry: ({})
            objectName: visible ? "layerRow_" + entry.index : ""
            padding: 4
            onClicked: panelState.tapRow(entry.index)
            background: Rectangle { color: entry.shown ? "white" : "#EEEEEE" }
            contentItem: RowLayout {
                spacing: 8
                Text {
                    objectName: "layerIcon"
                    text: entry.icon || ""
                    font.family: "Material Icons"
                    font.pixelSize: 20
                    color: entry.shown && entry.color ? entry.color : panel.offIcon
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 0
                    Label {
                        Layout.fillWidth: true
                        text: entry.title ? entry.title : (entry.titleKey ? qsTr(entry.titleKey) : "")
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        color: entry.shown ? panel.onText : panel.offText
                    }
                    Row {
                        visible: entry.statusKey !== undefined
                        spacing: 4
                        Rectangle {
                            anchors.verticalCenter: parent.verticalCenter
                            width: 8
                            height: 8
                            radius: 4
                            color: entry.statusColor || "transparent"
                        }
                        Label {
                            text: entry.statusKey ? qsTr(entry.statusKey) : ""
                            font.pixelSize: 11
                            color: panel.offText
                        }
                    }
                }
                EyeButton {
                    objectName: "layerEye_" + entry.index
                    visible: entry.hasId === true
                    on: entry.shown === true
                    onClicked: panelState.toggleLayer(entry.index)
                }
            }
    }

    component EyeButton: ToolButton {
        property bool on: true
        implicitWidth: 36
        implicitHeight: 36
        text: on ? "visibility" : "visibility_off"
        font.family: "Material Icons"
        font.pixelSize: 20
        font.capitalization: Font.MixedCase
        Material.foreground: on ? "#4CAF50" : "#9E9E9E"
    }
}
