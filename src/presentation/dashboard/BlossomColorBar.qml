// The blossom colours of garden plants as one bar of coloured segments, weighed by copies
// or by occupied ground; a segment opens the photos of its plants.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Hortana.Core
import Hortana.Statistics
import Hortana.Dashboard

Column {
    id: bar

    property GardenPlantSet gardenPlants
    property bool byArea: false
    readonly property var segments: {
        if (!bar.gardenPlants)
            return []
        bar.gardenPlants.count
        return DashboardFigures.blossomSegments(bar.gardenPlants, bar.byArea)
    }

    function openSegment(segment) {
        const plants = DashboardFigures.blossomPlants(bar.gardenPlants, segment.key)
        if (plants.count === 0)
            return
        Dialogs.open(plantsDialog, bar, {plants: plants, titleText: qsTr(segment.key) + " " + qsTr("tFLOWERINGPLANTS")
                                                                      + " (" + segment.title + ")"})
    }

    width: parent ? parent.width : implicitWidth
    spacing: 0

    Label {
        objectName: "blossomBarHeading"
        width: bar.width
        wrapMode: Text.WordWrap
        text: qsTr(bar.byArea ? "tBLOSSOMCOLORS_BY_AREA" : "tBLOSSOMCOLORS_BY_COPIES")
        font.pixelSize: 16
        bottomPadding: 4
    }
    Rectangle {
        objectName: "blossomBarFrame"
        width: bar.width
        height: 30
        radius: 5
        border.color: "black"
        border.width: 1
        color: "transparent"
        clip: true
        // Plants without a blossom colour leave the bar empty: it says so instead of showing an
        // empty box.
        Label {
            objectName: "noBlossomColours"
            visible: bar.segments.length === 0
            anchors.fill: parent
            anchors.leftMargin: 8
            anchors.rightMargin: 8
            verticalAlignment: Text.AlignVCenter
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            text: qsTr("tNO_BLOSSOM_COLOURS")
            color: "grey"
            font.italic: true
        }
        Row {
            id: segmentRow
            anchors.fill: parent
            anchors.margins: 1
            // Each segment's width is its weight's share of all weights.
            readonly property int totalWeight: bar.segments.reduce((sum, s) => sum + s.weight, 0)
            Repeater {
                model: bar.segments
                Rectangle {
                    objectName: "blossomSegment"
                    readonly property int weight: modelData.weight
                    readonly property string key: modelData.key
                    width: segmentRow.totalWeight > 0 ? segmentRow.width * modelData.weight / segmentRow.totalWeight : 0
                    height: segmentRow.height
                    color: modelData.color
                    radius: 4
                    Label {
                        objectName: "blossomSegmentLabel"
                        anchors.fill: parent
                        anchors.leftMargin: 2
                        anchors.rightMargin: 2
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        text: modelData.label
                        color: "black"
                        font.bold: true
                        font.pixelSize: bar.byArea ? 14 : 16
                        fontSizeMode: Text.HorizontalFit
                        minimumPixelSize: 6
                        wrapMode: Text.NoWrap
                        maximumLineCount: 1
                    }
                    TapHandler { onTapped: bar.openSegment(modelData) }
                }
            }
        }
    }
    Item { width: 1; height: 8 }

    Component {
        id: plantsDialog
        Dialog {
            id: dialog
            objectName: "blossomPlantsDialog"
            property GardenPlantSet plants
            property string titleText
            modal: true
            anchors.centerIn: parent
            width: Math.min(600, (parent ? parent.width : 632) - 32)
            height: Math.min(600, (parent ? parent.height : 632) - 32)
            padding: 8
            closePolicy: Popup.CloseOnPressOutside | Popup.CloseOnEscape
            contentItem: ColumnLayout {
                spacing: 8
                Label {
                    objectName: "blossomPlantsTitle"
                    Layout.fillWidth: true
                    wrapMode: Text.WordWrap
                    text: dialog.titleText
                    font.pixelSize: 16
                    font.weight: Font.Medium
                }
                GardenPlantListGridPhotos {
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    gardenPlants: dialog.plants
                    pictureMode: "blossom"
                }
            }
        }
    }
}
