// The tycoon page's app bar, slightly see-through over the map: the way back, the title,
// the hill-shading and contour toggles and, while the climate is picked, a new map.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Hortana.Core
import Hortana.Shell
import Hortana.Tycoon

ToolBar {
    id: bar
    objectName: "tycoonAppBar"
    property TycoonSession session
    Material.foreground: "white"
    background: Rectangle {
        color: Material.primary
        opacity: 0.9
    }

    BackArrow {
        id: back
        objectName: "tycoonBack"
        anchors.left: parent.left
        anchors.leftMargin: 4
        anchors.verticalCenter: parent.verticalCenter
    }
    Label {
        objectName: "tycoonTitle"
        anchors.left: back.visible ? back.right : parent.left
        anchors.leftMargin: back.visible ? 4 : 16
        anchors.right: actions.left
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        elide: Text.ElideRight
        font.pixelSize: 20
        text: qsTr("tGAME_TYCOON")
    }
    Row {
        id: actions
        anchors.right: parent.right
        anchors.rightMargin: 4
        anchors.verticalCenter: parent.verticalCenter
        TycoonToolButton {
            objectName: "tycoonToggleShading"
            on: bar.session.showHillShading
            glyph: on ? "wb_sunny" : "brightness_5"
            tip: qsTr("tTYCOON_TOGGLE_SHADING")
            onClicked: bar.session.toggleHillShading()
        }
        TycoonToolButton {
            objectName: "tycoonToggleContours"
            on: bar.session.showContours
            glyph: on ? "terrain" : "landscape"
            tip: qsTr("tTYCOON_TOGGLE_CONTOURS")
            onClicked: bar.session.toggleContours()
        }
        TycoonToolButton {
            objectName: "tycoonNewMap"
            visible: bar.session.phase === "pickingClimate"
            on: true
            glyph: "refresh"
            tip: qsTr("tTYCOON_NEW_MAP")
            onClicked: bar.session.regenerateMap()
        }
    }
}
