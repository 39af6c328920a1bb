// The invitation to dream a garden's vision, shown while the garden has none: why, and the
// way into the questionnaire.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Hortana.Vision

Column {
    id: tile
    objectName: "gardenPlanningExpansionTile"

    property int gardenId: 0

    width: parent ? parent.width : implicitWidth
    spacing: 10

    GardenVisionTileModel {
        id: actions
        gardenId: tile.gardenId
    }

    Label {
        width: parent.width
        text: qsTr("tGARDENPLANNING_INTRO")
        font.pixelSize: 14
        font.weight: Font.Medium
        font.italic: true
        wrapMode: Text.WordWrap
    }
    Label {
        width: parent.width
        text: qsTr("tGARDENPLANNING_QUESTION")
        font.pixelSize: 14
        wrapMode: Text.WordWrap
    }
    Label {
        width: parent.width
        text: qsTr("tGARDENPLANNING_QUOTE")
        font.pixelSize: 16
        font.weight: Font.Medium
        font.italic: true
        wrapMode: Text.WordWrap
    }
    Label {
        width: parent.width
        text: qsTr("tGARDENPLANNING_EXPLANATION")
        font.pixelSize: 14
        wrapMode: Text.WordWrap
    }
    Button {
        objectName: "visionBoardStart"
        highlighted: true
        font.capitalization: Font.MixedCase
        icon.source: ""
        contentItem: Row {
            spacing: 8
            Label {
                anchors.verticalCenter: parent.verticalCenter
                text: "open_in_new"
                font.family: "Material Icons"
                font.pixelSize: 18
                color: "white"
            }
            Label {
                anchors.verticalCenter: parent.verticalCenter
                text: qsTr("tGARDENPLANNING_BUTTON")
                font.pixelSize: 14
                font.weight: Font.Medium
                color: "white"
            }
        }
        onClicked: actions.startDreaming()
    }
}
