// One auto-scrolling row of plant cards (140 × 180, 12 apart, 8 at both ends) with a bold
// caption under each card; it pauses while the user drags or a card's overlay is open.
import QtQuick
import QtQuick.Controls
import Hortana.Core
import Hortana.Statistics

Item {
    id: row

    // Each item: {caption, picture}.
    property var items: []
    property bool autoplay: true
    property int startDelay: 0
    // The garden-plant row releases an overlay pause by itself after 10 s.
    property bool gardenPlants: true
    property alias scroller: scroller
    readonly property alias list: list
    signal cardTapped(int index)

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

                    Rectangle {
                        objectName: "carouselCard" + index
                        width: 140
                        height: 180
                        radius: 12
                        color: "#F1F8E9"
                        border.color: "#C5E1A5"

                        SafeAssetImage {
                            anchors.centerIn: parent
                            width: 96
                            height: 96
                            path: modelData.picture || ""
                            fit: Image.PreserveAspectFit
                        }
                        TapHandler {
                            onTapped: {
                                // A card's overlay opens on a tap: the row holds still meanwhile.
                                scroller.pauseForOverlay()
                                row.cardTapped(index)
                            }
                        }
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
        timedOverlayRelease: row.gardenPlants
    }

    Component.onCompleted: Qt.callLater(scroller.start)
}
