// The community map: every public garden with a position in clusters and every market entry
// with a place on a street map, read once when the page opens (gardens and entries with
// coordinates first, then the entries placed by their postal code). The filter sheet and the
// public-only switch change only what is shown; a marker's tap lists what lies there.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Hortana.Core
import Hortana.Map
import Hortana.Market
import Hortana.CommunityMap

ResponsiveMainScaffold {
    id: page
    objectName: "communityMapPage"

    property string routeName
    property var routeArgs: ({})
    property string routePath

    readonly property var place: Destinations.placeOf("CommunityMapRoute")
    readonly property alias model: mapModel
    readonly property alias map: mapItem

    selectedIndex: place.mainIndex
    sectionDestinations: place.sections
    selectedSectionIndex: place.sectionIndex
    bottomBar: Component { AppBottomBarMarket { selectedIndex: 4 } }

    CommunityMapModel {
        id: mapModel
    }
    // Right after the page is made, without waiting for it.
    Component.onCompleted: Qt.callLater(mapModel.load)
    // Once, after the first frame.
    Timer {
        interval: 0
        running: true
        onTriggered: mapModel.markCommentsSeen()
    }

    function openFilterSheet() {
        const sheet = Dialogs.open(filterSheet, page, {
            filters: mapModel.filters,
            defaults: mapModel.defaultFilters(),
            typeChoices: mapModel.gardenTypeChoices()
        })
        if (sheet)
            sheet.chosen.connect(filters => mapModel.applyFilters(filters))
    }
    function openCluster(index) {
        const gardens = mapModel.clusterCards(index)
        if (gardens.length === 0)
            Dialogs.open(noPublicGardens, page, {})
        else
            Dialogs.open(clusterPopup, page, {gardens: gardens, title: qsTr("tCLUSTER_POPUP_TITLE")})
    }
    function openMarketMarker(index) {
        Dialogs.open(marketPopup, page, {entries: mapModel.entriesAtMarker(index)})
    }

    appBar: ToolBar {
        objectName: "communityMapAppBar"
        Material.background: Material.primary
        Material.foreground: "white"
        implicitHeight: 56
        Label {
            objectName: "communityMapTitle"
            anchors.centerIn: parent
            width: Math.min(implicitWidth, parent.width - 2 * (actions.width + 8))
            elide: Text.ElideRight
            text: qsTr("tCOMMUNITY_MAP")
            font.pixelSize: 22
        }
        Row {
            id: actions
            anchors.right: parent.right
            anchors.rightMargin: 4
            anchors.verticalCenter: parent.verticalCenter
            ToolButton {
                objectName: "communityMapFilterButton"
                // Filled in amber while something is filtered, else outlined.
                text: "filter_alt"
                font.family: "Material Icons"
                font.capitalization: Font.MixedCase
                font.pixelSize: 22
                contentItem: Text {
                    objectName: "communityMapFilterIcon"
                    text: parent.text
                    font: parent.font
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    color: mapModel.hasActiveFilters ? "#FFC107" : "transparent"
                    style: Text.Outline
                    styleColor: mapModel.hasActiveFilters ? "#FFC107" : "white"
                }
                onClicked: page.openFilterSheet()
                ToolTip.text: qsTr("tMAP_FILTERS_TITLE")
                ToolTip.visible: hovered
            }
            ToolButton {
                objectName: "communityMapPublicButton"
                text: mapModel.publicOnly ? "public" : "public_off"
                font.family: "Material Icons"
                font.capitalization: Font.MixedCase
                font.pixelSize: 22
                onClicked: mapModel.togglePublicFilter()
                ToolTip.text: qsTr("tFILTER_PUBLIC_GARDENS")
                ToolTip.visible: hovered
            }
            AppBarMessageActions {
                anchors.verticalCenter: parent.verticalCenter
            }
        }
    }

    body: Item {
        objectName: "communityMapBody"
        clip: true

        MapView {
            id: mapItem
            objectName: "communityMapView"
            anchors.fill: parent
            backgroundColor: "#E0E0E0"
            minZoom: 3
            maxZoom: 10
            zoom: 5
            latitude: (mapModel.startBounds.north + mapModel.startBounds.south) / 2
            longitude: (mapModel.startBounds.east + mapModel.startBounds.west) / 2
            rotationEnabled: true
            focus: true

            // The camera the country's fit left; while it holds, a new size fits again.
            property var fitCamera: null
            readonly property bool fitHolds: fitCamera !== null && fitCamera[0] === latitude
                                             && fitCamera[1] === longitude && fitCamera[2] === zoom
            function fitCountry() {
                if (!ready || width < 1 || height < 1)
                    return
                const box = mapModel.startBounds
                if (fitBounds([{latitude: box.north, longitude: box.west},
                               {latitude: box.south, longitude: box.east}], 32))
                    fitCamera = [latitude, longitude, zoom]
            }
            onReadyChanged: fitCountry()
            // The page settles its size after the map first showed: the fit follows until the
            // user moves the map.
            onWidthChanged: if (fitCamera === null || fitHolds) fitCountry()
            onHeightChanged: if (fitCamera === null || fitHolds) fitCountry()
            Component.onCompleted: fitCountry()

            TileLayer {
                id: tiles
                objectName: "communityMapTiles"
                urlTemplate: mapModel.tileUrlTemplate
                attribution: mapModel.attribution
                maxZoom: 19
                Component.onCompleted: mapModel.attachTileLayer(tiles)
            }
        }
        Item {
            id: clusterLayer
            objectName: "communityClusterLayer"
            anchors.fill: parent
            visible: mapModel.clusters.length > 0
            Repeater {
                model: mapModel.clusters
                delegate: CommunityClusterMarker {
                    objectName: "communityClusterMarker_" + index
                    map: mapItem
                    cluster: modelData
                    onTapped: page.openCluster(index)
                }
            }
        }
        Item {
            id: marketLayer
            objectName: "communityMarketLayer"
            anchors.fill: parent
            visible: mapModel.marketMarkers.length > 0
            Repeater {
                model: mapModel.marketMarkers
                delegate: CommunityMarketMarker {
                    objectName: "communityMarketMarker_" + index
                    map: mapItem
                    entry: modelData
                    onTapped: page.openMarketMarker(index)
                }
            }
        }

        Rectangle {
            objectName: "communityMapLoading"
            visible: mapModel.loading
            anchors.top: parent.top
            anchors.topMargin: 12
            anchors.horizontalCenter: parent.horizontalCenter
            width: loadingText.implicitWidth + 32
            height: loadingText.implicitHeight + 20
            radius: 8
            color: Qt.rgba(1, 1, 1, 0.85)
            Label {
                id: loadingText
                anchors.centerIn: parent
                text: qsTr("tLOADING_GARDENS")
                color: "#212121"
            }
        }
        Rectangle {
            objectName: "communityMapAttribution"
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            width: attributionText.implicitWidth + 8
            height: attributionText.implicitHeight + 4
            color: Qt.rgba(1, 1, 1, 0.7)
            Label {
                id: attributionText
                objectName: "communityMapAttributionText"
                anchors.centerIn: parent
                text: mapModel.attribution
                font.pixelSize: 10
                color: "#616161"
            }
        }
    }

    Component {
        id: filterSheet
        CommunityMapFilterSheet {}
    }
    Component {
        id: clusterPopup
        CommunityClusterPopup {}
    }
    Component {
        id: marketPopup
        CommunityMarketPopup {}
    }
    Component {
        id: noPublicGardens
        Dialog {
            objectName: "communityNoPublicGardensDialog"
            modal: true
            anchors.centerIn: parent
            title: qsTr("tNO_GARDENS_IN_CLUSTER")
            Label {
                objectName: "communityNoPublicGardensText"
                text: qsTr("tNO_PUBLIC_GARDENS_IN_CLUSTER")
                wrapMode: Text.Wrap
                width: Math.min(implicitWidth, 320)
            }
            footer: DialogButtonBox {
                Button {
                    objectName: "communityNoPublicGardensOk"
                    text: qsTr("tOK")
                    flat: true
                    DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole
                }
            }
        }
    }
}
