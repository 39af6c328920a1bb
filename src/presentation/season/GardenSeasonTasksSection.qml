// The care card of a garden's tasks tab: the current season phase's colour and name with the
// number of care plants not yet pruned in it, opening to one care card per plant to tend in
// this phase (edged green when pruned this year), or a hint when there is none.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Hortana.Core
import Hortana.Statistics
import Hortana.Season

Item {
    id: section
    objectName: "gardenSeasonTasksSection"

    property GardenHandle garden: null
    property bool expanded: false

    implicitHeight: card.height + 8

    GardenSeasonTasks {
        id: tasks
        garden: section.garden
    }

    CardShadow {
        x: card.x
        y: card.y
        width: card.width
        height: card.height
        radius: card.radius
        depth: 1
    }
    Rectangle {
        id: card
        x: 12
        y: 8
        width: section.width - 24
        height: content.implicitHeight
        radius: 12
        color: section.Material.backgroundColor
        clip: true

        Column {
            id: content
            width: parent.width

            Item {
                objectName: "seasonTasksHeader"
                width: parent.width
                height: Math.max(48, titleRow.implicitHeight + 16)
                TapHandler { onTapped: section.expanded = !section.expanded }
                Rectangle {
                    id: phaseBar
                    objectName: "seasonPhaseBar"
                    x: 16
                    anchors.verticalCenter: parent.verticalCenter
                    width: 6
                    height: 28
                    radius: 3
                    color: tasks.phaseColor
                }
                Row {
                    id: titleRow
                    anchors.left: phaseBar.right
                    anchors.leftMargin: 16
                    anchors.right: arrow.left
                    anchors.rightMargin: 8
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 8
                    Label {
                        objectName: "seasonTasksTitle"
                        width: Math.min(implicitWidth, titleRow.width - chip.width - 8)
                        anchors.verticalCenter: parent.verticalCenter
                        text: qsTr("tCARE_IN_SEASON") + " " + qsTr(tasks.phaseKey)
                        font.pixelSize: 16
                        font.bold: true
                        elide: Text.ElideRight
                        maximumLineCount: 1
                    }
                    CountChip {
                        id: chip
                        objectName: "unprunedCountChip"
                        anchors.verticalCenter: parent.verticalCenter
                        count: tasks.unprunedCount
                    }
                }
                Label {
                    id: arrow
                    anchors.right: parent.right
                    anchors.rightMargin: 16
                    anchors.verticalCenter: parent.verticalCenter
                    font.family: "Material Icons"
                    font.pixelSize: 24
                    text: "expand_more"
                    rotation: section.expanded ? 180 : 0
                    Behavior on rotation { NumberAnimation { duration: 200 } }
                }
            }

            Column {
                objectName: "seasonTasksBody"
                width: parent.width
                visible: section.expanded
                Repeater {
                    model: tasks.cards
                    PlantCarePlantCard {
                        width: parent.width
                        tint: section.Material.primary
                        gardenPlant: modelData.gardenPlant
                        values: modelData.values
                        prunedPhases: modelData.prunedPhases
                    }
                }
                Label {
                    objectName: "seasonTasksEmpty"
                    visible: tasks.careCount === 0
                    width: parent.width
                    leftPadding: 16
                    rightPadding: 16
                    bottomPadding: 12
                    wrapMode: Text.WordWrap
                    text: qsTr("tPRUNE_SEASON_TASKS_EMPTY")
                    font.pixelSize: 14
                    color: section.Material.hintTextColor
                }
                Item { width: 1; height: 8 }
            }
        }
    }

    // A number on a rounded chip in the primary colour.
    component CountChip: Rectangle {
        id: countChip
        property int count: 0
        width: countText.implicitWidth + 18
        height: countText.implicitHeight + 4
        radius: 12
        color: section.Material.primary
        Label {
            id: countText
            objectName: "countChipText"
            anchors.centerIn: parent
            text: String(countChip.count)
            font.pixelSize: 12
            font.bold: true
            color: "white"
        }
    }
}
