// The design duel's game view: the running figures, the zoomable board and the hand, with
// the offer, the round banners and the first-use tour over them.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Hortana.Core
import Hortana.DesignDuel

Item {
    id: view
    objectName: "designDuellCardsView"
    property DesignDuellGame game
    property ZoomController zoom: ZoomController {}
    property bool compact: false
    property bool handExpanded: false
    readonly property alias board: board

    function zoomToRowHeight() {
        const s = Math.max(2, Math.min(6, 3))
        zoom.reset()
        zoom.zoomAbout(s, zoom.viewWidth / 2, zoom.viewHeight / 2)
    }
    function zoomOut() { zoom.reset() }
    function showFieldRules(index) {
        const cell = game.cells[index]
        Dialogs.open(fieldRules, view, {
            row: cell.row, column: cell.column,
            plant: cell.hasPlant ? cell.plant : null,
            breakdown: cell.breakdown !== undefined ? cell.breakdown : null
        })
    }

    Column {
        anchors.fill: parent
        Rectangle {
            width: parent.width
            height: stats.height
            color: "#1B5E20"
            StatsOverviewBar {
                id: stats
                width: parent.width
                height: 52
                stats: view.game ? view.game.stats : []
            }
        }
        BoardWidget {
            id: board
            width: parent.width
            height: parent.height - 52 - hand.height
            game: view.game
            zoom: view.zoom
            compact: view.compact
            onDropCard: function(handIndex, cellIndex) { view.game.placeCard(cellIndex, handIndex) }
            onFloatingDone: function(id) { view.game.clearFloatingScore(id) }
            onInfoRequested: function(cellIndex) { view.showFieldRules(cellIndex) }
        }
        HandWidget {
            id: hand
            width: parent.width
            cards: view.game ? view.game.hand : []
            expanded: view.handExpanded
            dragEnabled: view.game !== null && view.game.phase === "placing" && !view.game.showTour
            dragLayer: dragLayer
            screenHeight: view.Window.height > 0 ? view.Window.height : 800
            onToggle: view.handExpanded = !view.handExpanded
        }
    }

    ChooseOverlay {
        anchors.fill: parent
        visible: view.game && view.game.phase === "choosing" && !view.game.showTour
        options: view.game ? view.game.options : []
        onPick: function(index) { view.game.pickOption(index) }
    }

    readonly property string bannerIdentity: game && game.banner.identity !== undefined ? game.banner.identity : ""
    Repeater {
        // One banner per announcement: a new one starts its own animation.
        model: view.bannerIdentity !== "" && !view.game.showTour ? [view.bannerIdentity] : []
        delegate: RoundBanner {
            required property string modelData
            objectName: "designDuellBanner"
            width: view.width
            height: view.height
            holdMs: 1500
            text: I18n.format(I18n.t(view.game.banner.key), {}, view.game.banner.args)
            onDone: view.game.clearBanner(modelData)
        }
    }

    Item {
        id: dragLayer
        objectName: "designDuellDragLayer"
        anchors.fill: parent
        z: 10
    }

    Loader {
        anchors.fill: parent
        z: 20
        active: view.game !== null && view.game.showTour
        sourceComponent: OnboardingTour {
            onDone: view.game.finishTour()
        }
    }

    Component {
        id: fieldRules
        FieldRulesPopup {}
    }
}
