// The bottom panel's row of plants: the plants still to place, a separator, the placed
// ones, with an arrow at each end while the row scrolls further that way; a tap on an
// arrow steps one card, holding it scrolls on until the end.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Hortana.Planting

Item {
    id: row
    objectName: "plantingRow"

    property var unplacedCards: []
    property var placedCards: []
    property int selectedIndex: -1
    signal select(int index)
    signal showPoints(int index)

    readonly property real cardStep: 116
    readonly property real holdStep: 6
    readonly property alias list: list
    readonly property real maxExtent: Math.max(0, list.contentWidth - list.width)
    readonly property real offset: list.contentX - list.originX
    // Bools: the arrows change only when one of them flips, not at every offset.
    readonly property bool canScrollLeft: offset > 1
    readonly property bool canScrollRight: offset < maxExtent - 1
    readonly property bool holding: holdTimer.running

    implicitHeight: 120

    function clamped(value) {
        return Math.max(0, Math.min(row.maxExtent, value))
    }
    function stepBy(distance) {
        if (list.width <= 0)
            return
        step.stop()
        step.to = list.originX + clamped(row.offset + distance)
        step.start()
    }
    function startHold(distance) {
        step.stop()
        holdTimer.distance = distance
        holdTimer.restart()
    }
    function stopHold() {
        holdTimer.stop()
    }

    NumberAnimation { id: step; target: list; property: "contentX"; duration: 220; easing.type: Easing.OutCubic }
    Timer {
        id: holdTimer
        property real distance: 0
        interval: 16
        repeat: true
        onTriggered: {
            const target = row.clamped(row.offset + distance)
            // An end reached: the hold stops by itself.
            if (target === row.offset)
                stop()
            else
                list.contentX = list.originX + target
        }
    }

    ListView {
        id: list
        objectName: "plantingRowList"
        anchors.fill: parent
        orientation: ListView.Horizontal
        spacing: 12
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: row.unplacedCards.concat(row.unplacedCards.length > 0 && row.placedCards.length > 0 ? [{separator: true}] : [])
                                .concat(row.placedCards)
        delegate: Loader {
            id: slot
            required property var modelData
            height: ListView.view.height
            sourceComponent: modelData.separator === true ? separator : plantCard
            Component {
                id: separator
                Item {
                    objectName: "plantRowSeparator"
                    width: 21
                    height: slot.height
                    Rectangle {
                        id: line
                        anchors.centerIn: parent
                        width: 1
                        height: 80
                        readonly property color divider: row.Material.dividerColor
                        gradient: Gradient {
                            GradientStop { position: 0; color: "transparent" }
                            GradientStop { position: 0.5; color: Qt.rgba(line.divider.r, line.divider.g, line.divider.b, 0.6) }
                            GradientStop { position: 1; color: "transparent" }
                        }
                    }
                }
            }
            Component {
                id: plantCard
                PlantingModePlantCard {
                    width: 104
                    height: slot.height
                    card: slot.modelData
                    selected: !placed && slot.modelData.index === row.selectedIndex
                    onTapped: placed ? row.showPoints(slot.modelData.index) : row.select(slot.modelData.index)
                }
            }
        }
    }

    ScrollArrow {
        objectName: "plantingRowLeft"
        anchors.left: parent.left
        shown: row.canScrollLeft
        glyph: "chevron_left"
        onTapped: row.stepBy(-row.cardStep)
        onHoldStarted: row.startHold(-row.holdStep)
        onHoldEnded: row.stopHold()
    }
    ScrollArrow {
        objectName: "plantingRowRight"
        anchors.right: parent.right
        atRight: true
        shown: row.canScrollRight
        glyph: "chevron_right"
        onTapped: row.stepBy(row.cardStep)
        onHoldStarted: row.startHold(row.holdStep)
        onHoldEnded: row.stopHold()
    }

    component ScrollArrow: Item {
        id: arrow
        property bool atRight: false
        property bool shown: false
        property string glyph
        signal tapped()
        signal holdStarted()
        signal holdEnded()

        width: 52
        height: row.height
        opacity: shown ? 1 : 0
        // A hidden arrow lets touches through to the cards.
        enabled: shown
        Behavior on opacity { NumberAnimation { duration: 150 } }

        readonly property color cardColor: row.Material.dialogColor
        Rectangle {
            anchors.fill: parent
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: Qt.rgba(arrow.cardColor.r, arrow.cardColor.g, arrow.cardColor.b, arrow.atRight ? 0 : 0.95) }
                GradientStop { position: 1; color: Qt.rgba(arrow.cardColor.r, arrow.cardColor.g, arrow.cardColor.b, arrow.atRight ? 0.95 : 0) }
            }
        }
        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            anchors.verticalCenterOffset: 2
            x: circle.x
            width: 32; height: 32; radius: 16
            color: "black"
            opacity: 0.18
        }
        Rectangle {
            id: circle
            anchors.verticalCenter: parent.verticalCenter
            x: arrow.atRight ? arrow.width - width - 4 : 4
            width: 32; height: 32; radius: 16
            color: arrow.cardColor
            Text {
                anchors.centerIn: parent
                text: arrow.glyph
                font.family: "Material Icons"
                font.pixelSize: 22
                color: row.Material.foreground
            }
        }
        MouseArea {
            anchors.fill: parent
            property bool held: false
            onPressed: held = false
            onPressAndHold: { held = true; arrow.holdStarted() }
            onReleased: if (held) arrow.holdEnded()
            onCanceled: if (held) arrow.holdEnded()
            onClicked: if (!held) arrow.tapped()
        }
    }
}
