// The awards block of a garden: the heading (mode full), the tiles of its stored awards
// (full and noTitle) and the progress bar; a tap on the bar or on an award opens all sixteen
// awards (until the notes are loaded it says so instead).
import QtQuick
import QtQuick.Controls
import Hortana.Core
import Hortana.Statistics

Column {
    id: section

    property GardenHandle garden
    // "full", "barOnly" or "noTitle".
    property string mode: "full"
    readonly property bool fullLayout: mode !== "barOnly"
    readonly property alias awardsState: sectionState
    readonly property var stored: garden ? garden.unlockedAwards : []

    visible: garden !== null && garden.plantCount >= 4
    spacing: 0

    GardenAwardsSectionState {
        id: sectionState
        garden: section.garden
    }
    Connections {
        target: section.garden
        function onGardenChanged() { sectionState.maybeBackfill() }
    }
    Component.onCompleted: sectionState.maybeBackfill()

    Label {
        visible: section.mode === "full"
        text: qsTr("tGARDEN_PROGRESS")
        font.bold: true
        font.pixelSize: 16
        bottomPadding: 12
    }

    ListView {
        objectName: "awardTiles"
        visible: section.fullLayout && section.stored.length > 0
        width: section.width
        height: visible ? 48 + 6 + 20 + 8 : 0
        orientation: ListView.Horizontal
        spacing: 12
        model: section.stored
        delegate: MiniAward { awardId: modelData }
    }

    GardenAwardsProgressBar {
        objectName: "sectionProgressBar"
        width: section.width
        unlocked: section.stored.length
        total: 16
        compact: section.mode === "barOnly"
        onTapped: section.openAwards()
    }
    function openAwards() {
        if (sectionState.notesLoaded)
            awardsDialog.open()
        else
            SnackBars.show(qsTr("tAWARDS_WAIT_FOR_NOTES"), "info")
    }

    AwardsDialog {
        id: awardsDialog
        statuses: sectionState.notesLoaded && opened ? sectionState.statuses() : []
    }

    // One earned award: its picture at 48 × 48 and its title on one line in a box 72 wide.
    component MiniAward: Column {
        property string awardId
        objectName: "miniAward"
        width: 72
        spacing: 6
        TapHandler { onTapped: section.openAwards() }
        HoverHandler { cursorShape: Qt.PointingHandCursor }
        Image {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 48
            height: 48
            sourceSize.width: 96
            fillMode: Image.PreserveAspectFit
            source: "qrc:/" + AwardProgress.icon(parent.awardId)
        }
        Label {
            width: 72
            horizontalAlignment: Text.AlignHCenter
            text: qsTr(AwardProgress.titleKey(parent.awardId))
            elide: Text.ElideRight
            maximumLineCount: 1
            font.pixelSize: 11
        }
    }
}
