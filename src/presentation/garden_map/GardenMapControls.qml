// The round buttons over the garden map: zoom, grid, contours, wetness, shadow
// season, base map, labels, planting, measuring and the device position. They
// show the map state's values and call its actions; they hold nothing of their own.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Hortana.Core
import Hortana.GardenMap

Item {
    id: root
    objectName: "gardenMapControls"

    property GardenPlantsMapState mapState: null

    readonly property color grey: "#9E9E9E"
    readonly property color red: "#F44336"
    readonly property color teal: "#009688"

    function contourTip(mode) {
        const keys = ["tCONTOUR_TIP_OFF", "tCONTOUR_TIP_FIXED_COUNT", "tCONTOUR_TIP_BY_ZOOM"]
        return keys[mode] ? qsTr(keys[mode]) : ""
    }
    function wetnessTip(mode) {
        const keys = ["tWETNESS_TIP_OFF", "tWETNESS_TIP_RELIEF", "tWETNESS_TIP_TWI", "tWETNESS_TIP_COMBINED"]
        return keys[mode] ? qsTr(keys[mode]) : ""
    }
    function showMessage(text) {
        SnackBars.show(text, "primary", 1000)
    }

    // Right column.
    Column {
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.topMargin: 8 + 56
        anchors.rightMargin: 8
        spacing: 8
        MapRoundButton {
            objectName: "zoomIn"
            glyph: "add"
            onClicked: root.mapState.zoomIn()
        }
        MapRoundButton {
            objectName: "zoomOut"
            glyph: "remove"
            onClicked: root.mapState.zoomOut()
        }
        Item { width: 1; height: 28 - 8 }
        MapRoundButton {
            objectName: "toggleGridMode"
            glyph: root.mapState.showGrid ? "grid_on" : "grid_off"
            fill: root.mapState.showGrid ? root.red : root.grey
            onClicked: root.mapState.toggleGridMode()
        }
        MapRoundButton {
            objectName: "toggleContourMode"
            glyph: root.mapState.contourMode === 2 ? "terrain" : "landscape"
            tip: root.contourTip(root.mapState.contourMode)
            fill: [root.grey, root.teal, root.red][root.mapState.contourMode]
            onClicked: root.mapState.toggleContourMode()
        }
        MapRoundButton {
            objectName: "toggleWetnessMode"
            glyph: ["water_drop", "water_drop", "water", "layers"][root.mapState.wetnessMode]
            tip: root.wetnessTip(root.mapState.wetnessMode)
            fill: [root.grey, "#1E88E5", "#283593", "#00796B"][root.mapState.wetnessMode]
            onClicked: root.mapState.toggleWetnessMode()
        }
        Item { width: 1; height: 18 - 8 }
        MapRoundButton {
            objectName: "setShadowMode"
            glyph: "wb_shade"
            onClicked: Dialogs.open(seasonPicker, root, {})
        }
    }

    // Left column.
    Column {
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.margins: 8
        spacing: 8
        MapRoundButton {
            objectName: "toggleMapStyle"
            glyph: "layers"
            onClicked: root.mapState.toggleMapStyle()
        }
        MapRoundButton {
            objectName: "toggleContours"
            glyph: "terrain"
            onClicked: root.mapState.toggleContours()
        }
    }

    // Top centre.
    MapRoundButton {
        objectName: "toggleLabelMode"
        anchors.top: parent.top
        anchors.topMargin: 8
        x: (parent.width - 44) / 2 - width / 2
        glyph: "text_fields"
        onClicked: root.mapState.toggleLabelMode()
    }
    MapRoundButton {
        objectName: "toggleLabelMode2"
        anchors.top: parent.top
        anchors.topMargin: 8
        x: 44 + (parent.width - 44) / 2 - width / 2
        glyph: "menu_open"
        onClicked: Dialogs.open(labelPicker, root, {})
    }

    // Bottom left.
    Column {
        anchors.left: parent.left
        anchors.bottom: parent.bottom
        anchors.leftMargin: 8
        anchors.bottomMargin: 80
        spacing: 8
        MapRoundButton {
            objectName: "plantMode"
            glyph: "park"
            tip: qsTr("tPLANT_MODE")
            fill: "#1B5E20"
            onClicked: root.mapState.togglePlantMode()
        }
        MapRoundButton {
            objectName: "toggleMeasureMode"
            glyph: "straighten"
            fill: root.mapState.measureMode ? root.red : root.grey
            onClicked: root.mapState.toggleMeasureMode()
        }
    }

    // Bottom right.
    Column {
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.rightMargin: 8
        anchors.bottomMargin: 80
        spacing: 8
        MapRoundButton {
            objectName: "toggleLocation"
            glyph: root.mapState.trackingLocation ? "location_searching" : "location_disabled"
            onClicked: {
                if (root.mapState.trackingLocation) {
                    root.mapState.toggleLocation()
                    root.showMessage(qsTr("tGPS_OFF"))
                } else {
                    root.mapState.toggleLocation()
                }
            }
        }
        MapRoundButton {
            objectName: "centerLocation"
            glyph: "place"
            onClicked: {
                if (root.mapState.trackingLocation) {
                    root.mapState.centerOnLocation()
                    root.showMessage(qsTr("tCENTERED"))
                } else {
                    root.showMessage(qsTr("tGPS_REQUIRED"))
                }
            }
        }
    }

    // "tGPS_ON" only once location is really on; a failed start asks for it instead.
    Connections {
        target: root.mapState
        function onLocationStarted() { root.showMessage(qsTr("tGPS_ON")) }
        function onLocationStartFailed() { root.showMessage(qsTr("tGPS_REQUIRED")) }
    }

    Component {
        id: labelPicker
        MapChoiceSheet {
            objectName: "labelModePicker"
            choices: root.mapState.labelModeKeys()
            glyph: "label"
            onPicked: index => root.mapState.selectLabelMode(index)
        }
    }
    Component {
        id: seasonPicker
        MapChoiceSheet {
            objectName: "shadowModePicker"
            choices: root.mapState.seasonKeys()
            glyph: "wb_shade"
            onPicked: index => root.mapState.selectSeason(index)
        }
    }
}
