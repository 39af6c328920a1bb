// The carousel rows of one plant list, one per growth type in the order B, S, K, P, PP, PA:
// a heading and an auto-scrolling row whose start is delayed by 300 ms per row before it.
// A new sort or direction names every row anew, so each starts again at its first card.
import QtQuick
import QtQuick.Controls
import Hortana.Statistics

Column {
    id: column

    property var garden: null
    property alias sortCategory: source.sortCategory
    property alias ascending: source.ascending
    property bool autoplay: true
    // Rows of the garden's own plants rather than of catalogue plants.
    property bool gardenRows: false
    readonly property alias source: source

    GrowTypeRows { id: source }

    Repeater {
        model: source.rows
        delegate: Column {
            objectName: "carouselRow_" + modelData.growType
            width: column.width
            Label {
                objectName: "carouselHeading_" + modelData.growType
                text: qsTr(modelData.titleKey)
                font.bold: true
                font.pixelSize: 16
                leftPadding: 16
                rightPadding: 16
                topPadding: 8
                bottomPadding: 8
            }
            GrowTypeCarousel {
                objectName: modelData.key
                width: parent.width
                height: 208
                items: modelData.items
                garden: column.garden
                sortName: modelData.sortName
                autoplay: column.autoplay
                startDelay: modelData.startDelay
                gardenRow: column.gardenRows
            }
        }
    }
}
