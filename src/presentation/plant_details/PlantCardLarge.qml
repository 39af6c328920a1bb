// The large result card: the plant's photo with its name and zone band, then its
// ratings, conditions and growth as pictograms. A tap opens the plant's details.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Hortana.Core
import Hortana.PlantCards
import Hortana.PlantDetails

Item {
    id: root
    objectName: "plantCardLarge"

    // The result list (plant maps) and this card's place in it.
    property var plants: []
    property int index: 0
    readonly property var plant: plants.length > index ? plants[index] : ({})
    readonly property real unit: Math.min(430, Window.window ? Math.min(Window.window.width, Window.window.height) : 430)
    readonly property var values: view.values

    PlantView { id: view; plant: root.plant }

    implicitWidth: parent ? parent.width : 500
    implicitHeight: frame.height + 16

    Pane {
        id: frame
        objectName: "plantCardLargeFrame"
        x: 16
        y: 8
        width: root.width - 32
        height: 0.44 * root.unit + 24
        padding: 12
        Material.elevation: 5
        background: Rectangle { radius: 16; color: frame.Material.backgroundColor; border.color: Qt.rgba(0, 0, 0, 0.08) }

        Flickable {
            anchors.fill: parent
            contentWidth: row.width
            contentHeight: height
            interactive: contentWidth > width
            clip: true
            boundsBehavior: Flickable.StopAtBounds

            Row {
                id: row
                height: parent.height
                spacing: 0
                // Picture column.
                Item {
                    width: 0.4 * root.unit
                    height: parent.height
                    clip: true
                    PlantImageWidget {
                        objectName: "largeCardPhoto"
                        anchors.centerIn: parent
                        width: 0.44 * root.unit
                        height: 0.34 * root.unit
                        plant: root.plant
                    }
                    OutlinedText {
                        objectName: "largeCardName"
                        anchors.top: parent.top
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: 0.4 * root.unit
                        height: 30
                        text: root.values.spikes ? "<" + (root.values.nameCommon || "") + ">" : (root.values.nameCommon || "")
                        color: root.values.evergreen ? "#C4FCC7" : "white"
                        font.bold: true
                        font.pixelSize: 20
                        font.underline: root.values.hedge === true
                        fontSizeMode: Text.Fit
                        minimumPixelSize: 6
                        maximumLineCount: 1
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                    }
                    ColorBand {
                        anchors.bottom: parent.bottom
                        width: root.unit
                        height: 5
                        colors: root.values.climateColors || []
                    }
                }
                // Ratings column.
                Column {
                    width: 0.2 * root.unit
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 8
                    IconWithRating { anchors.horizontalCenter: parent.horizontalCenter; size: root.unit; picture: "assets/images/mouth.png"; rating: root.values.edibleRating || ""; tooltipKey: "tEDIBLERATING" }
                    IconWithRating { anchors.horizontalCenter: parent.horizontalCenter; size: root.unit; picture: "assets/images/heart.png"; rating: root.values.medicinalRating || ""; tooltipKey: "tMEDICINALRATING" }
                    IconWithRating { anchors.horizontalCenter: parent.horizontalCenter; size: root.unit; picture: "assets/images/hands.png"; rating: root.values.otheruseRating || ""; tooltipKey: "tOTHERUSERATING" }
                }
                // Conditions column.
                Column {
                    width: 0.2 * root.unit
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 4
                    CardAssetImage { anchors.horizontalCenter: parent.horizontalCenter; width: 0.115 * root.unit; height: width; path: root.values.shadowImg || ""; tooltip: qsTr("tSHADOWTOLERANCE") }
                    CardAssetImage { anchors.horizontalCenter: parent.horizontalCenter; width: 0.12 * root.unit; height: width; path: root.values.pollinationImg || ""; tooltip: qsTr("tPOLLINATION") }
                    IconWithRating { anchors.horizontalCenter: parent.horizontalCenter; size: root.unit; picture: "assets/images/star.png"; rating: root.values.overallRating || ""; tooltipKey: "tOVERALLRATING" }
                }
                // Growth column.
                Column {
                    width: 0.2 * root.unit
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 4
                    CardAssetImage { objectName: "largeCardGrowRate"; anchors.horizontalCenter: parent.horizontalCenter; width: 0.13 * root.unit; height: width; path: root.values.growRateImg || "" }
                    IconWithRating { anchors.horizontalCenter: parent.horizontalCenter; size: root.unit; picture: "assets/images/treeage.png"; rating: root.values.ageTxt || ""; tooltipKey: "tAGE" }
                    IconWithRating { objectName: "largeCardHeight"; anchors.horizontalCenter: parent.horizontalCenter; size: 1.1 * root.unit; picture: root.values.growTypeImg || ""; rating: (root.values.heightTxt || "") + "↑"; tooltipKey: "tHEIGHT" }
                }
            }
        }
        ResultCardTap {
            objectName: "resultCardTap"
            anchors.fill: parent
            plants: root.plants
            index: root.index
        }
    }
}
