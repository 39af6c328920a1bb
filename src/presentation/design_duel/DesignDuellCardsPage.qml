// The design duel: the game over the open catalogue plants of layers A to D, or a loading
// line while the plant list holds fewer than ten of them. The game's end opens the end page.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Hortana.Core
import Hortana.DesignDuel
import Hortana.Shell

Page {
    id: page
    objectName: "designDuellCardsPage"
    // The field's size the hub asks for; the game itself is always 3 × 3.
    property int rows: 3
    property int cols: 3

    DesignDuellGame {
        id: game
        objectName: "designDuellGame"
        onEndPageDue: {
            if (AppRoot.router)
                AppRoot.router.pushPage("qrc:/qt/qml/Hortana/DesignDuel/DesignDuellEndPage.qml",
                                        {game: game, result: game.result})
        }
    }

    header: ToolBar {
        objectName: "designDuellAppBar"
        Material.background: Material.primary
        Material.foreground: "white"
        implicitHeight: 56
        BackArrow {
            id: back
            objectName: "designDuellBack"
            anchors.left: parent.left
            anchors.leftMargin: 4
            anchors.verticalCenter: parent.verticalCenter
        }
        Row {
            anchors.left: back.visible ? back.right : parent.left
            anchors.leftMargin: 8
            anchors.right: tools.left
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8
            clip: true
            Label {
                objectName: "designDuellTitle"
                anchors.verticalCenter: parent.verticalCenter
                // On a narrow window the score and the round need the room.
                visible: !game.ready || page.width >= 560
                font.pixelSize: 18
                text: game.ready ? qsTr("tDD_TITLE_SHORT") : qsTr("tDD_TITLE")
            }
            Rectangle {
                visible: game.ready
                anchors.verticalCenter: parent.verticalCenter
                width: scoreLabel.implicitWidth + 16
                height: 28
                radius: 14
                color: Qt.rgba(1, 1, 1, 0.2)
                Label {
                    id: scoreLabel
                    objectName: "designDuellScore"
                    anchors.centerIn: parent
                    font.bold: true
                    text: I18n.format(qsTr("tDD_SCORE_LABEL"), {}, [game.runningTotal])
                }
            }
            Label {
                objectName: "designDuellRound"
                visible: game.ready
                anchors.verticalCenter: parent.verticalCenter
                text: game.round + "/9"
            }
        }
        Row {
            id: tools
            visible: game.ready
            anchors.right: parent.right
            anchors.rightMargin: 4
            anchors.verticalCenter: parent.verticalCenter
            GameToolButton { objectName: "designDuellZoomRow"; glyph: "zoom_in"; tip: qsTr("tDD_ZOOM_ROW"); onClicked: cards.zoomToRowHeight() }
            GameToolButton { objectName: "designDuellZoomAll"; glyph: "zoom_out_map"; tip: qsTr("tDD_ZOOM_ALL"); onClicked: cards.zoomOut() }
            GameToolButton {
                objectName: "designDuellCompactToggle"
                glyph: cards.compact ? "view_module" : "grid_view"
                tip: cards.compact ? qsTr("tDD_VIEW_FULL") : qsTr("tDD_VIEW_COMPACT")
                onClicked: cards.compact = !cards.compact
            }
            GameToolButton {
                objectName: "designDuellRules"
                glyph: "help"
                tip: qsTr("tDD_RULES")
                onClicked: Dialogs.open(rulesDialog, page, {})
            }
        }
    }

    Label {
        objectName: "designDuellLoading"
        anchors.centerIn: parent
        visible: !game.ready
        text: qsTr("tDD_LOADING")
    }

    DesignDuellCardsView {
        id: cards
        anchors.fill: parent
        visible: game.ready
        game: game
    }

    // The tour is asked for once the first frame is drawn.
    property bool begun: false
    Connections {
        target: page.Window.window
        enabled: game.ready && !page.begun
        function onFrameSwapped() {
            page.begun = true
            game.begin()
        }
    }

    Component {
        id: rulesDialog
        DesignDuellRulesDialog {
            onTourRequested: game.restartTour()
        }
    }
}
