// The tasks by garden: a closed card per garden with its open (or, when all are done, its
// total) count, holding the garden's own tasks and a closed group per garden plant.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Hortana.Core

Column {
    id: overview
    objectName: "taskOverviewByGarden"

    // NotesListModel.taskGroups.
    property var groups: []
    signal opened(string id)

    spacing: 8
    readonly property color onSurfaceVariant: Material.theme === Material.Dark ? "#CAC4D0" : "#49454F"

    Repeater {
        model: overview.groups
        Rectangle {
            id: gardenCard
            objectName: "taskGardenGroup_" + index
            required property var modelData
            required property int index
            property bool expanded: false
            width: overview.width
            height: gardenColumn.implicitHeight
            radius: 12
            clip: true
            color: overview.Material.theme === Material.Dark ? "#2B2930" : "white"
            border.color: Qt.rgba(0, 0, 0, 0.08)
            Column {
                id: gardenColumn
                width: parent.width
                Header {
                    objectName: "taskGardenHeader_" + gardenCard.index
                    glyph: "eco"
                    glyphColor: overview.Material.primary
                    title: gardenCard.modelData.name
                    bold: true
                    open: gardenCard.modelData.open
                    total: gardenCard.modelData.total
                    expanded: gardenCard.expanded
                    onToggled: gardenCard.expanded = !gardenCard.expanded
                }
                Column {
                    width: parent.width
                    visible: gardenCard.expanded
                    Repeater {
                        model: gardenCard.modelData.gardenTasks
                        TaskTile { task: modelData; indent: 16 }
                    }
                    Repeater {
                        model: gardenCard.modelData.plants
                        Column {
                            id: plantGroup
                            objectName: "taskPlantGroup_" + index
                            required property var modelData
                            required property int index
                            property bool expanded: false
                            x: 8
                            width: gardenColumn.width - 8
                            Header {
                                objectName: "taskPlantHeader_" + plantGroup.index
                                glyph: "local_florist"
                                glyphSize: 20
                                glyphColor: overview.Material.accent
                                title: plantGroup.modelData.name
                                open: plantGroup.modelData.open
                                total: plantGroup.modelData.total
                                expanded: plantGroup.expanded
                                onToggled: plantGroup.expanded = !plantGroup.expanded
                            }
                            Column {
                                width: parent.width
                                visible: plantGroup.expanded
                                Repeater {
                                    model: plantGroup.modelData.tasks
                                    TaskTile { task: modelData; indent: 28 }
                                }
                            }
                        }
                    }
                    Item { width: 1; height: 8 }
                }
            }
        }
    }

    // A group's title row: icon, name, count badge and the turning arrow.
    component Header: Item {
        id: header
        property string glyph
        property real glyphSize: 24
        property color glyphColor
        property string title
        property bool bold: false
        property int open: 0
        property int total: 0
        property bool expanded: false
        signal toggled()
        width: parent ? parent.width : 0
        height: 52
        TapHandler { onTapped: header.toggled() }
        Label {
            id: icon
            x: 16
            anchors.verticalCenter: parent.verticalCenter
            font.family: "Material Icons"
            font.pixelSize: header.glyphSize
            text: header.glyph
            color: header.glyphColor
        }
        Label {
            id: name
            objectName: "taskGroupName"
            anchors.left: icon.right
            anchors.leftMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, header.width - icon.width - badge.width - arrow.width - 72)
            text: header.title
            font.pixelSize: 16
            font.weight: header.bold ? Font.DemiBold : Font.Normal
            elide: Text.ElideRight
            maximumLineCount: 1
        }
        CountBadge {
            id: badge
            anchors.left: name.right
            anchors.leftMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            open: header.open
            total: header.total
        }
        Label {
            id: arrow
            anchors.right: parent.right
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            font.family: "Material Icons"
            font.pixelSize: 24
            text: "expand_more"
            rotation: header.expanded ? 180 : 0
            Behavior on rotation { NumberAnimation { duration: 200 } }
        }
    }

    // The open tasks on the primary container; when none is open, the total, muted.
    component CountBadge: Rectangle {
        id: countBadge
        objectName: "taskCountBadge"
        property int open: 0
        property int total: 0
        readonly property bool muted: open === 0
        readonly property bool dark: overview.Material.theme === Material.Dark
        width: countText.implicitWidth + 16
        height: countText.implicitHeight + 4
        radius: 12
        color: muted ? (dark ? "#36343B" : "#E6E0E9") : (dark ? "#1B5E20" : "#C8E6C9")
        Label {
            id: countText
            objectName: "taskCountText"
            anchors.centerIn: parent
            text: String(countBadge.muted ? countBadge.total : countBadge.open)
            font.pixelSize: 12
            font.weight: Font.DemiBold
            color: countBadge.muted ? overview.onSurfaceVariant : (countBadge.dark ? "#C8E6C9" : "#0D3B12")
        }
    }

    // One task: its done or open circle, its title (struck through when done), its due day.
    component TaskTile: ItemDelegate {
        id: tile
        property var task: ({})
        property real indent: 16
        objectName: "taskTile_" + (task.id || "")
        width: parent ? parent.width : 0
        leftPadding: indent
        rightPadding: 16
        topPadding: 6
        bottomPadding: 6
        onClicked: overview.opened(task.id)
        contentItem: Row {
            spacing: 16
            Label {
                anchors.verticalCenter: parent.verticalCenter
                font.family: "Material Icons"
                font.pixelSize: 20
                text: tile.task.done ? "check_circle_outline" : "radio_button_unchecked"
                color: tile.task.done ? overview.Material.primary : overview.Material.accent
            }
            Column {
                anchors.verticalCenter: parent.verticalCenter
                width: tile.availableWidth - 36
                Label {
                    objectName: "taskTileTitle"
                    width: parent.width
                    text: tile.task.title ? tile.task.title : qsTr("notes.untitled_note")
                    font.strikeout: tile.task.done === true
                    color: tile.task.done ? overview.onSurfaceVariant : overview.Material.foreground
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
                Label {
                    objectName: "taskTileDue"
                    visible: (tile.task.dueLine || "") !== ""
                    text: tile.task.dueLine || ""
                    font.pixelSize: 12
                    color: overview.onSurfaceVariant
                }
            }
        }
    }
}
