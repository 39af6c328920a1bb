// The pruning coach for one garden plant: its steps one page at a time under a progress bar,
// with back, skip and next below, then the summary. While something is answered or skipped,
// the page's route vetoes its leaving: every way back (the arrow, Escape, Alt+Left, the
// router's pop) then asks before the run is lost.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core
import Hortana.Shell
import Hortana.Pruning

Page {
    id: page
    objectName: "pruningCoachPage"

    property string routeName
    property var routeArgs: ({})
    property string routePath
    // The router's entry of this page (set by the router view): it vetoes leaving while the
    // run is unsaved, and the page pops only it.
    property QtObject routeEntry: null
    readonly property alias coach: coach
    readonly property var theme: AppRoot.theme

    PruningCoachPageModel {
        id: coach
        gardenPlantId: page.routeArgs ? page.routeArgs.gardenPlantId : undefined
        mode: page.routeArgs && page.routeArgs.mode ? page.routeArgs.mode : "young"
    }
    // After the route's arguments are in place.
    Component.onCompleted: Qt.callLater(coach.start)

    Binding {
        target: page.routeEntry
        property: "leaveVetoed"
        value: coach.needsExitConfirmation
        when: page.routeEntry !== null
        restoreMode: Binding.RestoreNone
    }
    Connections {
        target: page.routeEntry
        function onLeaveRequested() { page.confirmExit() }
    }

    property bool asking: false
    // Leaves at once with nothing to lose, else asks; the page goes only when still shown.
    function confirmExit() {
        if (!coach.needsExitConfirmation) {
            leave()
            return
        }
        if (asking)
            return
        asking = true
        const dialog = Dialogs.open(exitDialog, page, {})
        if (!dialog) {
            asking = false
            return
        }
        dialog.answered.connect(leaving => {
            page.asking = false
            if (leaving)
                page.leave()
        })
    }
    function leave() {
        const router = AppRoot.router
        if (!router)
            return
        if (page.routeEntry)
            router.popEntry(page.routeEntry)
        else if (router.topRouteName === "PruningCoachRoute")
            router.popPage()
    }

    Component {
        id: exitDialog
        PruningExitDialog {}
    }

    header: ToolBar {
        visible: !coach.finished
        Material.background: AppRoot.theme ? AppRoot.theme.strongAccent : Material.primary
        Material.foreground: AppRoot.theme ? AppRoot.theme.onStrongAccent : "white"
        ColumnLayout {
            anchors.fill: parent
            spacing: 0
            RowLayout {
                Layout.fillWidth: true
                // Its way back, as Escape's and Alt+Left's, meets the page's veto.
                BackArrow { objectName: "pruningCoachBack" }
                Label {
                    objectName: "pruningCoachTitle"
                    Layout.fillWidth: true
                    Layout.leftMargin: 12
                    text: coach.title
                    font.pixelSize: 18
                    font.weight: Font.Medium
                    elide: Text.ElideRight
                }
            }
            PruningProgressIndicator {
                objectName: "pruningProgress"
                Layout.fillWidth: true
                Layout.leftMargin: 12
                Layout.rightMargin: 12
                Layout.bottomMargin: 8
                total: coach.stepCount
                current: coach.currentIndex
                skippedIndices: coach.skippedIndices
            }
        }
    }

    // A run without steps has nothing to walk through: it says so and closes.
    ColumnLayout {
        objectName: "pruningCoachEmpty"
        visible: coach.started && coach.stepCount === 0
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 420)
        spacing: 16
        Label {
            Layout.alignment: Qt.AlignHCenter
            text: "park"
            font.family: "Material Icons"
            font.pixelSize: 48
            color: page.Material.primary
        }
        Label {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: qsTr("tPRUNE_NO_STEPS")
            wrapMode: Text.Wrap
        }
        Button {
            objectName: "pruningCoachEmptyClose"
            Layout.alignment: Qt.AlignHCenter
            text: qsTr("tCLOSE")
            highlighted: true
            onClicked: page.leave()
        }
    }

    ListView {
        id: pager
        objectName: "pruningPager"
        visible: !coach.finished && coach.stepCount > 0
        anchors.fill: parent
        orientation: ListView.Horizontal
        // Pages change only through the bar's buttons.
        interactive: false
        clip: true
        model: coach.stepCount
        cacheBuffer: 0
        delegate: PruningStepView {
            width: pager.width
            height: pager.height
            coach: page.coach
            stepIndex: index
            bottomSpace: bottomBar.height + 16
        }
        property int shownIndex: 0
        NumberAnimation {
            id: turn
            target: pager
            property: "contentX"
            duration: 280
            easing.type: Easing.OutCubic
        }
        function showCurrent() {
            if (coach.currentIndex === shownIndex)
                return
            shownIndex = coach.currentIndex
            turn.stop()
            turn.to = shownIndex * width
            turn.start()
        }
        Connections {
            target: coach
            function onStateChanged() { pager.showCurrent() }
        }
        onWidthChanged: if (!turn.running) contentX = shownIndex * width
    }

    PruningBottomBar {
        id: bottomBar
        objectName: "pruningBottomBar"
        visible: !coach.finished && coach.stepCount > 0
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        coach: page.coach
    }

    Loader {
        objectName: "pruningSummaryLoader"
        anchors.fill: parent
        active: coach.finished
        sourceComponent: PruningSummaryScreen {
            coach: page.coach
            onCloseRequested: page.leave()
        }
    }
}
