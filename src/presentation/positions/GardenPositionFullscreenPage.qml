// The boundary editor over the whole window, with a hint card when the garden map sent
// the user here to draw a boundary first. Opened for a garden of the garden bloc
// (storesBoundary set) it stores each saved boundary itself; otherwise it hands it on.
// It stays open after a save; the back button closes it.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Hortana.Core
import Hortana.Positions

Popup {
    id: page
    objectName: "gardenPositionFullscreenPage"

    property var gardenGeoData: null
    property var plantPoints: []
    property string gardenName
    property var canSave: function() { return true }
    property var initialCenter: null
    property real initialZoom: 16
    property bool showDrawFirstHint: false
    // Set by the garden map's opening: the page stores into this garden.
    property bool storesBoundary: false
    property var gardenId: null
    signal saved(var result)

    x: 0
    y: 0
    width: parent ? parent.width : 800
    height: parent ? parent.height : 600
    modal: true
    padding: 0
    closePolicy: Popup.CloseOnEscape

    function save(result) {
        if (page.storesBoundary)
            PositionStore.storeBoundary(page.gardenId, result)
        page.saved(result)
    }

    background: Rectangle { color: page.Material.backgroundColor }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        ToolBar {
            Layout.fillWidth: true
            Material.background: page.Material.primary
            Material.foreground: "white"
            RowLayout {
                anchors.fill: parent
                ToolButton {
                    objectName: "backButton"
                    text: "arrow_back"
                    font.family: "Material Icons"
                    font.capitalization: Font.MixedCase
                    font.pixelSize: 22
                    onClicked: page.close()
                }
                Label {
                    Layout.fillWidth: true
                    text: qsTr("tPOSITION") + " – " + page.gardenName
                    font.pixelSize: 20
                    elide: Text.ElideRight
                }
            }
        }
        Rectangle {
            objectName: "drawBoundaryFirstCard"
            visible: page.showDrawFirstHint
            Layout.fillWidth: true
            Layout.leftMargin: 12
            Layout.rightMargin: 12
            Layout.topMargin: 8
            Layout.preferredHeight: hint.implicitHeight + 24
            radius: 12
            color: Qt.rgba(page.Material.primary.r, page.Material.primary.g, page.Material.primary.b, 0.08)
            RowLayout {
                id: hint
                anchors.fill: parent
                anchors.margins: 12
                spacing: 12
                Label {
                    Layout.alignment: Qt.AlignTop
                    text: "draw"
                    font.family: "Material Icons"
                    font.pixelSize: 28
                    color: page.Material.primary
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 4
                    Label {
                        Layout.fillWidth: true
                        text: qsTr("tDRAW_BOUNDARY_FIRST_TITLE")
                        font.bold: true
                        wrapMode: Text.Wrap
                    }
                    Label {
                        Layout.fillWidth: true
                        text: qsTr("tDRAW_BOUNDARY_FIRST_HINT")
                        font.pixelSize: 12
                        wrapMode: Text.Wrap
                    }
                }
            }
        }
        GardenPositionTile {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.leftMargin: 12
            Layout.rightMargin: 12
            Layout.topMargin: 8
            Layout.bottomMargin: 8
            gardenGeoData: page.gardenGeoData
            plantPoints: page.plantPoints
            gardenName: page.gardenName
            canSave: page.storesBoundary ? () => PositionStore.canStoreBoundary() : page.canSave
            expandMap: true
            allowFullscreen: false
            initialCenter: page.initialCenter
            initialZoom: page.initialZoom
            onSaved: result => page.save(result)
        }
    }
}
