// A public garden on a satellite map, read-only: its boundary, each plant's crown, marker
// and label, and the lines of hedges and rows; a plant's tap shows its sheet, the app
// bar's label button steps through the kinds of label.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core
import Hortana.Map
import Hortana.Shell
import Hortana.Community

Page {
    id: page
    objectName: "publicGardenMapPage"

    // The garden to show (a Garden value, as the public garden page builds it).
    property var garden
    readonly property alias model: mapModel
    readonly property alias map: mapItem

    PublicGardenMapModel {
        id: mapModel
        garden: page.garden
        map: mapItem
        borderLayer: borderLayer
        crownLayer: crownLayer
        shadowLayer: shadowLayer
        iconLayer: iconLayer
        hedgeLayer: hedgeLayer
        tapLayer: tapLayer
        labelLayer: labelLayer
    }

    header: ToolBar {
        Material.background: Material.primary
        Material.foreground: "white"
        RowLayout {
            anchors.fill: parent
            ToolButton {
                objectName: "publicGardenMapBack"
                font.family: "Material Icons"
                font.pixelSize: 24
                font.capitalization: Font.MixedCase
                text: "arrow_back"
                onClicked: if (AppRoot.router) AppRoot.router.maybePopPage()
            }
            Label {
                objectName: "publicGardenMapTitle"
                Layout.fillWidth: true
                text: qsTr("tGARDENMAP") + " – " + mapModel.gardenName
                font.pixelSize: 18
                font.weight: Font.Medium
                elide: Text.ElideRight
            }
            ToolButton {
                objectName: "publicGardenMapLabelMode"
                font.family: "Material Icons"
                font.pixelSize: 24
                font.capitalization: Font.MixedCase
                text: "label"
                ToolTip.text: mapModel.labelModeText
                ToolTip.visible: hovered
                onClicked: mapModel.cycleLabelMode()
            }
        }
    }

    MapView {
        id: mapItem
        objectName: "publicGardenMapView"
        anchors.fill: parent
        backgroundColor: "#E0E0E0"
        latitude: mapModel.initialLatitude
        longitude: mapModel.initialLongitude
        zoom: 20
        bearing: 0
        minZoom: 20
        maxZoom: 22
        rotationEnabled: true
        focus: true
        onReadyChanged: if (ready) mapModel.onMapReady()
        onCameraChanged: mapModel.onPositionChanged()
        onWidthChanged: mapModel.onMapResized()
        onHeightChanged: mapModel.onMapResized()
        Component.onCompleted: if (ready) mapModel.onMapReady()

        Repeater {
            model: mapModel.tileLayers
            delegate: TileLayer {
                objectName: "publicGardenMapTiles"
                urlTemplate: modelData.urlTemplate
                attribution: modelData.attribution
                maxZoom: modelData.maxZoom
                retina: true
            }
        }
        PolygonLayer {
            id: borderLayer
            objectName: "publicGardenBorderLayer"
        }
        PolygonLayer {
            id: crownLayer
            objectName: "publicGardenCrownLayer"
            visible: mapModel.mapReady
        }
        MarkerLayer {
            id: shadowLayer
            objectName: "publicGardenShadowLayer"
            upright: true
            visible: mapModel.mapReady && count > 0
        }
        MarkerLayer {
            id: iconLayer
            objectName: "publicGardenIconLayer"
            upright: true
            visible: mapModel.mapReady && count > 0
        }
        PolylineLayer {
            id: hedgeLayer
            objectName: "publicGardenHedgeLayer"
            visible: mapModel.mapReady
        }
        MarkerLayer {
            id: tapLayer
            objectName: "publicGardenTapLayer"
            upright: true
            tappable: true
            visible: mapModel.mapReady && count > 0
            onTapped: (index, key) => page.showPlant(key)
        }
        MarkerLayer {
            id: labelLayer
            objectName: "publicGardenLabelLayer"
            upright: true
            declutter: true
            visible: mapModel.mapReady && mapModel.labelMode !== "none" && count > 0
        }
    }

    Column {
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        Repeater {
            model: mapModel.tileLayers
            delegate: Label {
                objectName: "publicGardenMapAttribution"
                text: modelData.attribution
                font.pointSize: 10
                padding: 4
                background: Rectangle {
                    color: Qt.rgba(page.Material.backgroundColor.r, page.Material.backgroundColor.g,
                                   page.Material.backgroundColor.b, 0.7)
                }
            }
        }
    }
    ScaleBar {
        objectName: "publicGardenMapScale"
        map: mapItem
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 10
    }

    function showPlant(key) {
        const info = mapModel.plantInfo(key)
        if (info.title === undefined)
            return
        Dialogs.open(plantSheet, page, {info: info})
    }
    Component {
        id: plantSheet
        Drawer {
            id: sheet
            objectName: "publicGardenPlantSheet"
            property var info: ({})
            edge: Qt.BottomEdge
            width: parent ? parent.width : 400
            height: sheetContent.implicitHeight + 24
            Column {
                id: sheetContent
                x: 20
                y: 4
                width: parent.width - 40
                spacing: 0
                Rectangle {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 32
                    height: 4
                    radius: 2
                    color: sheet.Material.hintTextColor
                }
                Item { width: 1; height: 12 }
                Label {
                    objectName: "publicGardenPlantTitle"
                    width: parent.width
                    text: sheet.info.title || ""
                    font.pixelSize: 22
                    font.bold: true
                    wrapMode: Text.Wrap
                }
                Label {
                    objectName: "publicGardenPlantLatin"
                    visible: (sheet.info.latinName || "") !== ""
                    text: sheet.info.latinName || ""
                    font.italic: true
                    color: sheet.Material.hintTextColor
                }
                Item { width: 1; height: 12 }
                Flow {
                    width: parent.width
                    spacing: 16
                    InfoChip {
                        objectName: "publicGardenPlantLayer"
                        visible: (sheet.info.layerKey || "") !== ""
                        glyph: "layers"
                        text: sheet.info.layerKey ? qsTr(sheet.info.layerKey) : ""
                    }
                    InfoChip {
                        objectName: "publicGardenPlantDiameter"
                        visible: (sheet.info.diameterText || "") !== ""
                        glyph: "straighten"
                        text: sheet.info.diameterText || ""
                    }
                    InfoChip {
                        objectName: "publicGardenPlantCopies"
                        visible: (sheet.info.copiesText || "") !== ""
                        glyph: "numbers"
                        text: sheet.info.copiesText || ""
                    }
                }
                Item { width: 1; height: 20 }
            }
        }
    }
    component InfoChip: Row {
        property string glyph
        property string text
        spacing: 4
        Label {
            text: parent.glyph
            font.family: "Material Icons"
            font.pixelSize: 18
            color: page.Material.hintTextColor
            anchors.verticalCenter: parent.verticalCenter
        }
        Label {
            objectName: parent.objectName + "Text"
            text: parent.text
            font.pixelSize: 14
            anchors.verticalCenter: parent.verticalCenter
        }
    }
}
