// The offer of a round over the game: two trading cards side by side on a dark veil; a tap
// on one takes it into the hand.
import QtQuick
import QtQuick.Controls
import Qt5Compat.GraphicalEffects
import Hortana.DesignDuel
import Hortana.PlantDesigns

Rectangle {
    id: overlay
    objectName: "designDuellChooseOverlay"
    property var options: []
    signal pick(int index)

    readonly property real cardWidth: Math.max(120, Math.min(280, width / 2 - 24))
    color: Qt.rgba(0, 0, 0, 0.7)

    // The veil takes every click that no card takes.
    MouseArea { anchors.fill: parent; acceptedButtons: Qt.AllButtons; onWheel: function(wheel) { wheel.accepted = true } }

    Label {
        id: title
        objectName: "designDuellChooseTitle"
        anchors.top: parent.top
        anchors.topMargin: 16
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(implicitWidth, parent.width - 32)
        wrapMode: Text.WordWrap
        horizontalAlignment: Text.AlignHCenter
        color: "white"
        font.bold: true
        font.pixelSize: 22
        text: qsTr("tDD_BANNER_PICK")
    }

    Item {
        anchors.top: title.bottom
        anchors.topMargin: 12
        anchors.bottom: hint.top
        anchors.bottomMargin: 12
        anchors.left: parent.left
        anchors.right: parent.right
        Row {
            anchors.centerIn: parent
            spacing: 16
            Repeater {
                model: overlay.options
                delegate: Item {
                    required property var modelData
                    required property int index
                    objectName: "designDuellOption_" + index
                    width: overlay.cardWidth
                    height: width * 7 / 5
                    RectangularGlow {
                        anchors.fill: parent
                        glowRadius: 8
                        spread: 0.1
                        cornerRadius: 20
                        color: Qt.rgba(0, 0, 0, 0.6)
                    }
                    PlantDetailsHortaplayTCGCard {
                        anchors.fill: parent
                        plant: modelData
                    }
                    TapHandler { onTapped: overlay.pick(index) }
                }
            }
        }
    }

    Label {
        id: hint
        objectName: "designDuellChooseHint"
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 24
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(implicitWidth, parent.width - 32)
        wrapMode: Text.WordWrap
        horizontalAlignment: Text.AlignHCenter
        color: "white"
        text: qsTr("tDD_PICK_HINT")
    }
}
