// The small result card: a list row with the plant's names, layer, age and height,
// a scrolling strip of its coded attributes and its hardiness-zone band.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Hortana.Core
import Hortana.PlantCards
import Hortana.PlantDetails

Item {
    id: root
    objectName: "plantCardSmall"

    property var plants: []
    property int index: 0
    readonly property var plant: plants.length > index ? plants[index] : ({})
    readonly property real unit: Math.min(430, Window.window ? Math.min(Window.window.width, Window.window.height) : 430)
    readonly property var values: view.values
    readonly property bool dark: Material.theme === Material.Dark
    readonly property color nameColor: values.evergreen ? (dark ? "#81C784" : "#2E7D32") : Material.foreground

    // The moisture and pH bars, clamped to the strip: a user-made plant may hold any number.
    readonly property real stripHeight: Math.max(0.13 * unit, 40)
    readonly property real moistHeight: Math.min(stripHeight, Math.max(0, ((values.moistMax || 0) - (values.moistMin || 0)) * 8))
    readonly property real moistTop: Math.min(stripHeight - moistHeight, Math.max(0, (values.moistMin || 0) * 5 - 10))
    readonly property real phHeight: Math.min(stripHeight, Math.max(0, (Math.round(values.phMax || 0) - Math.round(values.phMin || 0)) * 10))
    readonly property real phTop: Math.min(stripHeight - phHeight, Math.max(0, (values.phMin || 0) * 3 - 10))

    PlantView { id: view; plant: root.plant }

    implicitWidth: parent ? parent.width : 500
    implicitHeight: card.height + 8

    Pane {
        id: card
        objectName: "plantCardSmallFrame"
        x: 4
        y: 4
        width: root.width - 8
        height: column.implicitHeight
        padding: 0
        Material.elevation: 16
        background: Rectangle { color: card.Material.backgroundColor; radius: 4 }

        Column {
            id: column
            width: parent.width
            // List row.
            Item {
                width: parent.width
                height: Math.max(64, titles.implicitHeight + 16, trailing.height + 12)
                Column {
                    id: titles
                    anchors.left: parent.left
                    anchors.leftMargin: 16
                    anchors.right: trailing.left
                    anchors.rightMargin: 8
                    anchors.verticalCenter: parent.verticalCenter
                    PlantNameText {
                        objectName: "smallCardName"
                        width: parent.width
                        height: Math.min(implicitHeight, 44)
                        values: root.values
                        minimumSize: 12
                        maximumSize: 16
                        maximumLineCount: 2
                        color: root.nameColor
                    }
                    Text {
                        width: parent.width
                        text: root.values.nameLatin || ""
                        textFormat: Text.PlainText
                        font.bold: true
                        font.pixelSize: 14
                        color: root.Material.foreground
                        elide: Text.ElideRight
                    }
                }
                Row {
                    id: trailing
                    anchors.right: parent.right
                    anchors.rightMargin: 12
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 8
                    IconWithRating {
                        objectName: "smallCardLayer"
                        anchors.verticalCenter: parent.verticalCenter
                        size: 0.8 * root.unit
                        picture: root.values.growTypeImg || ""
                        rating: root.values.category || ""
                        tooltipKey: "tLAYER_" + (root.values.category || "")
                    }
                    Item {
                        width: 0.15 * root.unit
                        height: width
                        anchors.verticalCenter: parent.verticalCenter
                        CardAssetImage { anchors.fill: parent; path: "assets/images/treeage.png" }
                        OutlinedText {
                            anchors.centerIn: parent
                            text: root.values.ageTxt || ""
                            font.bold: true
                            font.pixelSize: 16
                        }
                    }
                    Item {
                        width: 0.1 * root.unit
                        height: width
                        anchors.verticalCenter: parent.verticalCenter
                        CardAssetImage {
                            anchors.fill: parent
                            path: "assets/images/heightAvatar.png"
                            tooltip: qsTr("tHEIGHT") + ": " + (root.values.height !== undefined ? root.values.height : "") + "m"
                        }
                        Text {
                            anchors.centerIn: parent
                            text: root.values.heightTxt || ""
                            textFormat: Text.PlainText
                            font.bold: true
                            font.pixelSize: 14
                            color: root.Material.foreground
                        }
                    }
                }
            }
            // The attribute strip.
            Flickable {
                width: parent.width
                height: root.stripHeight
                contentWidth: strip.width + 16
                contentHeight: height
                interactive: contentWidth > width
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                Row {
                    id: strip
                    x: 8
                    height: parent.height
                    IconWithRating { anchors.verticalCenter: parent.verticalCenter; size: 0.8 * root.unit; picture: "assets/images/star.png"; rating: root.values.overallRating || ""; tooltipKey: "tOVERALLRATING" }
                    Item { width: 8; height: 1 }
                    IconWithRating { anchors.verticalCenter: parent.verticalCenter; size: 0.8 * root.unit; picture: "assets/images/mouth.png"; rating: root.values.edibleRating || ""; tooltipKey: "tEDIBLERATING" }
                    Item { width: 8; height: 1 }
                    IconWithRating { anchors.verticalCenter: parent.verticalCenter; size: 0.8 * root.unit; picture: "assets/images/heart.png"; rating: root.values.medicinalRating || ""; tooltipKey: "tMEDICINALRATING" }
                    Item { width: 8; height: 1 }
                    IconWithRating { anchors.verticalCenter: parent.verticalCenter; size: 0.8 * root.unit; picture: "assets/images/hands.png"; rating: root.values.otheruseRating || ""; tooltipKey: "tOTHERUSERATING" }
                    Item { width: 8; height: 1 }
                    Item {
                        width: 10
                        height: parent.height
                        ColorBand { objectName: "moistureBar"; y: root.moistTop; width: 10; height: root.moistHeight; from: "bottom"; colors: root.values.moistColors || [] }
                    }
                    Item {
                        width: 10
                        height: parent.height
                        ColorBand { objectName: "phBar"; y: root.phTop; width: 10; height: root.phHeight; from: "bottom"; colors: root.values.phColors || [] }
                    }
                    Item { width: 8; height: 1 }
                    CardAssetImage {
                        objectName: "smallCardGrowRate"
                        anchors.verticalCenter: parent.verticalCenter
                        width: 0.13 * root.unit; height: width
                        path: root.values.growRateImg || ""
                        tooltip: qsTr("tGROWRATE") + ": " + qsTr("tGROWRATE" + (root.values.growrate || ""))
                    }
                    CardAssetImage {
                        anchors.verticalCenter: parent.verticalCenter
                        width: 0.115 * root.unit; height: width
                        path: root.values.shadowImg || ""
                        tooltip: qsTr("tSHADOWTOLERANCE") + ": " + qsTr("tSHADOWTOLERANCE" + (root.values.shadowtolerance || ""))
                    }
                    Item {
                        width: 0.1 * root.unit
                        height: parent.height
                        CardAssetImage { anchors.centerIn: parent; width: 0.13 * root.unit; height: width; path: root.values.pollinationImg || "" }
                        CardAssetImage { anchors.centerIn: parent; width: 0.08 * root.unit; height: width; path: root.values.pollinatorImg || "" }
                        CardAssetImage { anchors.centerIn: parent; width: 0.06 * root.unit; height: width; path: root.values.windImg || "" }
                    }
                    CardAssetImage { anchors.verticalCenter: parent.verticalCenter; width: 0.15 * root.unit; height: width; path: root.values.rootFlatImg || "" }
                    CardAssetImage { anchors.verticalCenter: parent.verticalCenter; width: 0.13 * root.unit; height: width; path: root.values.rootDeepImg || "" }
                    CardAssetImage { anchors.verticalCenter: parent.verticalCenter; width: 0.11 * root.unit; height: width; path: root.values.rootHeartImg || "" }
                    CardAssetImage { anchors.verticalCenter: parent.verticalCenter; width: 0.13 * root.unit; height: width; path: root.values.lopping ? "assets/images/root_coppice.png" : "" }
                    Item { width: 4; height: 1 }
                    CardAssetImage {
                        anchors.verticalCenter: parent.verticalCenter
                        width: 0.08 * root.unit; height: width
                        path: root.values.soilfertilityImg || ""
                        tooltip: qsTr("tNEEDS") + " " + qsTr("tSOILFERTILITY") + ": " + qsTr("tSOILFERTILITY" + (root.values.soilfertility || ""))
                    }
                    Item { width: 8; height: 1 }
                    CardAssetImage { anchors.verticalCenter: parent.verticalCenter; width: 0.1 * root.unit; height: width; path: root.values.waterloggImg || ""; tooltip: qsTr("tWATERLOGG") }
                    Item { width: 4; height: 1 }
                    CardAssetImage { anchors.verticalCenter: parent.verticalCenter; width: 0.11 * root.unit; height: width; path: root.values.soilchalkImg || ""; tooltip: qsTr("tSOILCHALK") }
                    Item { width: 4; height: 1 }
                    CardAssetImage { anchors.verticalCenter: parent.verticalCenter; width: 0.13 * root.unit; height: width; path: root.values.soilstoneImg || ""; tooltip: qsTr("tSOILSTONE") }
                    Item { width: 4; height: 1 }
                    CardAssetImage { anchors.verticalCenter: parent.verticalCenter; width: 0.1 * root.unit; height: width; path: root.values.frostrisk ? "assets/images/frost.png" : ""; tooltip: qsTr("tFROSTRISK") }
                }
            }
            ColorBand {
                width: parent.width
                height: 3
                colors: root.values.climateColors || []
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
