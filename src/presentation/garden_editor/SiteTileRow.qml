// A horizontally scrolling row of picture tiles (soil types, soil conditions); a selected
// tile has an amber bar at its foot. The tile sizes follow the row's width, up to a limit
// past which tiles would only grow on a wide window.
import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Hortana.Core
import Hortana.GardenEditor

ListView {
    id: row

    // {code, labelKey, picture}
    property var tiles: []
    // Whether the tile of `code` is selected.
    property var isSelected: function(code) { return false }
    signal tapped(string code)

    readonly property real reference: Math.min(width, 560)
    readonly property real tileWidth: reference / 4.5

    orientation: ListView.Horizontal
    implicitHeight: reference / 3
    spacing: 6
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    model: tiles

    delegate: AbstractButton {
        id: tile
        objectName: row.objectName + "Tile" + modelData.code
        readonly property bool selected: row.isSelected(modelData.code)
        width: row.tileWidth
        height: row.reference / 3
        focusPolicy: Qt.StrongFocus
        onClicked: row.tapped(modelData.code)

        Rectangle {
            width: parent.width
            height: row.reference / 3.5
            radius: 6
            color: tile.Material.dialogColor
            opacity: 0.8
            border.color: tile.visualFocus ? tile.Material.accentColor : Qt.rgba(0, 0, 0, 0.12)
        }
        Rectangle {
            anchors.fill: parent
            radius: 6
            color: tile.pressed ? Qt.rgba(0, 0, 0, 0.12) : tile.hovered ? Qt.rgba(0, 0, 0, 0.05) : "transparent"
        }
        SafeAssetImage {
            id: picture
            anchors.horizontalCenter: parent.horizontalCenter
            y: 6
            width: row.reference / 5
            height: width
            path: modelData.picture
        }
        Label {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: picture.bottom
            anchors.bottom: bar.top
            anchors.margins: 2
            anchors.bottomMargin: 5
            text: qsTr(modelData.labelKey)
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            font.pixelSize: 12
            fontSizeMode: Text.Fit
            minimumPixelSize: 9
        }
        Rectangle {
            id: bar
            objectName: tile.objectName + "Bar"
            anchors.bottom: parent.bottom
            width: parent.width
            height: 5
            radius: 2
            color: tile.selected ? "#ffc107" : "transparent"
        }
    }
}
