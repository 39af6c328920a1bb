// One auto-scrolling row of interactive plant cards (140 × 180, 12 apart, 8 at both ends)
// with a bold caption under each card; it pauses while the user drags or a card's overlay
// is open.
import QtQuick
import QtQuick.Controls
import Hortana.Core
import Hortana.Statistics

Item {
    id: row

    // Each item: {caption, plant, gardenPlant}; see GrowTypeRows.
    property var items: []
    // The garden (a GardenHandle) and the stored name of the sort category.
    property var garden: null
    property string sortName: "overall"
    property bool autoplay: true
    property int startDelay: 0
    // A row of the garden's own plants: its cards edit and open garden plants, and it ends
    // an overlay pause by itself after 10 s.
    property bool gardenRow: true
    property alias scroller: scroller
    readonly property alias list: list

    implicitHeight: 180 + 28

    Flickable {
        id: list
        objectName: "carouselList"
        anchors.fill: parent
        flickableDirection: Flickable.HorizontalFlick
        contentWidth: cards.width + 16
        contentHeight: height
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        onMovementStarted: scroller.userScrolling = true
        onMovementEnded: scroller.userScrolling = false

        Row {
            id: cards
            x: 8
            spacing: 12

            Repeater {
                model: row.items

                delegate: Column {
                    width: 140
                    spacing: 4

                    InteractivePlantCard {
                        objectName: "carouselCard" + index
                        plant: modelData.plant || ({})
                        gardenPlant: modelData.gardenPlant || null
                        garden: row.garden
                        isGardenPlant: row.gardenRow
                        sortCategory: row.sortName
                        onOverlayOpened: scroller.pauseForOverlay()
                        onOverlayClosed: scroller.resumeFromOverlay()
                    }
                    Label {
                        width: 140
                        text: modelData.caption || ""
                        font.bold: true
                        horizontalAlignment: Text.AlignHCenter
                        elide: Text.ElideRight
                        maximumLineCount: 1
                    }
                }
            }
        }
    }

    CarouselAutoScroller {
        id: scroller
        flickable: list
        autoplay: row.autoplay
        startDelay: row.startDelay
        timedOverlayRelease: row.gardenRow
    }

    Component.onCompleted: Qt.callLater(scroller.start)
}
