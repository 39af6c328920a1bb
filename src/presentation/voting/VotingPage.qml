// The weekly feature vote: the ranking card, what the vote is, the points left, and one
// slider per active feature. The votes stay in memory while the sliders move and are all
// written when the page is left (its back arrow, a back key, any way the router leaves it,
// or the window closing, which waits for the writes). A failed save keeps the votes, says so,
// and lets the user leave anyway.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Hortana.Core
import Hortana.Shell
import Hortana.Voting

Page {
    id: page
    objectName: "votingPage"

    // The router's entry of this page (set by the router view): leaving is vetoed until the
    // votes are saved, and the page pops only it.
    property QtObject routeEntry: null
    // The votes are saved (or given up): the page may go.
    property bool done: false
    // The window asked to close and waits for the save.
    property bool closingWindow: false
    property bool windowMayClose: false
    readonly property alias votes: votesModel

    VotingPageModel {
        id: votesModel
        objectName: "votingPageModel"
        Component.onCompleted: load()
        onSaved: page.saveEnded()
        onSaveFailed: page.saveEnded()
    }

    Binding {
        target: page.routeEntry
        property: "leaveVetoed"
        value: !page.done
        when: page.routeEntry !== null
        restoreMode: Binding.RestoreNone
    }
    Connections {
        target: page.routeEntry
        function onLeaveRequested() { page.leave() }
    }
    Connections {
        target: page.Window.window
        enabled: !page.windowMayClose
        // Writes over the network cannot wait for the application's end: the close is held
        // until the save is through, whatever its outcome.
        function onClosing(close) {
            close.accepted = false
            page.closingWindow = true
            if (!votesModel.saving)
                votesModel.saveAllVotes()
        }
    }

    // Every attempt to leave saves first; a second attempt while the save runs leaves at once
    // and the save goes on to its end.
    function leave() {
        if (done || !votesModel.saveAllVotes())
            finish()
    }
    function saveEnded() {
        if (closingWindow) {
            // The window goes, saved or not: holding it open would trap the user.
            done = true
            windowMayClose = true
            const window = page.Window.window
            if (window)
                window.close()
            return
        }
        if (votesModel.saveError === "")
            finish()
    }
    function finish() {
        done = true
        if (AppRoot.router && page.routeEntry)
            AppRoot.router.popEntry(page.routeEntry)
    }

    Keys.onPressed: event => {
        if (event.key === Qt.Key_Escape || event.key === Qt.Key_Back
                || (event.key === Qt.Key_Left && (event.modifiers & Qt.AltModifier))) {
            event.accepted = true
            page.leave()
        }
    }
    Component.onCompleted: forceActiveFocus()
    // A way of leaving that does not ask (a main destination of the rail replaces every page):
    // the save still starts, and it goes on to its end after the page has gone.
    Component.onDestruction: {
        if (!done && !votesModel.saving)
            votesModel.saveAllVotes()
    }

    header: ToolBar {
        Material.background: Material.primary
        Material.foreground: "white"
        implicitHeight: 56
        ToolButton {
            id: back
            objectName: "votingBack"
            anchors.left: parent.left
            anchors.leftMargin: 4
            anchors.verticalCenter: parent.verticalCenter
            text: "arrow_back"
            font.family: "Material Icons"
            font.capitalization: Font.MixedCase
            font.pixelSize: 22
            ToolTip.text: qsTr("tBACK")
            ToolTip.visible: hovered
            ToolTip.delay: 600
            onClicked: page.leave()
        }
        Label {
            anchors.left: back.right
            anchors.leftMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            text: qsTr("tFeatureVoting")
            font.pixelSize: 20
        }
    }

    Flickable {
        id: flick
        objectName: "votingList"
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.implicitHeight + 32
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar {}

        Column {
            id: column
            x: 16
            y: 16
            width: flick.width - 32
            spacing: 12

            Rectangle {
                objectName: "votingSaveFailed"
                width: column.width
                visible: votesModel.saveError !== "" && !votesModel.saving
                height: visible ? failedColumn.implicitHeight + 24 : 0
                radius: 10
                color: page.Material.theme === Material.Dark ? "#4a2626" : "#fdecea"
                border.color: "#e57373"
                Column {
                    id: failedColumn
                    x: 12
                    y: 12
                    width: parent.width - 24
                    spacing: 8
                    Label {
                        width: parent.width
                        text: qsTr("tVOTES_NOT_SAVED")
                        wrapMode: Text.Wrap
                        color: page.Material.theme === Material.Dark ? "#ffcdd2" : "#b71c1c"
                    }
                    Button {
                        objectName: "votingLeaveAnyway"
                        text: qsTr("tVOTES_LEAVE_ANYWAY")
                        flat: true
                        onClicked: page.finish()
                    }
                }
            }
            FeatureRankingHeader {
                width: column.width
                weekKey: votesModel.weekKey
                votes: votesModel
            }
            Label {
                width: column.width
                text: qsTr("tFeatureExplanation")
                wrapMode: Text.Wrap
            }
            Label {
                objectName: "votingRemaining"
                width: column.width
                text: qsTr("tRemainingPoints") + ": " + votesModel.remaining
                font.bold: true
            }
            BusyIndicator {
                anchors.horizontalCenter: parent.horizontalCenter
                visible: votesModel.loading
                running: visible
            }
            Column {
                width: column.width
                spacing: 10
                Repeater {
                    model: votesModel.features
                    FeatureVoteTile {
                        required property var modelData
                        width: column.width
                        feature: modelData
                        points: { votesModel.revision; return votesModel.pointsOf(modelData.id) }
                        remaining: votesModel.remaining
                        slider: { votesModel.revision; return votesModel.sliderOf(modelData.id) }
                        onMoved: position => votesModel.setPosition(modelData.id, position)
                    }
                }
            }
        }
    }
}
