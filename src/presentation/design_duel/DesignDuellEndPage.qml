// A finished design duel: the highscore, whether it is saved yet, the field's total and the
// end bonuses, the total before × 45, and the ways on: the device's highscores, a new game
// and back to the finished board.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Hortana.Core
import Hortana.DesignDuel
import Hortana.Shell

Page {
    id: page
    objectName: "designDuellEndPage"
    property DesignDuellGame game
    property var result: ({})
    property int rows: 3
    property int cols: 3

    DesignDuellEndModel {
        id: saving
        objectName: "designDuellEndSaving"
    }
    // Once the result is set, also when it is set after creation.
    Component.onCompleted: Qt.callLater(function() { saving.save(page.result.highscore || 0) })

    function two(value) { return Number(value || 0).toFixed(2) }

    header: ToolBar {
        objectName: "designDuellEndAppBar"
        Material.background: Material.primary
        Material.foreground: "white"
        implicitHeight: 56
        BackArrow {
            objectName: "designDuellEndBackArrow"
            anchors.left: parent.left
            anchors.leftMargin: 4
            anchors.verticalCenter: parent.verticalCenter
        }
        Label {
            anchors.centerIn: parent
            width: Math.min(implicitWidth, parent.width - 128)
            elide: Text.ElideRight
            font.pixelSize: 20
            text: qsTr("tDD_END_TITLE")
        }
    }

    Flickable {
        id: scroller
        anchors.fill: parent
        clip: true
        contentWidth: width
        contentHeight: column.height + 32
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        Column {
            id: column
            x: (scroller.width - width) / 2
            y: 16
            width: Math.min(scroller.width - 32, 560)
            spacing: 10

            Rectangle {
                width: parent.width
                height: scoreColumn.height + 32
                radius: 16
                color: "#2E7D32"
                Column {
                    id: scoreColumn
                    anchors.centerIn: parent
                    spacing: 4
                    Label {
                        anchors.horizontalCenter: parent.horizontalCenter
                        color: "white"
                        text: qsTr("tDD_HIGHSCORE_LABEL")
                    }
                    Label {
                        objectName: "designDuellEndHighscore"
                        anchors.horizontalCenter: parent.horizontalCenter
                        color: "white"
                        font.bold: true
                        font.pixelSize: 44
                        text: page.result.highscore !== undefined ? page.result.highscore : 0
                    }
                }
            }
            Label {
                objectName: "designDuellEndStatus"
                anchors.horizontalCenter: parent.horizontalCenter
                color: AppRoot.theme.onSurfaceVariant
                text: saving.saved ? qsTr("tDD_HIGHSCORE_SAVED") : qsTr("tDD_HIGHSCORE_SAVING")
            }
            EndRow { objectName: "designDuellEndFieldsTotal"; label: qsTr("tDD_FIELDS_TOTAL"); value: page.result.fieldTotal; strong: true }
            EndRow { label: qsTr("tDD_END_BONUSES"); value: ""; strong: true }
            EndRow { objectName: "designDuellEndBlossomColors"; label: qsTr("tDD_BLOSSOM_COLORS"); value: page.result.blossomColors }
            EndRow { objectName: "designDuellEndBlossomSeasons"; label: qsTr("tDD_BLOSSOM_SEASONS"); value: page.result.blossomSeasons }
            EndRow { objectName: "designDuellEndScented"; label: qsTr("tDD_SCENTED_PLANTS"); value: page.result.scentedPlants }
            EndRow { objectName: "designDuellEndNectar"; label: qsTr("tDD_AVG_NECTAR"); value: page.two(page.result.avgNectar) }
            EndRow { objectName: "designDuellEndPollen"; label: qsTr("tDD_AVG_POLLEN"); value: page.two(page.result.avgPollen) }
            EndRow { objectName: "designDuellEndEdibility"; label: qsTr("tDD_AVG_EDIBILITY"); value: page.two(page.result.avgEdibility) }
            EndRow { objectName: "designDuellEndMedicine"; label: qsTr("tDD_AVG_MEDICINE"); value: page.two(page.result.avgMedicine) }
            EndRow { objectName: "designDuellEndOtheruse"; label: qsTr("tDD_AVG_OTHERUSE"); value: page.two(page.result.avgOtheruse) }
            EndRow { objectName: "designDuellEndTotal"; label: qsTr("tDD_TOTAL_BEFORE_X45"); value: page.two(page.result.total); strong: true }

            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 12
                Button {
                    objectName: "designDuellEndLeaderboard"
                    text: qsTr("tDD_LEADERBOARD")
                    onClicked: AppRoot.router.replaceWithPage("qrc:/qt/qml/Hortana/DesignDuel/DesignDuellHighscorePage.qml", {})
                }
                Button {
                    objectName: "designDuellEndPlayAgain"
                    highlighted: true
                    text: qsTr("tDD_PLAY_AGAIN")
                    onClicked: {
                        const game = page.game
                        AppRoot.router.popPage()
                        if (game)
                            game.playAgain()
                    }
                }
            }
            Button {
                objectName: "designDuellEndBack"
                anchors.horizontalCenter: parent.horizontalCenter
                flat: true
                text: qsTr("tDD_BACK")
                onClicked: AppRoot.router.popPage()
            }
        }
    }
}
