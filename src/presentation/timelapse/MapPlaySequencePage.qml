// The map time-lapse: a garden's growth over fifty years, or its bloom and harvest through
// one year, played on a map of its own that only shows the garden. Over the map lie the mode
// menu, the playback controls with the close chip, the year or season badge and, in the
// one-year play on a wide window, the side panel.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core
import Hortana.Shell
import Hortana.GardenMap
import Hortana.TimeLapse

Page {
    id: page
    objectName: "mapPlaySequencePage"

    // The garden to play: the map page's garden as a value (or its GardenHandle).
    property var garden: null
    // The router's entry of this page (set by the router view): the page pops only it.
    property QtObject routeEntry: null
    readonly property alias controller: controller
    readonly property alias mapState: gardenMap.mapState
    readonly property int panelWidth: controller.oneYear ? controller.panelWidthFor(page.width, page.height) : 0

    readonly property color gold: "#E6C36C"
    readonly property color faint: Qt.rgba(1, 1, 1, 0.3)

    // The page closed itself (the close chip, the menu's cancel, the end of the play).
    signal leaving()

    background: Rectangle { color: "black" }

    MapPlaySequenceController {
        id: controller
        garden: page.garden
        mapState: gardenMap.mapState
        onCloseRequested: page.leave()
    }

    // The close chip, the menu's cancel and Escape. A play that ended while another page lay
    // over it is closed already: the page then only leaves.
    function close() {
        if (controller.closed)
            page.leave()
        else
            controller.stop()
    }

    function leave() {
        page.leaving()
        const router = AppRoot.router
        // Only this page's own entry, and only while it is on top: a late close never takes
        // the page beneath.
        if (router && page.routeEntry)
            router.popEntry(page.routeEntry)
    }

    // Ahead of the map's own arrow keys; only while this page is the one shown.
    Shortcut {
        sequence: "Space"
        context: Qt.ApplicationShortcut
        enabled: page.visible && controller.chosen
        onActivated: controller.togglePause()
    }
    Shortcut {
        sequence: "Left"
        context: Qt.ApplicationShortcut
        enabled: page.visible && controller.chosen
        onActivated: controller.stepSeason(-1)
    }
    Shortcut {
        sequence: "Right"
        context: Qt.ApplicationShortcut
        enabled: page.visible && controller.chosen
        onActivated: controller.stepSeason(1)
    }
    Shortcut {
        sequence: "Escape"
        context: Qt.ApplicationShortcut
        enabled: page.visible
        onActivated: page.close()
    }

    GardenPlantsMap {
        id: gardenMap
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        width: parent.width - page.panelWidth
        clip: true
        readOnly: true
    }

    // The mode menu over the dimmed map.
    Rectangle {
        objectName: "sequenceModeMenu"
        visible: !controller.chosen
        anchors.fill: parent
        color: Qt.rgba(0, 0, 0, 0.65)
        // The map beneath takes no input while the menu shows.
        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.AllButtons
            onWheel: wheel => wheel.accepted = true
        }

        Button {
            objectName: "sequenceMenuCancel"
            anchors.top: parent.top
            anchors.right: parent.right
            anchors.margins: 8
            flat: true
            text: qsTr("tCANCEL")
            Material.foreground: "white"
            onClicked: page.close()
        }

        Column {
            anchors.centerIn: parent
            width: Math.min(parent.width - 48, 560)
            spacing: 16
            SequenceChoice {
                objectName: "sequenceChoiceFiftyYears"
                width: parent.width
                glyph: "timelapse"
                title: qsTr("tMAP_SEQ_50_YEARS_TITLE")
                body: qsTr("tMAP_SEQ_50_YEARS_BODY")
                onClicked: controller.start50Years()
            }
            SequenceChoice {
                objectName: "sequenceChoiceOneYear"
                width: parent.width
                glyph: "local_florist"
                title: qsTr("tMAP_SEQ_YEAR_TITLE")
                body: qsTr("tMAP_SEQ_YEAR_BODY")
                onClicked: controller.startBloomThenHarvest()
            }
        }
    }

    // The playback controls and the close chip, at the top right of the map.
    Row {
        objectName: "sequenceControls"
        visible: controller.chosen
        anchors.top: parent.top
        anchors.topMargin: 8
        anchors.right: parent.right
        anchors.rightMargin: page.panelWidth + 8
        spacing: 8

        Rectangle {
            height: 44
            width: bar.implicitWidth + 16
            radius: height / 2
            color: Qt.rgba(0, 0, 0, 0.6)
            border.color: Qt.rgba(1, 1, 1, 0.15)
            Row {
                id: bar
                anchors.centerIn: parent
                spacing: 2
                Repeater {
                    model: [{value: 0.5, text: "0.5×"}, {value: 1.0, text: "1×"}, {value: 2.0, text: "2×"}]
                    delegate: AbstractButton {
                        objectName: "sequenceSpeed_" + modelData.text
                        readonly property bool current: controller.speed === modelData.value
                        anchors.verticalCenter: parent.verticalCenter
                        implicitWidth: speedText.implicitWidth + 16
                        implicitHeight: 30
                        background: Rectangle {
                            radius: height / 2
                            color: parent.current ? page.gold : "transparent"
                        }
                        contentItem: Label {
                            id: speedText
                            text: modelData.text
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            color: parent.current ? "#1A1A1A" : Qt.rgba(1, 1, 1, 0.85)
                            font.bold: parent.current
                            font.pixelSize: 13
                        }
                        onClicked: controller.setSpeed(modelData.value)
                    }
                }
                Rectangle {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 1
                    height: 24
                    color: Qt.rgba(1, 1, 1, 0.3)
                }
                SequenceIconButton {
                    objectName: "sequenceSkipBack"
                    glyph: "skip_previous"
                    tip: qsTr("tMAP_SEQ_SKIP_BACK")
                    active: controller.canSkipBack
                    onTriggered: controller.stepSeason(-1)
                }
                SequenceIconButton {
                    objectName: "sequencePause"
                    glyph: controller.paused ? "play_arrow" : "pause"
                    tip: qsTr(controller.paused ? "tMAP_SEQ_RESUME" : "tMAP_SEQ_PAUSE")
                    active: true
                    onTriggered: controller.togglePause()
                }
                SequenceIconButton {
                    objectName: "sequenceSkipForward"
                    glyph: "skip_next"
                    tip: qsTr("tMAP_SEQ_SKIP_FORWARD")
                    active: controller.canSkipForward
                    onTriggered: controller.stepSeason(1)
                }
            }
        }

        AbstractButton {
            objectName: "sequenceClose"
            height: 44
            implicitWidth: closeRow.implicitWidth + 24
            background: Rectangle {
                radius: height / 2
                color: Qt.rgba(0, 0, 0, 0.6)
                border.color: Qt.rgba(1, 1, 1, 0.15)
            }
            contentItem: Item {
                Row {
                    id: closeRow
                    anchors.centerIn: parent
                    spacing: 4
                    Label {
                        anchors.verticalCenter: parent.verticalCenter
                        text: "close"
                        font.family: "Material Icons"
                        font.pixelSize: 18
                        color: "white"
                    }
                    Label {
                        anchors.verticalCenter: parent.verticalCenter
                        text: qsTr("tCANCEL")
                        color: "white"
                        font.pixelSize: 13
                    }
                }
            }
            onClicked: page.close()
        }
    }

    // The year or season phase on show, centred under the map.
    Item {
        id: bottomIndicator
        visible: controller.chosen
        anchors.left: parent.left
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 12
        width: parent.width - page.panelWidth
        height: controller.oneYear ? seasonBadge.height : yearBadge.height

        Rectangle {
            id: yearBadge
            objectName: "sequenceYearBadge"
            visible: !controller.oneYear
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            width: yearRow.implicitWidth + 32
            height: 48
            radius: 24
            color: Qt.rgba(0, 0, 0, 0.7)
            border.color: page.gold
            Row {
                id: yearRow
                anchors.centerIn: parent
                spacing: 8
                Label {
                    anchors.verticalCenter: parent.verticalCenter
                    text: "timelapse"
                    font.family: "Material Icons"
                    font.pixelSize: 22
                    color: page.gold
                }
                Label {
                    objectName: "sequenceYearText"
                    anchors.verticalCenter: parent.verticalCenter
                    text: controller.yearBadgeText
                    color: "white"
                    font.bold: true
                    font.pixelSize: 18
                }
            }
        }

        Rectangle {
            id: seasonBadge
            objectName: "sequenceSeasonBadge"
            visible: controller.oneYear
            readonly property bool lightFill: 0.299 * color.r + 0.587 * color.g + 0.114 * color.b > 0.6
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            width: Math.max(240, seasonColumn.implicitWidth + 32)
            height: seasonColumn.implicitHeight + 16
            radius: 14
            color: controller.phaseColour
            Column {
                id: seasonColumn
                anchors.centerIn: parent
                spacing: 2
                Label {
                    objectName: "sequenceSeasonCaption"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: qsTr(controller.harvestPhase ? "tMAP_SEQ_HARVEST" : "tMAP_SEQ_BLOOM")
                    color: seasonBadge.lightFill ? "#3A3A3A" : Qt.rgba(1, 1, 1, 0.85)
                    font.pixelSize: 12
                    font.capitalization: Font.AllUppercase
                }
                Label {
                    objectName: "sequenceSeasonName"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: qsTr(controller.phaseKey)
                    color: seasonBadge.lightFill ? "#1A1A1A" : "white"
                    font.bold: true
                    font.pixelSize: 18
                }
            }
        }
    }

    SequenceSidePanel {
        visible: page.panelWidth > 0
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        width: page.panelWidth
        groups: controller.panelGroups
        stats: controller.panelStats
        harvest: controller.harvestPhase
        phaseColour: controller.phaseColour
        phaseKey: controller.phaseKey
    }

    Component.onCompleted: page.forceActiveFocus()
    // However the page is left, nothing of the play runs on.
    Component.onDestruction: controller.pageClosed()
}
