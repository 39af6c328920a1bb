// A row of picture tiles for a value made of one-letter codes: a tile is marked when the
// value holds its letter anywhere, and a tap reports the value with the letter's first
// occurrence removed, or the letter appended. Other characters and the order stay. The row
// keeps no value of its own.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Hortana.Core
import Hortana.PlantEditors

Item {
    id: root

    property string value
    // [{code, labelKey, picture}], left to right.
    property var tiles: []
    property bool centred: false
    // The tile's layers, stacked at their bottom centre: the background box, the box that
    // holds the picture with the label, the picture (a square) and the bar (as wide as the
    // background).
    property real backWidth
    property real backHeight
    property real backRadius
    property real boxWidth
    property real boxHeight
    property real pictureSide
    property string namePrefix: objectName

    signal edited(string value)

    implicitWidth: 360
    implicitHeight: Math.max(boxHeight, backHeight)

    ListView {
        id: row
        x: root.centred ? Math.max(0, (root.width - width) / 2) : 0
        width: Math.min(root.width, contentWidth)
        height: root.height
        orientation: ListView.Horizontal
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        interactive: contentWidth > width
        model: root.tiles
        delegate: AbstractButton {
            id: tile
            objectName: root.namePrefix + "Tile_" + modelData.code
            readonly property bool chosen: AttributeRules.holdsLetter(root.value, modelData.code)
            width: Math.max(root.boxWidth, root.backWidth)
            height: root.height
            focusPolicy: Qt.StrongFocus
            onClicked: root.edited(AttributeRules.toggleLetter(root.value, modelData.code))
            Keys.onLeftPressed: row.focusAt(index - 1)
            Keys.onRightPressed: row.focusAt(index + 1)
            background: Rectangle {
                radius: 10
                color: tile.down ? Qt.rgba(0, 0, 0, 0.08) : "transparent"
                border.width: tile.visualFocus ? 2 : 0
                border.color: tile.Material.accentColor
            }

            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.bottom: parent.bottom
                width: root.backWidth
                height: root.backHeight
                radius: root.backRadius
                readonly property color card: tile.Material.dialogColor
                color: Qt.rgba(card.r, card.g, card.b, 0.8)
            }
            Item {
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.bottom: parent.bottom
                width: root.boxWidth
                height: root.boxHeight
                SafeAssetImage {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: root.pictureSide
                    height: root.pictureSide
                    fit: Image.PreserveAspectFit
                    path: modelData.picture
                }
                Label {
                    objectName: tile.objectName + "Label"
                    anchors.bottom: parent.bottom
                    anchors.bottomMargin: 5
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: qsTr(modelData.labelKey)
                    font.pixelSize: 12
                    elide: Text.ElideRight
                }
            }
            Rectangle {
                objectName: tile.objectName + "Bar"
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.bottom: parent.bottom
                width: root.backWidth
                height: 5
                color: tile.chosen ? "#FFC107" : "transparent"
            }
        }

        function focusAt(index) {
            if (index < 0 || index >= count)
                return
            positionViewAtIndex(index, ListView.Contain)
            const next = itemAtIndex(index)
            if (next)
                next.forceActiveFocus(Qt.TabFocusReason)
        }
    }
}
